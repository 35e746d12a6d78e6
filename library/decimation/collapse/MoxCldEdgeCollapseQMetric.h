#pragma once
// Edge-collapse engine whose cost is the quadric error: each vertex carries
// the quadric of the planes of its triangles, a contraction adds the removed
// vertex's quadric to the kept one, and an edge costs the combined quadric at
// its best point (the minimiser of the quadric; a hole vertex when exactly
// one end is on a hole; otherwise, or for a singular quadric, the best of the
// two ends and the midpoint). Costs are squared distances. With boundary
// quadrics on, each free edge's constraint plane (MoxCldQMetric::
// AddBoundaryPlane, weight 1000) joins its ends' quadrics: O(B d) more.

#include "MoxCldEdgeCollapseBase.h"

class MoxCldEdgeCollapseQMetric : public MoxCldEdgeCollapseBase {
 public:
  explicit MoxCldEdgeCollapseQMetric(MoxCldEdgeCollapseOper* iCollapse) : MoxCldEdgeCollapseBase(iCollapse) {}

  void ResetEngine() override;
  // One quadric per vertex key: O(V d).
  MoxBoolean InitializeVertexData(const MoxRawCollint* iVertices) override;
  void OnPairContracted(int iKept, int iRemoved) override;
  void PrefetchVertexData(int iVertex) const override;
  double ComputeEdgeCost(int iVertexA, int iVertexB) override;
  // The best point, replaced by the midpoint when it lies more than twice the
  // edge length away from either end.
  void ComputeContractionPoint(int iKept, int iRemoved, MoxMathPoint& oPoint) override;

 protected:
  ~MoxCldEdgeCollapseQMetric() override;

 private:
  // The free edges' constraint planes added to the quadrics of their ends
  // (those of the selection only, when there is one).
  void AddBoundaryQuadrics(const MoxRawCollint* iVertices);
  // The third corner of the triangle on free edge (a, b); 0 when none.
  int OppositeOfFreeEdge(int iA, int iB, MoxRawCollint& ioFan) const;
  // The chosen point of pair (a, b) and the combined quadric's value there.
  double Evaluate(int iVertexA, int iVertexB, MoxMathPoint& oPoint);

  double* _QMatrixData = nullptr;  // 10 per vertex key
};
