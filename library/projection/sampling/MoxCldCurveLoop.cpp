/*
 * Chains curves by comparing their end points with the two free ends of the loop. Curves and
 * orientations sit in two parallel lists, so each insertion or removal must hit the same position
 * in both. The free ends are not stored but read from the first and last entries, so they follow
 * every change.
 */
#include "MoxCldCurveLoop.h"

#include "MoxCldModule.h"
#include "MoxCurve.h"
#include "MoxMathPoint.h"
#include "MoxTolerance.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldCurveLoop, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

MoxCldCurveLoop::MoxCldCurveLoop() : _Tolerance(MoxGetDefaultTolerance().GetG0Value()) {}

MoxBoolean MoxCldCurveLoop::AddCurve(MoxCurve* iCurve) {
  if (!iCurve) return FALSE;
  if (_Curves.Size() == 0) {
    _Curves.Append(iCurve);
    _Orientations.Append(1);
    return TRUE;
  }
  // A single curve whose own ends meet already closes the loop, so nothing can be added after it.
  if (IsClosedLoop()) return FALSE;
  MoxMathPoint start, end;
  GetLoopStartPt(start);
  GetLoopEndPt(end);
  const MoxMathPoint a = iCurve->GetStartPoint(), b = iCurve->GetEndPoint();
  // The first match wins, even if the curve touches both ends. If the loop runs from (0,0,0) to
  // (1,0,0), a second curve with the same ends goes first with -1; the loop then starts at (1,0,0)
  // and is closed.
  if (IsNear(a, start)) {
    _Curves.InsertAt(1, iCurve);
    _Orientations.InsertAt(1, -1);
  } else if (IsNear(a, end)) {
    _Curves.Append(iCurve);
    _Orientations.Append(1);
  } else if (IsNear(b, start)) {
    _Curves.InsertAt(1, iCurve);
    _Orientations.InsertAt(1, 1);
  } else if (IsNear(b, end)) {
    _Curves.Append(iCurve);
    _Orientations.Append(-1);
  } else {
    return FALSE;
  }
  return TRUE;
}

MoxBoolean MoxCldCurveLoop::RemoveCurve(MoxCurve* iCurve) {
  const int n = _Curves.Size();
  if (!iCurve || n == 0) return FALSE;
  // If the same curve stands at both ends, the first entry is the one removed.
  const int position = _Curves[1] == iCurve ? 1 : (_Curves[n] == iCurve ? n : 0);
  if (position == 0) return FALSE;
  _Curves.RemovePosition(position);
  _Orientations.RemovePosition(position);
  return TRUE;
}

MoxBoolean MoxCldCurveLoop::GetCurves(MoxListPtrMoxCurve& oCurves, MoxRawCollint& oOrientations) const {
  oCurves.RemoveAll();
  oOrientations.RemoveAll();
  if (_Curves.Size() == 0) return FALSE;
  oCurves.Append(_Curves);
  oOrientations.Append(_Orientations);
  return TRUE;
}

MoxBoolean MoxCldCurveLoop::GetLoopStartPt(MoxMathPoint& oPoint) const {
  if (_Curves.Size() == 0) return FALSE;
  oPoint = _Orientations[1] == 1 ? _Curves[1]->GetStartPoint() : _Curves[1]->GetEndPoint();
  return TRUE;
}

MoxBoolean MoxCldCurveLoop::GetLoopEndPt(MoxMathPoint& oPoint) const {
  const int n = _Curves.Size();
  if (n == 0) return FALSE;
  oPoint = _Orientations[n] == 1 ? _Curves[n]->GetEndPoint() : _Curves[n]->GetStartPoint();
  return TRUE;
}

MoxBoolean MoxCldCurveLoop::IsClosedLoop() const {
  MoxMathPoint start, end;
  if (!GetLoopStartPt(start) || !GetLoopEndPt(end)) return FALSE;
  return IsNear(start, end);
}

void MoxCldCurveLoop::Clear() {
  _Curves.RemoveAll();
  _Orientations.RemoveAll();
}

MoxBoolean MoxCldCurveLoop::IsNear(const MoxMathPoint& iA, const MoxMathPoint& iB) const {
  // The limit is inclusive, so a tolerance of 0 still joins ends that coincide exactly.
  return iA.DistanceTo(iB) <= _Tolerance ? TRUE : FALSE;
}
