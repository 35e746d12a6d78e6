/*
 * Rebuilds the active part of a mesh from a triangle list by switching everything off and then the
 * listed corners on.
 */
#include "MoxCldMeshActivateOper.h"

#include "MoxCldModule.h"
#include "MoxCldPolygon.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldMeshActivateOper, 1, "MoxCldOper", MOX_CLD_MODULE)

MoxCldMeshActivateOper::MoxCldMeshActivateOper() = default;

MoxCldMeshActivateOper::~MoxCldMeshActivateOper() = default;

MoxBoolean MoxCldMeshActivateOper::RunOnSelectedTriangles(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles) {
  if (!iMesh) return FALSE;
  // Done before the list is read, so an empty list leaves no vertex active.
  iMesh->DeactivateAll();
  for (int t : iTriangles) {
    int c[3];
    if (t == 0 || !iMesh->IsTriangleValid(t)) continue;
    iMesh->GetTriangle(t, c);
    for (int v : c) iMesh->ActivateVertex(v);
  }
  iMesh->NotifyChanged();
  return TRUE;
}
