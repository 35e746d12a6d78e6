#pragma once
// A point-cloud body: an ordered list of typed cells (MoxCldCell). The body
// holds a reference to each of its cells.

#include "MoxBaseUnknown.h"
#include "MoxRawCollPV.h"

class MoxCldCell;
class MoxCldPolygon;

class MoxCldBody : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldBody)
 public:
  // An empty body with one reference for the caller.
  MoxCldBody() = default;

  // Appends a cell (referenced). Null is ignored.
  void AddCell(MoxCldCell* iCell);
  // Appends a new mesh cell holding iMesh and answers it (owned by the body).
  MoxCldCell* AddMeshCell(MoxCldPolygon* iMesh);
  // Removes a cell of the body (released); FALSE when it is not one.
  MoxBoolean RemoveCell(MoxCldCell* iCell);

  int GetNbCells() const { return _cells.Size(); }
  // The i-th cell, 1 <= i <= GetNbCells() (fatal otherwise). No reference added.
  MoxCldCell* GetCell(int i) const;
  // Appends to oCells the cells of that type code, in order (no references
  // added); answers how many were appended. O(number of cells).
  int GetCells(int iTypeCode, MoxRawCollPV& oCells) const;
  // The mesh of the first mesh cell that has one, or null. No reference added.
  MoxCldPolygon* GetFirstPolygon() const;

 protected:
  ~MoxCldBody() override;

 private:
  MoxRawCollPV _cells;
};
