/*
 * Finds the nearest segment of a polyline to a point by trying them all. SetPolyLine copies the
 * points and measures the segments once; Run clamps the projection onto each segment and keeps the
 * smallest squared distance, and GetResult hands out what it stored.
 */
#include "MoxPoint2PolyLineDistanceOper.h"

#include <limits>

#include "MoxCldModule.h"
#include "MoxFatalError.h"
#include "MoxMathConstants.h"
#include "MoxMathSetOfPoints.h"

MOX_IMPLEMENT_CLASS(MoxPoint2PolyLineDistanceOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

void MoxPoint2PolyLineDistanceOper::SetPolyLine(const MoxMathSetOfPoints& iPoints) {
  const int n = iPoints.GetNumberOfPoints();
  _points.assign(static_cast<size_t>(n), MoxMathPoint());
  for (int i = 0; i < n; ++i) _points[i] = iPoints.GetPoint(i);
  _lengths.assign(n > 1 ? static_cast<size_t>(n - 1) : 0, 0.0);
  _inverseLengths.assign(_lengths.size(), 0.0);
  for (size_t k = 0; k < _lengths.size(); ++k) {
    _lengths[k] = _points[k].DistanceTo(_points[k + 1]);
    _inverseLengths[k] = _lengths[k] > 0.0 ? 1.0 / _lengths[k] : std::numeric_limits<double>::infinity();
  }
}

double MoxPoint2PolyLineDistanceOper::SegmentDistance2(const MoxMathPoint& iPoint, const MoxMathPoint& iA,
                                                       const MoxMathPoint& iB, double iLength, double& oParameter) {
  const MoxMathVector ab = iB - iA;
  const double p = (iPoint - iA).Dot(ab);
  // Also catches a zero-length segment, where p is 0, before the division by the length below.
  if (p <= 0.0) {
    oParameter = 0.0;
    return iPoint.SquareDistanceTo(iA);
  }
  if (p / iLength > iLength) {
    oParameter = 1.0;
    return iPoint.SquareDistanceTo(iB);
  }
  // From A (0, 0, 0) to B (4, 0, 0), X (3, 2, 0) gives p = 12 and t = 12 / 16 = 0.75; the foot is
  // (3, 0, 0) and the squared distance 4.
  oParameter = p / (iLength * iLength);
  return iPoint.SquareDistanceTo(iA + ab * oParameter);
}

double MoxPoint2PolyLineDistanceOper::ProjPtOnLine(const MoxMathPoint& iPoint, int iSegment,
                                                   double& oParameter) const {
  // Segment k lies between _points[k - 1] and _points[k].
  MOX_ASSERT(iSegment >= 1 && iSegment <= static_cast<int>(_lengths.size()));
  return SegmentDistance2(iPoint, _points[iSegment - 1], _points[iSegment], _lengths[iSegment - 1], oParameter);
}

MoxBoolean MoxPoint2PolyLineDistanceOper::Run(const MoxMathPoint& iPoint) {
  if (_points.size() < 2) return FALSE;
  double best = MoxdoubleMax;
  _segment = 0;
  _parameter = 0.0;
  for (int k = 1; k <= static_cast<int>(_lengths.size()); ++k) {
    double t = 0.0;
    const double d2 = ProjPtOnLine(iPoint, k, t);
    if (d2 < best) {
      best = d2;
      _segment = k;
      _parameter = t;
    }
  }
  _squareDistance = best;
  return TRUE;
}

void MoxPoint2PolyLineDistanceOper::GetResult(double& oSquareDistance, int& oSegment, double& oParameter) const {
  // Before a successful Run these are segment 0 with zero distance and parameter, not an answer.
  oSquareDistance = _squareDistance;
  oSegment = _segment;
  oParameter = _parameter;
}
