// The points and parameter curves the geometry factory creates for work on
// surfaces.
#include <cmath>
#include <vector>

#include "MoxCartesianPoint.h"
#include "MoxGeoFactory.h"
#include "MoxPCurve.h"

MoxCartesianPoint* MoxGeoFactory::CreateCartesianPoint(const MoxMathPoint& iPoint) {
  return new MoxCartesianPoint(this, iPoint);
}

MoxPCurve* MoxGeoFactory::CreatePCurve(MoxNurbsSurface* iSurface, const MoxSurParam& iStart, const MoxSurParam& iEnd) {
  // Only a match in both coordinates leaves no line, so a path along u alone or v alone is
  // accepted.
  if (!iSurface || (iStart.GetU() == iEnd.GetU() && iStart.GetV() == iEnd.GetV())) return nullptr;
  return new MoxPCurve(this, iSurface, {iStart, iEnd}, {0.0, 1.0});
}

MoxPCurve* MoxGeoFactory::CreatePCurve(MoxNurbsSurface* iSurface, int iNbPoints, const MoxSurParam* iPoints,
                                       const double* iParams) {
  if (!iSurface || !iPoints || !iParams || iNbPoints < 2) return nullptr;
  // The finite test is needed besides the ordering, since an infinite last parameter would still
  // exceed the one before it. Parameters 0, 1, 1 fail at i = 2.
  for (int i = 0; i < iNbPoints; ++i)
    if (!std::isfinite(iParams[i]) || (i > 0 && !(iParams[i] > iParams[i - 1]))) return nullptr;
  // The vectors copy both arrays, so the caller may free them afterwards.
  return new MoxPCurve(this, iSurface, std::vector<MoxSurParam>(iPoints, iPoints + iNbPoints),
                       std::vector<double>(iParams, iParams + iNbPoints));
}
