/*
 * Passes the mesh's own manifold test on as an operator; FALSE can therefore mean a failed test or
 * no mesh.
 */
#include "MoxCldMeshValidationOper.h"

#include "MoxCldModule.h"
#include "MoxCldPolygon.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldMeshValidationOper, 1, "MoxCldOper", MOX_CLD_MODULE)

MoxCldMeshValidationOper::MoxCldMeshValidationOper() = default;

MoxCldMeshValidationOper::~MoxCldMeshValidationOper() = default;

MoxBoolean MoxCldMeshValidationOper::Run(MoxCldPolygon* iMesh) {
  if (!iMesh) return FALSE;
  return iMesh->IsManifold() ? TRUE : FALSE;
}
