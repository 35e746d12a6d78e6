#pragma once
// Deletes a triangle set from its mesh, and with it the vertices that no
// remaining triangle uses (RemoveVertex); vertices still in use stay.
// Listed numbers that are not valid triangles are skipped. Cost: O(d) per
// listed triangle.

#include "MoxCldTopologicalOper.h"

class MoxCldMeshDeleteOper : public MoxCldTopologicalOper {
  MOX_DECLARE_CLASS(MoxCldMeshDeleteOper)
 public:
  MoxCldMeshDeleteOper();

  // Optimize, the removals, ReleaseOptimization, EndDeletion, NotifyChanged;
  // TRUE. An empty list answers TRUE at once and touches nothing. FALSE for
  // a null mesh.
  MoxBoolean RunOnSelectedTriangles(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles) override;
  using MoxCldOper::RunOnSelectedTriangles;

 protected:
  ~MoxCldMeshDeleteOper() override;
};
