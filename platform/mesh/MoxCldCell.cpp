/*
 * Holds one reference to the cell's mesh for as long as it is set.
 */
#include "MoxCldCell.h"

#include "MoxCldPolygon.h"

MOX_IMPLEMENT_CLASS(MoxCldCell, 1, "MoxBaseUnknown", "MoxCldPlatform")

MoxCldCell::MoxCldCell(int iTypeCode, MoxCldPolygon* iMesh) : _typeCode(iTypeCode) { SetPolygon(iMesh); }

MoxCldCell::~MoxCldCell() {
  if (_mesh) _mesh->Release();
}

void MoxCldCell::SetPolygon(MoxCldPolygon* iMesh) {
  if (iMesh == _mesh) return;
  // Referencing the new mesh first keeps it alive if releasing the old one would drop its last
  // other reference.
  if (iMesh) iMesh->AddRef();
  if (_mesh) _mesh->Release();
  _mesh = iMesh;
}
