#include "MoxNurbsCurve.h"

#include <cmath>

MOX_IMPLEMENT_CLASS(MoxNurbsCurve, 1, "MoxCurve", "MoxCldPlatform")

MoxNurbsCurve::MoxNurbsCurve(MoxGeoFactory* iFactory, int iNbPoints, const MoxMathPoint* iPoints)
    : MoxCurve(iFactory) {
  MOX_ASSERT(iNbPoints >= 1 && iPoints);
  _points.assign(iPoints, iPoints + iNbPoints);
}

MoxNurbsCurve::MoxNurbsCurve(MoxGeoFactory* iFactory, const MoxMathSetOfPoints& iPoints)
    : MoxNurbsCurve(iFactory, iPoints.GetNumberOfPoints(), iPoints.GetPointArray()) {}

void MoxNurbsCurve::GetParamRange(double& oLow, double& oHigh) const {
  oLow = 0.0;
  oHigh = static_cast<double>(_points.size() - 1);
}

MoxMathPoint MoxNurbsCurve::Evaluate(double iParam) const {
  const int last = GetNumberOfControlPoints() - 1;
  if (!(iParam > 0.0) || last == 0) return _points.front();  // NaN goes to the start too
  if (iParam >= last) return _points.back();
  const int i = static_cast<int>(std::floor(iParam));
  const double w = iParam - i;
  return _points[i] + (_points[i + 1] - _points[i]) * w;
}
