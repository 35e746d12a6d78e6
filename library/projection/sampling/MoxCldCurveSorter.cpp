/*
 * Builds one loop out of loose curves by comparing the positions of their ends. The Sort with
 * oRest first strips curves that have a free end, then lets a MoxCldCurveLoop chain the others,
 * and finally trims the front of a chain that did not close. Curves left out gather in oRest in
 * that order: dangling, not taken by the loop, trimmed. Curve lists count from 1 but the set of
 * end points from 0, and joins are tested on squared distances.
 */
#include "MoxCldCurveSorter.h"

#include "MoxCldCurveLoop.h"
#include "MoxCldModule.h"
#include "MoxCurve.h"
#include "MoxFatalError.h"
#include "MoxMathSetOfPoints.h"
#include "MoxRef.h"
#include "MoxTolerance.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldCurveSorter, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
// Curve i puts its start at index 2 * (i - 1) and its end right after it, so curve 3 fills 4 and
// 5; IsDanglingCurve depends on this layout.
void EvaluateEndPoints(const MoxListPtrMoxCurve& iCurves, MoxMathSetOfPoints& ioEndPointsSet) {
  for (int i = 1; i <= iCurves.Size(); ++i) {
    ioEndPointsSet.Append(iCurves[i]->GetStartPoint());
    ioEndPointsSet.Append(iCurves[i]->GetEndPoint());
  }
}

// Where the loop enters curve iPosition: its start for orientation 1.
MoxMathPoint EntryPoint(const MoxListPtrMoxCurve& iCurves, const MoxRawCollint& iOrientations, int iPosition) {
  const MoxCurve* ipCurve = iCurves[iPosition];
  MOX_ASSERT(ipCurve);
  return iOrientations[iPosition] == 1 ? ipCurve->GetStartPoint() : ipCurve->GetEndPoint();
}

MoxMathPoint ExitPoint(const MoxListPtrMoxCurve& iCurves, const MoxRawCollint& iOrientations, int iPosition) {
  const MoxCurve* ipCurve = iCurves[iPosition];
  MOX_ASSERT(ipCurve);
  return iOrientations[iPosition] == 1 ? ipCurve->GetEndPoint() : ipCurve->GetStartPoint();
}
}  // namespace

MoxCldCurveSorter::MoxCldCurveSorter() { SetTolerance(MoxGetDefaultTolerance().GetG0Value()); }

void MoxCldCurveSorter::SetTolerance(double iTolerance) {
  _Tolerance = iTolerance;
  _SquareTolerance = iTolerance * iTolerance;
}

MoxBoolean MoxCldCurveSorter::Sort(const MoxListPtrMoxCurve& iCurves, MoxListPtrMoxCurve& oLoopCurves,
                                   MoxRawCollint& oOrientations, MoxListPtrMoxCurve& oRest) {
  if (iCurves.Size() == 0) return FALSE;
  // iCurves must not be the same object as an output list, since those are emptied before it is
  // read.
  oLoopCurves.RemoveAll();
  oOrientations.RemoveAll();
  oRest.RemoveAll();
  MoxListPtrMoxCurve remaining;
  RemoveDangling(iCurves, remaining, oRest);
  MoxBoolean closed = FALSE;
  const MoxBoolean sorted = Sort(remaining, oLoopCurves, oOrientations, closed);
  if (oLoopCurves.Size() == 0) return sorted;
  for (int i = 1; i <= remaining.Size(); ++i)
    if (!oLoopCurves.Locate(remaining[i])) oRest.Append(remaining[i]);
  if (!closed) CleanSortedCurve(oLoopCurves, oOrientations, oRest);
  return sorted;
}

MoxBoolean MoxCldCurveSorter::Sort(const MoxListPtrMoxCurve& iCurves, MoxListPtrMoxCurve& oLoopCurves,
                                   MoxRawCollint& oOrientations, MoxBoolean& oClosed) {
  oLoopCurves.RemoveAll();
  oOrientations.RemoveAll();
  oClosed = FALSE;
  if (iCurves.Size() == 0) return FALSE;
  MoxRef<MoxCldCurveLoop> loop(new MoxCldCurveLoop);
  loop->SetTolerance(_Tolerance);
  MoxListPtrMoxCurve waiting;
  waiting.Append(iCurves);
  bool accepted = true;
  // A curve refused now may fit once the loop has grown, hence the repeated passes. Another pass
  // follows only if this one took a curve, so the loop ends.
  while (accepted && waiting.Size() > 0) {
    accepted = false;
    for (int i = 1; i <= waiting.Size();) {
      if (loop->AddCurve(waiting[i])) {
        // The next curve moves into position i, so i stays put.
        waiting.RemovePosition(i);
        accepted = true;
      } else {
        ++i;
      }
    }
  }
  loop->GetCurves(oLoopCurves, oOrientations);
  oClosed = loop->IsClosedLoop();
  return TRUE;
}

