#include "MoxMathLine.h"

#include <cmath>

#include "MoxMathPlane.h"

namespace {
// A line whose direction makes an angle below this (as a sine) with the
// plane, or with the other line, is treated as parallel to it.
const double kParallelTol = 1e-12;
}  // namespace

MoxMathIntersectionKind MoxMathLine::Intersect(const MoxMathPlane& iPlane, double iTol, double& oParam,
                                               MoxMathPoint& oPoint) const {
  oParam = 0.0;
  oPoint = _origin;
  const MoxMathVector& n = iPlane.GetNormal();
  const double dist = iPlane.GetSignedDistance(_origin);
  const double along = n.Dot(_direction);
  if (std::fabs(along) <= kParallelTol * _direction.Norm())
    return std::fabs(dist) <= iTol ? eCoincident : eNoIntersection;
  oParam = -dist / along;
  oPoint = GetPoint(oParam);
  return ePointIntersection;
}

MoxMathIntersectionKind MoxMathLine::Intersect(const MoxMathLine& iOther, double iTol, double& oParam,
                                               double& oOtherParam, MoxMathPoint& oPoint) const {
  oParam = oOtherParam = 0.0;
  oPoint = _origin;
  const MoxMathVector& d1 = _direction;
  const MoxMathVector& d2 = iOther._direction;
  const MoxMathVector w = _origin - iOther._origin;
  const double a = d1.SquareNorm(), b = d1.Dot(d2), c = d2.SquareNorm();
  const double d = d1.Dot(w), e = d2.Dot(w);
  const double den = a * c - b * b;  // |d1 x d2|^2
  if (den <= kParallelTol * kParallelTol * a * c) {
    // Parallel, or one of them a point: distance of one origin to the other
    // line (to its origin when both are points).
    const double gap = a > 0.0 ? DistanceTo(iOther._origin) : iOther.DistanceTo(_origin);
    if (gap > iTol) return eNoIntersection;
    oParam = GetParam(iOther._origin);
    oOtherParam = a > 0.0 ? 0.0 : iOther.GetParam(_origin);
    oPoint = a > 0.0 ? iOther._origin : _origin;
    return eCoincident;
  }
  oParam = (b * e - c * d) / den;
  oOtherParam = (a * e - b * d) / den;
  const MoxMathPoint p1 = GetPoint(oParam), p2 = iOther.GetPoint(oOtherParam);
  oPoint = (p1 + p2) * 0.5;
  return p1.DistanceTo(p2) <= iTol ? ePointIntersection : eNoIntersection;
}
