// The factory's work bodies: creation with an empty mesh, and removal.
#include "MoxCldBody.h"
#include "MoxCldCell.h"
#include "MoxCldPolygonQal.h"
#include "MoxGeoFactory.h"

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

MoxBoolean MoxGeoFactory::Remove(MoxBaseUnknown* iObject, int iFlags) {
  (void)iFlags;
  if (!iObject) return FALSE;
  if (iObject->IsAKindOf("MoxCldBody")) {
    MoxCldBody* body = static_cast<MoxCldBody*>(iObject);
    while (body->GetNbCells() > 0) body->RemoveCell(body->GetCell(body->GetNbCells()));
  }
  iObject->Release();
  return TRUE;
}
