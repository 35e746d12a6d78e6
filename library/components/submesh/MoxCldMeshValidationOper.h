#pragma once
// Whether a mesh is fit for the operators that need at most two triangles
// on an edge: the mesh's IsManifold (free edges and bow-tie vertices are
// allowed). O(T) after an edit, then O(1).

#include "MoxCldOper.h"

class MoxCldMeshValidationOper : public MoxCldOper {
  MOX_DECLARE_CLASS(MoxCldMeshValidationOper)
 public:
  MoxCldMeshValidationOper();

  // FALSE for a null mesh or an edge with more than two triangles.
  MoxBoolean Run(MoxCldPolygon* iMesh) override;
  using MoxCldOper::Run;

 protected:
  ~MoxCldMeshValidationOper() override;
};
