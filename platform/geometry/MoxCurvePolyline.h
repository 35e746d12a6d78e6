#pragma once
// A curve over given limits seen as a polyline: its points with their
// parameters, in increasing parameter order. A degree-1 NURBS curve (or an
// edge curve on one) gives its own corners inside the limits plus the two
// limit points (exact); any other curve a tessellation whose chord error
// stays below a millionth of its extent. The shared ground of the curve length, the tessellator and
// the curve-curve intersection. O(n) for a polyline.

#include <vector>

#include "MoxCrvLimits.h"
#include "MoxMathPoint.h"

class MoxCurve;

struct MoxCurvePolyline {
  MoxCurvePolyline(const MoxCurve& iCurve, const MoxCrvLimits& iLimits);

  std::vector<MoxMathPoint> points;
  std::vector<double> params;
};
