/*
 * Sums the distances between consecutive points of the polyline taken over the curve's own limits.
 */
#include "MoxMassProperties1D.h"

#include "MoxCurve.h"
#include "MoxCurvePolyline.h"

MoxMassProperties1D::MoxMassProperties1D(const MoxCurve* iCurve) {
  if (!iCurve) return;
  const MoxCurvePolyline polyline(*iCurve, MoxCrvLimits(iCurve));
  for (size_t i = 1; i < polyline.points.size(); ++i)
    _length += polyline.points[i].DistanceTo(polyline.points[i - 1]);
}
