/*
 * Evaluates a curve held in one of two forms, told apart by whether _knots is set. The point
 * constructors leave it null, and Evaluate then interpolates between two stored points. The knot
 * constructor fills it together with the expanded knots, and Evaluate passes the work to
 * EvaluateByBasis. Points and weights are copied, so the caller's arrays may go once a constructor
 * returns.
 */
#include "MoxNurbsCurve.h"

#include <algorithm>
#include <cmath>

#include "MoxBSplineBasis.h"

MOX_IMPLEMENT_CLASS(MoxNurbsCurve, 1, "MoxCurve", "MoxCldPlatform")

MoxNurbsCurve::MoxNurbsCurve(MoxGeoFactory* iFactory, int iNbPoints, const MoxMathPoint* iPoints)
    : MoxCurve(iFactory) {
  MOX_ASSERT(iNbPoints >= 1 && iPoints);
  _points.assign(iPoints, iPoints + iNbPoints);
}

MoxNurbsCurve::MoxNurbsCurve(MoxGeoFactory* iFactory, const MoxMathSetOfPoints& iPoints)
    : MoxNurbsCurve(iFactory, iPoints.GetNumberOfPoints(), iPoints.GetPointArray()) {}

MoxNurbsCurve::MoxNurbsCurve(MoxGeoFactory* iFactory, const MoxKnotVector& iKnots, const MoxMathPoint* iPoints,
                             const double* iWeights)
    : MoxCurve(iFactory), _knots(new MoxKnotVector(iKnots)), _allKnots(MoxExpandKnots(iKnots)) {
  MOX_ASSERT(iKnots.IsValid() && iPoints);
  const int n = iKnots.GetNumberOfControlPoints();
  _points.assign(iPoints, iPoints + n);
  if (iWeights) _weights.assign(iWeights, iWeights + n);
  for (double w : _weights) MOX_ASSERT(w > 0.0);
}

void MoxNurbsCurve::GetParamRange(double& oLow, double& oHigh) const {
  if (_knots) {
    oLow = _allKnots.front();
    oHigh = _allKnots.back();
    return;
  }
  oLow = 0.0;
  oHigh = static_cast<double>(_points.size() - 1);
}

MoxMathPoint MoxNurbsCurve::Evaluate(double iParam) const {
  if (_knots) return EvaluateByBasis(iParam);
  const int last = GetNumberOfControlPoints() - 1;
  if (!(iParam > 0.0) || last == 0) return _points.front();  // NaN goes to the start too
  // Returning here keeps i + 1 inside the array below. With four points, 2.25 gives i = 2 and w =
  // 0.25, a quarter of the way from point 2 to point 3.
  if (iParam >= last) return _points.back();
  const int i = static_cast<int>(std::floor(iParam));
  const double w = iParam - i;
  return _points[i] + (_points[i + 1] - _points[i]) * w;
}

// The homogeneous sum over the span's basis functions, divided by its
// weight; parameters clamped to the range (NaN to its start).
MoxMathPoint MoxNurbsCurve::EvaluateByBasis(double iParam) const {
  const int degree = _knots->GetDegree(), count = GetNumberOfControlPoints();
  const double t = iParam > _allKnots.front() ? std::min(iParam, _allKnots.back()) : _allKnots.front();
  const int span = MoxFindKnotSpan(_allKnots, degree, count, t);
  std::vector<double> basis(degree + 1);
  MoxBSplineBasis(_allKnots, span, degree, t, basis.data(), nullptr);
  double sum[3] = {0, 0, 0}, weight = 0;
  for (int i = 0; i <= degree; ++i) {
    // Only degree + 1 basis functions can be nonzero on a span, and they belong to control points
    // span - degree to span: degree 2 and span 4 use points 2, 3 and 4.
    const int index = span - degree + i;
    const double b = basis[i] * (_weights.empty() ? 1.0 : _weights[index]);
    sum[0] += b * _points[index].GetX();
    sum[1] += b * _points[index].GetY();
    sum[2] += b * _points[index].GetZ();
    weight += b;
  }
  // The basis functions are non-negative and sum to one, and the weights are positive, so the
  // divisor is positive.
  return MoxMathPoint(sum[0] / weight, sum[1] / weight, sum[2] / weight);
}
