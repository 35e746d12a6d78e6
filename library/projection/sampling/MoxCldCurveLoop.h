#pragma once
// Curves chained end to end into one open or closed loop, each with the
// orientation the loop runs it in: 1 from its start to its end, -1 the
// other way. Curves are attached at either end of the loop; the loop takes
// no references on them.
//
//   MoxRef<MoxCldCurveLoop> loop(new MoxCldCurveLoop);
//   loop->SetTolerance(0.01);
//   for (MoxCurve* curve : curves) loop->AddCurve(curve);
//   if (loop->IsClosedLoop()) ...
//
// Every operation is O(1) apart from GetCurves (O(n)).

#include "MoxBaseUnknown.h"
#include "MoxListPtrMoxCurve.h"
#include "MoxRawCollint.h"
#include "MoxTypes.h"

class MoxCurve;
class MoxMathPoint;

class MoxCldCurveLoop : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldCurveLoop)
 public:
  // An empty loop; the tolerance is the G0 value of the default tolerance.
  MoxCldCurveLoop();

  // Attaches iCurve where one of its ends is within the tolerance of an end
  // of the loop, tried in this order: its start at the loop's start (first,
  // -1), its start at the loop's end (last, 1), its end at the loop's start
  // (first, 1), its end at the loop's end (last, -1). The first curve is
  // taken with orientation 1. FALSE for a null curve, a closed loop or a
  // curve that touches neither end.
  MoxBoolean AddCurve(MoxCurve* iCurve);
  // Removes iCurve if it is the first or the last curve. FALSE otherwise
  // (null curve, empty loop, a curve in the middle or not in the loop).
  MoxBoolean RemoveCurve(MoxCurve* iCurve);
  // Empties both lists and copies the curves and orientations in loop
  // order. FALSE for an empty loop.
  MoxBoolean GetCurves(MoxListPtrMoxCurve& oCurves, MoxRawCollint& oOrientations) const;
  int GetNumCurves() const { return _Curves.Size(); }
  // Where the loop starts and ends, following the orientations. FALSE for
  // an empty loop.
  MoxBoolean GetLoopStartPt(MoxMathPoint& oPoint) const;
  MoxBoolean GetLoopEndPt(MoxMathPoint& oPoint) const;
  // Not empty, and its start and end at most the tolerance apart.
  MoxBoolean IsClosedLoop() const;
  void SetTolerance(double iTolerance) { _Tolerance = iTolerance; }
  void Clear();

 protected:
  ~MoxCldCurveLoop() override = default;

 private:
  MoxBoolean IsNear(const MoxMathPoint& iA, const MoxMathPoint& iB) const;

  MoxListPtrMoxCurve _Curves;
  MoxRawCollint _Orientations;
  double _Tolerance;
};
