/*
 * Manages an ordered list of cells in which each entry carries one reference, taken on adding and
 * given back on removal or destruction. The collection stores untyped pointers, so reads cast back
 * to MoxCldCell. Positions start at 1, and lookups scan the list in order.
 */
#include "MoxCldBody.h"

#include "MoxCldCell.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldBody, 1, "MoxBaseUnknown", "MoxCldPlatform")

MoxCldBody::~MoxCldBody() {
  for (int i = 1; i <= _cells.Size(); ++i) static_cast<MoxCldCell*>(_cells[i])->Release();
}

void MoxCldBody::AddCell(MoxCldCell* iCell) {
  if (!iCell) return;
  iCell->AddRef();
  _cells.Append(iCell);
}

MoxCldCell* MoxCldBody::AddMeshCell(MoxCldPolygon* iMesh) {
  MoxCldCell* cell = new MoxCldCell(MoxCldCell::eMeshCell, iMesh);
  _cells.Append(cell);  // the creation reference becomes the body's
  return cell;
}

MoxBoolean MoxCldBody::RemoveCell(MoxCldCell* iCell) {
  // Position 0 means not found, which is unambiguous because positions start at 1.
  const int position = _cells.Locate(iCell);
  if (!position) return FALSE;
  _cells.RemovePosition(position);
  // Released last, since this may destroy the cell; the caller needs its own reference to keep
  // using iCell.
  iCell->Release();
  return TRUE;
}

MoxCldCell* MoxCldBody::GetCell(int i) const { return static_cast<MoxCldCell*>(_cells[i]); }

int MoxCldBody::GetCells(int iTypeCode, MoxRawCollPV& oCells) const {
  int count = 0;
  for (int i = 1; i <= _cells.Size(); ++i)
    if (GetCell(i)->GetTypeCode() == iTypeCode) {
      oCells.Append(_cells[i]);
      ++count;
    }
  return count;
}

MoxCldPolygon* MoxCldBody::GetFirstPolygon() const {
  for (int i = 1; i <= _cells.Size(); ++i)
    if (GetCell(i)->GetTypeCode() == MoxCldCell::eMeshCell && GetCell(i)->GetPolygon())
      return GetCell(i)->GetPolygon();
  return nullptr;
}
