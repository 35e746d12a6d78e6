#pragma once
// Copies a triangle set of one mesh into another: each source vertex used by
// the listed triangles once (a new point with its position; inactive when
// the source vertex is), then each triangle over the new points in the same
// corner order. The target's earlier content is left as it is. Listed
// numbers that are not valid triangles are skipped, so a stale selection
// copies what is left of it.
//
// Memory: one int per source vertex number (the vertex map) for the call.
// Cost: O(V) for the map plus O(1) per listed triangle.

#include "MoxCldTopologicalOper.h"

class MoxCldMeshCopyOper : public MoxCldTopologicalOper {
  MOX_DECLARE_CLASS(MoxCldMeshCopyOper)
 public:
  MoxCldMeshCopyOper();

  // Ends with the target's CompleteUpdate. FALSE for a null source or
  // target, an empty list, or a map that cannot be allocated. The source
  // may be the target (the copy then lands beside the original).
  MoxBoolean Run(MoxCldPolygon* iSource, const MoxRawCollint& iTriangles, MoxCldPolygon* ioTarget) const;
  using MoxCldOper::Run;

 protected:
  ~MoxCldMeshCopyOper() override;

 private:
  // The target vertex of source vertex iVertex, added on first use.
  static int TargetVertex(const MoxCldPolygon& iSource, int iVertex, MoxCldPolygon& ioTarget, int* ioMap);
};
