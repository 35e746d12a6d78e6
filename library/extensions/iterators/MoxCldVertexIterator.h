#pragma once
// Visits the live vertices of a mesh (IsAVertex) in ascending number.

#include "MoxCldMeshElementIterator.h"
#include "MoxICldVertexIterator.h"

class MoxCldVertexIterator : public MoxCldMeshElementIterator<MoxICldVertexIterator, IID_MoxICldVertexIterator> {
  MOX_DECLARE_CLASS(MoxCldVertexIterator)
 public:
  explicit MoxCldVertexIterator(MoxCldPolygon* iMesh);

 protected:
  int Count(MoxCldPolygon* iMesh) const override { return iMesh->GetNbPoints(TRUE); }
  bool Passes(MoxCldPolygon* iMesh, int iVertex) const override { return iMesh->IsAVertex(iVertex); }
};
