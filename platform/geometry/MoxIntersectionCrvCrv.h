#pragma once
// The crossings of two curves, as MoxCreateIntersection finds them: a list
// of points walked from the first, each with its parameter on either curve.
//
//   MoxIntersectionCrvCrv* x = MoxCreateIntersection(factory, nullptr, c1, c2, 0);
//   if (x) {
//     x->BeginningPoint();
//     while (x->NextPoint()) { x->GetParam(c1, u); x->GetParam(c2, v); }
//     delete x;
//   }
//
// The crossings are ordered by increasing parameter on the first curve.
// Owned by the caller, who deletes it; the curves are not referenced and
// must outlive it.

#include <vector>

#include "MoxCrvParam.h"
#include "MoxMathPoint.h"
#include "MoxTypes.h"

class MoxCurve;

class MoxIntersectionCrvCrv {
 public:
  struct Crossing {
    double param1, param2;  // on the first and the second curve
    MoxMathPoint point;     // midway between the two curves' points
    double distance;        // between the two curves' points
  };

  MoxIntersectionCrvCrv(const MoxCurve* iCurve1, const MoxCurve* iCurve2, std::vector<Crossing> iCrossings);

  int GetNumberOfPoints() const { return static_cast<int>(_crossings.size()); }
  // Goes back before the first crossing; the next NextPoint is on it.
  void BeginningPoint() { _current = -1; }
  // Moves to the next crossing; FALSE once past the last.
  MoxBoolean NextPoint();
  // The current crossing (fatal when NextPoint has not put the walk on one).
  const Crossing& GetCurrent() const;
  // Its parameter on iCurve, one of the two curves (fatal for another).
  void GetParam(const MoxCurve* iCurve, MoxCrvParam& oParam) const;
  MoxMathPoint GetPoint() const { return GetCurrent().point; }

 private:
  const MoxCurve* _curve1;
  const MoxCurve* _curve2;
  std::vector<Crossing> _crossings;
  int _current = -1;
};
