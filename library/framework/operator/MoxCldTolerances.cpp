/*
 * Finds the tolerance that applies to a geometry or factory and compares points with its
 * resolution. Lookups go from geometry to factory to the default, so a null at either step still
 * yields a tolerance. An erroneous tolerance is reported, yet its resolution is used all the same.
 */
#include "MoxCldTolerances.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "MoxGeoFactory.h"
#include "MoxGeometry.h"
#include "MoxMathDistance.h"
#include "MoxMathLine.h"
#include "MoxMathPoint.h"
#include "MoxTolerance.h"

double MoxCldTolerances::Infinite() { return DBL_MAX; }
double MoxCldTolerances::InfiniteD() { return DBL_MAX; }
float MoxCldTolerances::InfiniteF() { return FLT_MAX; }

const MoxTolerance& MoxCldTolerances::GetTolerance(MoxGeoFactory* iFactory) {
  return iFactory ? iFactory->GetTolerance() : MoxGetDefaultTolerance();
}

const MoxTolerance& MoxCldTolerances::GetTolerance(MoxGeometry* iGeometry) {
  return GetTolerance(iGeometry ? iGeometry->GetFactory() : nullptr);
}

namespace {
double Resolution(const MoxTolerance& iTol) {
  if (iTol.IsErroneous()) iTol.ReportError();
  return iTol.GetResolution();
}
}  // namespace

double MoxCldTolerances::TolG0(MoxGeoFactory* iFactory) { return Resolution(GetTolerance(iFactory)); }
double MoxCldTolerances::TolG0(MoxGeometry* iGeometry) { return Resolution(GetTolerance(iGeometry)); }

MoxBoolean MoxCldComparePoints(const MoxMathPoint& iP, const MoxMathPoint& iQ, const MoxTolerance& iTol) {
  double eps = Resolution(iTol);
  // Only iP sets the scale, and only from 1000 upwards: with a resolution of 0.001, a largest
  // coordinate of 5000 gives s = 5 and a margin of 0.005, while 200 keeps 0.001.
  const double s = std::max({iP.GetX() / 1000.0, iP.GetY() / 1000.0, iP.GetZ() / 1000.0});
  if (s >= 1.0) eps *= s;
  return std::fabs(iP.GetX() - iQ.GetX()) <= eps && std::fabs(iP.GetY() - iQ.GetY()) <= eps &&
                 std::fabs(iP.GetZ() - iQ.GetZ()) <= eps
             ? TRUE
             : FALSE;
}

MoxBoolean MoxCldComparePointToLine(const MoxMathPoint& iP, const MoxMathLine& iLine, const MoxTolerance& iTol) {
  return MoxCldComparePoints(iP, Projection(iP, iLine), iTol);
}
