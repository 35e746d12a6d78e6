/*
 * Removes listed triangles and then the corners they leave unused, with the removals bracketed by
 * the mesh's optimization and end-of-deletion calls.
 */
#include "MoxCldMeshDeleteOper.h"

#include "MoxCldModule.h"
#include "MoxCldPolygon.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldMeshDeleteOper, 1, "MoxCldTopologicalOper", MOX_CLD_MODULE)

MoxCldMeshDeleteOper::MoxCldMeshDeleteOper() = default;

MoxCldMeshDeleteOper::~MoxCldMeshDeleteOper() = default;

MoxBoolean MoxCldMeshDeleteOper::RunOnSelectedTriangles(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles) {
  if (!iMesh) return FALSE;
  if (iTriangles.Size() == 0) return TRUE;
  iMesh->Optimize();
  for (int t : iTriangles) {
    int c[3];
    if (t == 0 || !iMesh->IsTriangleValid(t)) continue;
    // The corners are read while the triangle still exists; they are tested after its removal, so
    // a shared vertex goes only with its last triangle.
    iMesh->GetTriangle(t, c);
    iMesh->RemoveTriangle(t);
    for (int v : c)
      if (v && !iMesh->IsAVertex(v)) iMesh->RemoveVertex(v);
  }
  iMesh->ReleaseOptimization();
  iMesh->EndDeletion();
  iMesh->NotifyChanged();
  return TRUE;
}
