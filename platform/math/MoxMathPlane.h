#pragma once
// A plane: an origin, two in-plane directions kept as given, and the normal
// unit(first x second). When the directions are zero or parallel (within a
// relative 1e-12) the normal is the zero vector: such a plane puts every
// point at distance 0, and no operation produces NaN.

#include "MoxMathIntersectionKind.h"
#include "MoxMathPoint.h"
#include "MoxMathVector.h"
#include "MoxTypes.h"

class MoxMathLine;

class MoxMathPlane {
 public:
  // The xy plane through the world origin: directions +x, +y, normal +z.
  MoxMathPlane() = default;
  MoxMathPlane(const MoxMathPoint& iOrigin, const MoxMathVector& iFirst, const MoxMathVector& iSecond) {
    Set(iOrigin, iFirst, iSecond);
  }
  // Through iA, iB, iC: origin iA, directions iB - iA and iC - iA, so the
  // normal follows the order of the points.
  MoxMathPlane(const MoxMathPoint& iA, const MoxMathPoint& iB, const MoxMathPoint& iC) {
    Set(iA, iB - iA, iC - iA);
  }
  // Through iOrigin with that normal; the directions are made unit,
  // orthogonal and such that first x second = unit(iNormal). A zero normal
  // gives zero directions.
  MoxMathPlane(const MoxMathPoint& iOrigin, const MoxMathVector& iNormal);

  void Set(const MoxMathPoint& iOrigin, const MoxMathVector& iFirst, const MoxMathVector& iSecond);
  void SetOrigin(const MoxMathPoint& iOrigin) { _origin = iOrigin; }

  const MoxMathPoint& GetOrigin() const { return _origin; }
  const MoxMathVector& GetFirstDirection() const { return _first; }
  const MoxMathVector& GetSecondDirection() const { return _second; }
  // Unit normal, or the zero vector for a degenerate plane.
  const MoxMathVector& GetNormal() const { return _normal; }
  MoxBoolean IsDegenerate() const { return _normal.IsZero(); }

  // normal . (p - origin): positive on the normal's side.
  double GetSignedDistance(const MoxMathPoint& iPoint) const { return _normal.Dot(iPoint - _origin); }
  double DistanceTo(const MoxMathPoint& iPoint) const {
    const double d = GetSignedDistance(iPoint);
    return d < 0.0 ? -d : d;
  }
  // Orthogonal projection on the plane (iPoint itself for a degenerate one).
  MoxMathPoint Project(const MoxMathPoint& iPoint) const {
    return iPoint - _normal * GetSignedDistance(iPoint);
  }

  // Same as iLine.Intersect(*this, ...): kinds none, one point with its
  // line parameter, or line lying in the plane.
  MoxMathIntersectionKind Intersect(const MoxMathLine& iLine, double iTol, double& oParam,
                                    MoxMathPoint& oPoint) const;

 private:
  MoxMathPoint _origin;
  MoxMathVector _first{1.0, 0.0, 0.0};
  MoxMathVector _second{0.0, 1.0, 0.0};
  MoxMathVector _normal{0.0, 0.0, 1.0};
};
