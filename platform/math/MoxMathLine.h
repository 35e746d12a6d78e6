#pragma once
// An infinite line: an origin and a direction that is NOT normalised, so
// that the point at parameter t is origin + t * direction (parameter 0 at
// the origin, 1 at origin + direction). A line through A and B therefore
// has A at 0 and B at 1.
//
// A zero direction makes the line a single point: every parameter is 0 and
// the projection of any point is the origin.

#include "MoxMathIntersectionKind.h"
#include "MoxMathPoint.h"
#include "MoxMathVector.h"
#include "MoxTypes.h"

class MoxMathPlane;

class MoxMathLine {
 public:
  // Through the world origin along +x.
  MoxMathLine() = default;
  MoxMathLine(const MoxMathPoint& iOrigin, const MoxMathVector& iDirection)
      : _origin(iOrigin), _direction(iDirection) {}
  // Through iA (parameter 0) and iB (parameter 1).
  MoxMathLine(const MoxMathPoint& iA, const MoxMathPoint& iB) : _origin(iA), _direction(iB - iA) {}

  const MoxMathPoint& GetOrigin() const { return _origin; }
  const MoxMathVector& GetDirection() const { return _direction; }
  void SetOrigin(const MoxMathPoint& iOrigin) { _origin = iOrigin; }
  void SetDirection(const MoxMathVector& iDirection) { _direction = iDirection; }
  void Set(const MoxMathPoint& iOrigin, const MoxMathVector& iDirection) {
    _origin = iOrigin;
    _direction = iDirection;
  }

  // origin + t * direction.
  MoxMathPoint GetPoint(double iParam) const { return _origin + _direction * iParam; }
  // Parameter of the orthogonal projection of iPoint; 0 for a zero direction.
  double GetParam(const MoxMathPoint& iPoint) const {
    const double dd = _direction.SquareNorm();
    return dd > 0.0 ? (iPoint - _origin).Dot(_direction) / dd : 0.0;
  }
  // Orthogonal projection of iPoint on the line.
  MoxMathPoint Project(const MoxMathPoint& iPoint) const { return GetPoint(GetParam(iPoint)); }
  double DistanceTo(const MoxMathPoint& iPoint) const { return iPoint.DistanceTo(Project(iPoint)); }

  // Intersection with a plane, iTol a length tolerance.
  //  ePointIntersection: oParam and oPoint give the crossing.
  //  eCoincident: the line is parallel to the plane (or has a zero
  //    direction) and its origin lies within iTol of it.
  //  eNoIntersection: parallel and farther than iTol.
  // Otherwise oParam is 0 and oPoint the origin. A plane with a zero normal
  // has every point at distance 0 and so contains every line.
  MoxMathIntersectionKind Intersect(const MoxMathPlane& iPlane, double iTol, double& oParam,
                                    MoxMathPoint& oPoint) const;
  // Intersection with another line, iTol a length tolerance.
  //  ePointIntersection: the closest points of the two lines are within
  //    iTol; oParam (this line) and oOtherParam (iOther) are their
  //    parameters, oPoint their midpoint.
  //  eCoincident: parallel and within iTol; oParam is the parameter of
  //    iOther's origin on this line, oOtherParam 0, oPoint iOther's origin
  //    (when this line is a single point: oParam 0, oOtherParam its
  //    parameter on iOther, oPoint this origin).
  //  eNoIntersection: parallel and apart (parameters 0, oPoint this origin),
  //    or skew farther than iTol (parameters and midpoint of the closest
  //    points, as for a crossing).
  MoxMathIntersectionKind Intersect(const MoxMathLine& iOther, double iTol, double& oParam,
                                    double& oOtherParam, MoxMathPoint& oPoint) const;

 private:
  MoxMathPoint _origin;
  MoxMathVector _direction{1.0, 0.0, 0.0};
};
