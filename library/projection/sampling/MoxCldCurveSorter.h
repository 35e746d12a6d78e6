#pragma once
// Orders an unordered set of curves into one loop: curves with a free end
// (dangling) are set aside, the others chained end to end with
// MoxCldCurveLoop. No references are taken on the curves.
//
//   MoxRef<MoxCldCurveSorter> sorter(new MoxCldCurveSorter);
//   sorter->SetTolerance(0.01);
//   MoxListPtrMoxCurve loop, rest; MoxRawCollint orientations;
//   if (sorter->Sort(curves, loop, orientations, rest)) ...
//
// Cost: the dangling passes are O(p n^2) for n curves and p passes (one
// more per layer of dangling curves); the chaining is O(n^2).

#include "MoxBaseUnknown.h"
#include "MoxListPtrMoxCurve.h"
#include "MoxRawCollint.h"
#include "MoxTypes.h"

class MoxMathSetOfPoints;

class MoxCldCurveSorter : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldCurveSorter)
 public:
  // The tolerance is the G0 value of the default tolerance.
  MoxCldCurveSorter();

  // Largest distance at which two curve ends count as joined.
  void SetTolerance(double iTolerance);

  // Sets dangling curves aside (repeatedly, since one removal can leave
  // another curve dangling), chains the others, and puts every curve that
  // is not in the loop into oRest. An open loop loses its leading curves
  // until its start meets its end, if it ever does. FALSE with the outputs
  // untouched for no curves; otherwise the answer of the chaining below.
  MoxBoolean Sort(const MoxListPtrMoxCurve& iCurves, MoxListPtrMoxCurve& oLoopCurves, MoxRawCollint& oOrientations,
                  MoxListPtrMoxCurve& oRest);
  // Chains the curves as they are: passes over the curves not yet taken,
  // offering each to the loop, while any pass takes one. Empties the
  // outputs; FALSE for no curves, TRUE otherwise, with oClosed from the loop.
  MoxBoolean Sort(const MoxListPtrMoxCurve& iCurves, MoxListPtrMoxCurve& oLoopCurves, MoxRawCollint& oOrientations,
                  MoxBoolean& oClosed);

 protected:
  ~MoxCldCurveSorter() override = default;

 private:
  // Curve iCrvInd (1-based) is dangling unless both its ends lie strictly
  // closer than the tolerance to an end of another curve of mark 0.
  MoxBoolean IsDanglingCurve(int iCrvInd, const MoxMathSetOfPoints& iEndPoints, const MoxRawCollint& iMarks) const;
  // Moves leading curves of an open loop into ioRest until the first
  // curve starts where the loop ends (at most n - 1 of them).
  void CleanSortedCurve(MoxListPtrMoxCurve& ioLoopCurves, MoxRawCollint& ioLoopCurveOrientation,
                        MoxListPtrMoxCurve& ioRest) const;
  // The curves that are not dangling, after the passes.
  void RemoveDangling(const MoxListPtrMoxCurve& iCurves, MoxListPtrMoxCurve& oRemaining,
                      MoxListPtrMoxCurve& ioRest) const;

  double _Tolerance;
  double _SquareTolerance;
};
