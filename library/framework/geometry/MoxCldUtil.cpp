/*
 * Hands out the meshes of a body, tests points against a segment, and disposes of pointer lists.
 * Each mesh handed out carries a reference that the caller gives back, for a whole list through
 * ReleaseObjects. An untyped list does not know what it holds, so the caller must pick the
 * function matching its entries: counted objects are released, plain ones deleted.
 */
#include "MoxCldUtil.h"

#include "MoxBaseUnknown.h"
#include "MoxCldBody.h"
#include "MoxCldCell.h"
#include "MoxCldPolygon.h"
#include "MoxCurve.h"
#include "MoxListPtrMoxCurve.h"
#include "MoxMathPoint.h"
#include "MoxMathSetOfPoints.h"
#include "MoxRawCollPV.h"
#include "MoxRawColldouble.h"
#include "MoxRawCollint.h"
#include "MoxTolerance.h"

MoxCldPolygon* MoxCldUtil::GetPolygonFromBody(MoxCldBody* iBody) {
  if (!iBody) return nullptr;
  MoxRawCollPV cells;
  if (iBody->GetCells(MoxCldCell::eMeshCell, cells) == 0) return nullptr;
  // The list counts from 1, so this is the first cell; the zero-count return above guarantees it
  // exists.
  MoxCldPolygon* mesh = static_cast<MoxCldCell*>(cells[1])->GetPolygon();
  if (mesh) mesh->AddRef();
  return mesh;
}

MoxBoolean MoxCldUtil::GetPolygonsFromBody(MoxCldBody* iBody, MoxRawCollPV& oPolygons) {
  if (!iBody) return FALSE;
  MoxRawCollPV cells;
  iBody->GetCells(MoxCldCell::eMeshCell, cells);
  MoxBoolean found = FALSE;
  for (void* cell : cells) {
    MoxCldPolygon* mesh = static_cast<MoxCldCell*>(cell)->GetPolygon();
    if (!mesh) continue;
    mesh->AddRef();
    oPolygons.Append(mesh);
    found = TRUE;
  }
  return found;
}

MoxBoolean MoxCldUtil::IsOnLineSegment(const MoxMathPoint& iP, const MoxMathPoint& iA, const MoxMathPoint& iB,
                                       const MoxTolerance& iTol) {
  const MoxMathVector ab = iB - iA;
  const double squareLength = ab.SquareNorm();
  // Also keeps the division below away from a zero length.
  if (squareLength < iTol.GetSquareResolution()) return FALSE;
  const double t = (iP - iA).Dot(ab) / squareLength;
  // A point just past an end is refused even when it is within the resolution of that end: on a
  // segment of length 10, a point 0.001 beyond b has t = 1.0001.
  if (t < 0.0 || t > 1.0) return FALSE;
  return iP.SquareDistanceTo(iA + ab * t) <= iTol.GetSquareResolution() ? TRUE : FALSE;
}

void MoxCldUtil::ReleaseObjects(MoxListPtrMoxCurve& ioCurves) {
  for (MoxCurve* curve : ioCurves)
    if (curve) curve->Release();
  ioCurves.RemoveAll();
}

void MoxCldUtil::ReleaseObjects(MoxRawCollPV& ioObjects) {
  for (void* object : ioObjects)
    if (object) static_cast<MoxBaseUnknown*>(object)->Release();
  ioObjects.RemoveAll();
}

void MoxCldUtil::ReleaseMoxListOfInt(MoxRawCollPV& ioLists) {
  // The cast gives delete the type whose destructor must run; a null entry is harmless to delete.
  for (void* list : ioLists) delete static_cast<MoxRawCollint*>(list);
  ioLists.RemoveAll();
}

void MoxCldUtil::ReleaseMoxListOfDouble(MoxRawCollPV& ioLists) {
  for (void* list : ioLists) delete static_cast<MoxRawColldouble*>(list);
  ioLists.RemoveAll();
}

void MoxCldUtil::ReleaseMoxMathSetOfPoints(MoxRawCollPV& ioSets) {
  for (void* set : ioSets) delete static_cast<MoxMathSetOfPoints*>(set);
  ioSets.RemoveAll();
}
