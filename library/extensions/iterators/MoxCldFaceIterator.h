#pragma once
// Visits the active triangles of a mesh (IsTriangleActive) in ascending number.

#include "MoxCldMeshElementIterator.h"
#include "MoxICldFaceIterator.h"

class MoxCldFaceIterator : public MoxCldMeshElementIterator<MoxICldFaceIterator, IID_MoxICldFaceIterator> {
  MOX_DECLARE_CLASS(MoxCldFaceIterator)
 public:
  explicit MoxCldFaceIterator(MoxCldPolygon* iMesh);

 protected:
  int Count(MoxCldPolygon* iMesh) const override { return iMesh->GetNbTriangles(TRUE); }
  bool Passes(MoxCldPolygon* iMesh, int iTriangle) const override { return iMesh->IsTriangleActive(iTriangle); }
};
