/*
 * Passes vertex values on to the mesh's extension, which is queried for the call and released
 * before returning. TRUE means the extension exists, even if it keeps no geometric state and the
 * values were dropped.
 */
#include "MoxCldGeometricalOper.h"

#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxICldMesh.h"

MOX_IMPLEMENT_CLASS(MoxCldGeometricalOper, 1, "MoxCldOper", MOX_CLD_MODULE)

MoxBoolean MoxCldGeometricalOper::SetGeometricState(MoxCldPolygon* iMesh, int iNbVertices, const int* iVertices,
                                                    const float* iValues) {
  if (!iMesh) return FALSE;
  void* out = nullptr;
  if (iMesh->QueryInterface(IID_MoxICldMesh, &out) != S_OK) return FALSE;
  MoxICldMesh* extension = static_cast<MoxICldMesh*>(out);
  if (extension->HasGeometricState()) extension->SetGeometricState(iNbVertices, iVertices, iValues);
  extension->Release();
  return TRUE;
}
