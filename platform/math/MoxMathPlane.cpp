#include "MoxMathPlane.h"

#include <cmath>

#include "MoxMathLine.h"

namespace {
// Directions whose cross product is below this fraction of |u| |v| are
// parallel up to rounding (collinear points give about 1e-16).
const double kParallelTol = 1e-12;
}  // namespace

MoxMathPlane::MoxMathPlane(const MoxMathPoint& iOrigin, const MoxMathVector& iNormal) : _origin(iOrigin) {
  _normal = iNormal;
  if (!_normal.Normalize()) {
    _normal = _first = _second = MoxMathVector();
    return;
  }
  // Start from the world axis least aligned with the normal, for accuracy.
  const double ax = std::fabs(_normal.GetX()), ay = std::fabs(_normal.GetY()), az = std::fabs(_normal.GetZ());
  const MoxMathVector axis = ax <= ay && ax <= az ? MoxMathVector(1, 0, 0)
                             : ay <= az          ? MoxMathVector(0, 1, 0)
                                                 : MoxMathVector(0, 0, 1);
  _first = axis - _normal * axis.Dot(_normal);
  _first.Normalize();
  _second = _normal.Cross(_first);
}

void MoxMathPlane::Set(const MoxMathPoint& iOrigin, const MoxMathVector& iFirst, const MoxMathVector& iSecond) {
  _origin = iOrigin;
  _first = iFirst;
  _second = iSecond;
  _normal = iFirst.Cross(iSecond);
  const double scale = iFirst.Norm() * iSecond.Norm();
  if (!(_normal.Norm() > kParallelTol * scale) || !_normal.Normalize()) _normal = MoxMathVector();
}

MoxMathIntersectionKind MoxMathPlane::Intersect(const MoxMathLine& iLine, double iTol, double& oParam,
                                                MoxMathPoint& oPoint) const {
  return iLine.Intersect(*this, iTol, oParam, oPoint);
}
