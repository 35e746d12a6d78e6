/*
 * Evaluates in two stages: EvaluateParam interpolates a (u, v) pair between stored points, and
 * Evaluate hands that pair to the surface. The surface is referenced from construction to
 * destruction, so it stays alive as long as the curve.
 */
#include "MoxPCurve.h"

#include <algorithm>

#include "MoxFatalError.h"
#include "MoxNurbsSurface.h"

MOX_IMPLEMENT_CLASS(MoxPCurve, 1, "MoxCurve", "MoxCldPlatform")

MoxPCurve::MoxPCurve(MoxGeoFactory* iFactory, MoxNurbsSurface* iSurface, const std::vector<MoxSurParam>& iPoints,
                     const std::vector<double>& iParams)
    : MoxCurve(iFactory), _surface(iSurface), _points(iPoints), _params(iParams) {
  MOX_ASSERT(iSurface && iPoints.size() >= 2 && iPoints.size() == iParams.size());
  for (size_t i = 1; i < iParams.size(); ++i) MOX_ASSERT(iParams[i] > iParams[i - 1]);
  _surface->AddRef();
}

MoxPCurve::~MoxPCurve() { _surface->Release(); }

void MoxPCurve::GetParamRange(double& oLow, double& oHigh) const {
  oLow = _params.front();
  oHigh = _params.back();
}

MoxSurParam MoxPCurve::EvaluateParam(double iParam) const {
  // The negated test also sends NaN to the first point.
  if (!(iParam > _params.front())) return _points.front();
  if (iParam >= _params.back()) return _points.back();
  // upper_bound finds the first parameter above iParam, so the entry before it starts the span.
  // With parameters 0, 2, 5 the value 2 gives i = 1 and w = 0. The two returns above ensure that
  // entry i + 1 exists.
  const size_t i = static_cast<size_t>(std::upper_bound(_params.begin(), _params.end(), iParam) - _params.begin()) - 1;
  const double w = (iParam - _params[i]) / (_params[i + 1] - _params[i]);
  return MoxSurParam(_points[i].GetU() + w * (_points[i + 1].GetU() - _points[i].GetU()),
                     _points[i].GetV() + w * (_points[i + 1].GetV() - _points[i].GetV()));
}

MoxMathPoint MoxPCurve::Evaluate(double iParam) const {
  const MoxSurParam uv = EvaluateParam(iParam);
  return _surface->Evaluate(uv.GetU(), uv.GetV());
}
