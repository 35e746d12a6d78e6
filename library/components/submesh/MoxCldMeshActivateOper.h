#pragma once
// Makes a triangle set the active part of its mesh: afterwards exactly the
// corners of the valid listed triangles are active vertices, so a triangle
// is active exactly when its three corners are (the mesh's own rule).
// Through the operator base it also serves vertex selections (the triangles
// around the vertices). Cost: O(V) to deactivate, O(1) per listed triangle.

#include "MoxCldOper.h"

class MoxCldMeshActivateOper : public MoxCldOper {
  MOX_DECLARE_CLASS(MoxCldMeshActivateOper)
 public:
  MoxCldMeshActivateOper();

  // DeactivateAll, then ActivateVertex on the corners of each listed valid
  // triangle (others are skipped), then NotifyChanged. FALSE for a null mesh.
  MoxBoolean RunOnSelectedTriangles(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles) override;
  using MoxCldOper::RunOnSelectedTriangles;

 protected:
  ~MoxCldMeshActivateOper() override;
};
