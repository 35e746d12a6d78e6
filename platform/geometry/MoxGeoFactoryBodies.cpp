// The factory's work bodies (creation with an empty mesh) and the removal of
// whatever it made.
#include "MoxCldBody.h"
#include "MoxCldCell.h"
#include "MoxCldPolygonQal.h"
#include "MoxGeoFactory.h"
#include "MoxGeometry.h"

MoxCldBody* MoxGeoFactory::CreateWorkBody(MoxCldPolygon** oMesh, int iRoomPoints, int iRoomTriangles) {
  MoxCldPolygonQal* mesh = new MoxCldPolygonQal;
  mesh->SetFactory(this);
  mesh->Reserve(iRoomPoints, iRoomTriangles);
  MoxCldBody* body = new MoxCldBody;
  body->AddMeshCell(mesh);  // the cell holds the mesh
  mesh->Release();
  if (oMesh) *oMesh = mesh;
  return body;
}

HRESULT MoxGeoFactory::Remove(MoxBaseUnknown* iObject, int) {
  if (!iObject) return E_FAIL;
  if (iObject->IsAKindOf("MoxCldBody")) {
    MoxCldBody* body = static_cast<MoxCldBody*>(iObject);
    while (body->GetNbCells() > 0) body->RemoveCell(body->GetCell(body->GetNbCells()));
  } else {
    MoxGeometry* geometry = dynamic_cast<MoxGeometry*>(iObject);
    if (!geometry || geometry->GetFactory() != this) return E_FAIL;
  }
  iObject->Release();
  return S_OK;
}