void MoxCldCurveSorter::RemoveDangling(const MoxListPtrMoxCurve& iCurves, MoxListPtrMoxCurve& oRemaining,
                                       MoxListPtrMoxCurve& ioRest) const {
  const int numCurves = iCurves.Size();
  MoxMathSetOfPoints ioEndPointsSet;
  EvaluateEndPoints(iCurves, ioEndPointsSet);
  MOX_ASSERT_MSG(2 * numCurves == ioEndPointsSet.GetNumberOfPoints(), "2*numCurves == ioEndPointsSet.GetNumberOfPoints()");
  // A mark is 0 for a curve still in play, 1 while it is tested and 2 once set aside. A mark of 2
  // counts at once for the curves tested later in the same pass. With an open chain a-b-c listed
  // as b, a, c, the first pass keeps b and removes a and c, the second removes b, and the third
  // finds nothing.
  MoxRawCollint marks;
  marks.Size(numCurves, 0);
  bool removedAny = true;
  while (removedAny) {
    removedAny = false;
    oRemaining.RemoveAll();
    for (int i = 1; i <= numCurves; ++i) {
      if (marks[i] == 2) continue;
      marks[i] = 1;
      if (IsDanglingCurve(i, ioEndPointsSet, marks)) {
        marks[i] = 2;
        ioRest.Append(iCurves[i]);
        removedAny = true;
      } else {
        marks[i] = 0;
        oRemaining.Append(iCurves[i]);
      }
    }
  }
}

MoxBoolean MoxCldCurveSorter::IsDanglingCurve(int iCrvInd, const MoxMathSetOfPoints& iEndPoints,
                                              const MoxRawCollint& iMarks) const {
  const MoxMathPoint* aCurveEndPoints = iEndPoints.GetPointArray();
  const int numCurves = iMarks.Size();
  MOX_ASSERT(aCurveEndPoints);
  MOX_ASSERT(iCrvInd > 0 && iCrvInd <= numCurves);
  // A closed curve standing alone is dangling, because its two ends are not compared with each
  // other.
  bool joined[2] = {false, false};
  for (int end = 0; end < 2; ++end) {
    const MoxMathPoint& point = aCurveEndPoints[2 * (iCrvInd - 1) + end];
    for (int other = 1; other <= numCurves && !joined[end]; ++other) {
      if (other == iCrvInd || iMarks[other] != 0) continue;
      joined[end] = point.SquareDistanceTo(aCurveEndPoints[2 * (other - 1)]) < _SquareTolerance ||
                    point.SquareDistanceTo(aCurveEndPoints[2 * (other - 1) + 1]) < _SquareTolerance;
    }
  }
  return joined[0] && joined[1] ? FALSE : TRUE;
}

void MoxCldCurveSorter::CleanSortedCurve(MoxListPtrMoxCurve& ioLoopCurves, MoxRawCollint& ioLoopCurveOrientation,
                                         MoxListPtrMoxCurve& ioRest) const {
  const int size = ioLoopCurves.Size();
  MOX_ASSERT(size > 0 && size == ioLoopCurveOrientation.Size());
  // Only leading curves are removed, so this exit point holds throughout. For t, a, b, c where c
  // ends at the start of a, t is moved out and a, b, c are left. The last curve is not removed, so
  // position 1 stays filled.
  const MoxMathPoint end = ExitPoint(ioLoopCurves, ioLoopCurveOrientation, size);
  for (int k = 1; k < size; ++k) {
    if (EntryPoint(ioLoopCurves, ioLoopCurveOrientation, 1).SquareDistanceTo(end) < _SquareTolerance) return;
    ioRest.Append(ioLoopCurves[1]);
    ioLoopCurves.RemovePosition(1);
    ioLoopCurveOrientation.RemovePosition(1);
  }
}
