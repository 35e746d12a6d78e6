#pragma once
// Edge-collapse engine whose cost is the edge length: the shortest edges go
// first. The kept vertex moves to the midpoint, or stays on the hole when
// exactly one end lies on a hole.

#include "MoxCldEdgeCollapseBase.h"

class MoxCldEdgeCollapseELength : public MoxCldEdgeCollapseBase {
 public:
  explicit MoxCldEdgeCollapseELength(MoxCldEdgeCollapseOper* iCollapse) : MoxCldEdgeCollapseBase(iCollapse) {}

  double ComputeEdgeCost(int iVertexA, int iVertexB) override;
  void ComputeContractionPoint(int iKept, int iRemoved, MoxMathPoint& oPoint) override;

 protected:
  ~MoxCldEdgeCollapseELength() override = default;
};
