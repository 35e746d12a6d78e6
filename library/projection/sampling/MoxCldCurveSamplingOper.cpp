/*
 * Turns a curve into a list of points and a parallel array of curve parameters, one per point. Run
 * drops the previous samples, picks a route by the kind of curve, and falls back to the two curve
 * ends when the length is not positive or the route fails, so it answers TRUE for a non-null
 * curve. Each route fills _SmpPoints itself and hands its parameters to StoreParams. StoreParams
 * overwrites the array pointer without freeing an older array, so DropSamples has to come first.
 */
#include "MoxCldCurveSamplingOper.h"

#include <algorithm>
#include <new>
#include <vector>

#include "MoxCldModule.h"
#include "MoxCldTolerances.h"
#include "MoxCurve.h"
#include "MoxCurveTessellator.h"
#include "MoxEdgeCurve.h"
#include "MoxFatalError.h"
#include "MoxMassProperties1D.h"
#include "MoxMathConstants.h"
#include "MoxNurbsCurve.h"
#include "MoxTolerance.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldCurveSamplingOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
// The geometry queries take a non-const geometry; they only read it.
MoxGeometry* Geometry(const MoxCurve* iCurve) { return const_cast<MoxCurve*>(iCurve); }

// The NURBS curve whose control polygon is the curve: the reference of an
// edge curve of degree 1; null for any other curve.
const MoxNurbsCurve* PolylineReference(const MoxCurve* iCurve) {
  const MoxEdgeCurve* edge = dynamic_cast<const MoxEdgeCurve*>(iCurve);
  // An edge of degree 1 without a reference curve also gives null and so goes to the tessellator.
  return edge && edge->GetDegree() == 1 ? edge->GetReferenceCurve() : nullptr;
}
}  // namespace

MoxCldCurveSamplingOper::~MoxCldCurveSamplingOper() { DropSamples(); }

// Every run on a curve starts from nothing: the two-end fallback requires
// that no parameters are left over, whatever the curve's length.
MoxBoolean MoxCldCurveSamplingOper::Run(const MoxCurve* iCurve, double iStep, double iSag) {
  if (!iCurve) return FALSE;
  DropSamples();
  const double tol0 = MoxCldTolerances::TolG0(Geometry(iCurve));
  const double length = MoxMassProperties1D(iCurve).GetLength();
  if (length > 0.0) {
    MoxBoolean sampled = FALSE;
    // A step below TolG0 is replaced by a tenth of the length: with length 50 and step 0 the spans
    // are cut at 5. The densifier divides by this step.
    if (const MoxNurbsCurve* nurbs = PolylineReference(iCurve))
      sampled = SampleControlPoints(iCurve, nurbs, length, tol0 > iStep ? 0.1 * length : iStep);
    else
      sampled = SampleTessellator(iCurve, length, iStep, iSag);
    if (sampled) return TRUE;
    DropSamples();
  }
  return SampleCurveEnds(iCurve);
}

void MoxCldCurveSamplingOper::GetSampleParams(int& oCount, MoxCrvParam*& oParams) const {
  MOX_ASSERT(oParams == NULL);
  MOX_ASSERT(_aSmpParams);
  oCount = 0;
  oParams = new (std::nothrow) MoxCrvParam[static_cast<size_t>(_NbSmpParams)];
  if (!oParams) return;
  std::copy(_aSmpParams, _aSmpParams + _NbSmpParams, oParams);
  oCount = _NbSmpParams;
}

void MoxCldCurveSamplingOper::DropSamples() {
  _SmpPoints.RemoveAll();
  delete[] _aSmpParams;
  _aSmpParams = nullptr;
  _NbSmpParams = 0;
}

// Parameters are carried as the x of a point set so that the densifier
// handles points and parameters alike.
void MoxCldCurveSamplingOper::SampleControlPoints(const MoxCurve* iCurve, const MoxNurbsCurve* iNurbs, double iLength,
                                                  MoxMathSetOfPoints& oPoints, MoxMathSetOfPoints& oParams) {
  double low = 0.0, high = 0.0;
  iCurve->GetParamRange(low, high);
  double chord = 0.0;
  for (int i = 0; i < iNurbs->GetNumberOfControlPoints(); ++i) {
    const MoxMathPoint& point = iNurbs->GetControlPoint(i);
    if (i > 0) chord += point.DistanceTo(iNurbs->GetControlPoint(i - 1));
    // The summed chords can exceed the measured length by rounding; the cap keeps the parameter
    // within the curve's limits. For points (0,0,0), (3,0,0), (3,1,0), length 4 and limits 0 to 2,
    // the ratios are 0, 0.75 and 1 and the parameters 0, 1.5 and 2.
    const double ratio = i == 0 ? 0.0 : std::min(1.0, chord / iLength);
    oPoints.Append(point);
    oParams.Append(MoxMathPoint(low + ratio * (high - low), 0.0, 0.0));
  }
}

MoxBoolean MoxCldCurveSamplingOper::SampleControlPoints(const MoxCurve* iCurve, const MoxNurbsCurve* iNurbs,
                                                        double iLength, double iStep) {
  MoxMathSetOfPoints corners, cornerParams;
  SampleControlPoints(iCurve, iNurbs, iLength, corners, cornerParams);
  const int n = corners.GetNumberOfPoints();
  if (n < 1) return FALSE;
  std::vector<double> params;
  for (int i = 0; i + 1 < n; ++i) {
    const MoxMathPoint &a = corners[i], &b = corners[i + 1];
    const double pa = cornerParams[i].GetX(), pb = cornerParams[i + 1].GetX();
    // A span adds its start and its inner points only; its end is the start of the next span, and
    // the last corner is added after the loop.
    _SmpPoints.Append(a);
    params.push_back(pa);
    const double d = a.DistanceTo(b);
    if (!(d > iStep)) continue;
    // The cast drops the fraction, so a span of 10 with step 4 gives 3.5 and then 3 pieces of
    // about 3.33. An exact multiple gets one piece more: 8 with step 4 also gives 3. The cap
    // avoids converting a value too large for int.
    const double pieces = d / iStep + 1.0;
    const int k = pieces < 1e7 ? static_cast<int>(pieces) : 10000000;
    for (int m = 1; m < k; ++m) {
      const double w = static_cast<double>(m) / k;
      _SmpPoints.Append(a + (b - a) * w);
      params.push_back(pa + w * (pb - pa));
    }
  }
  _SmpPoints.Append(corners[n - 1]);
  params.push_back(cornerParams[n - 1].GetX());
  StoreParams(static_cast<int>(params.size()), params.data());
  return TRUE;
}

MoxBoolean MoxCldCurveSamplingOper::SampleTessellator(const MoxCurve* iCurve, double iLength, double iStep,
                                                      double iSag) {
  const double tol0 = MoxCldTolerances::TolG0(Geometry(iCurve));
  const double limit = MoxCldTolerances::GetTolerance(Geometry(iCurve)).GetLengthThreshold();
  double step = iStep, sag = iSag;
  // The sag is settled after the step because its substitute uses the new step: length 100 with
  // step and sag both 0 gives step 10 and sag 2, if the threshold is above 0 and TolG0 below 2.
  if (limit > step) step = std::max(tol0, 0.1 * iLength);
  if (limit > sag) sag = std::max(tol0, 0.2 * step);
  MoxCurveTessellator tessellator(iCurve, iCurve->GetLimits(), sag, MoxPI / 4.0, step);
  const int count = tessellator.Run();
  if (count < 1) return FALSE;
  MOX_ASSERT(!_aSmpParams);
  tessellator.GetPoints(_SmpPoints);
  std::vector<double> params(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) params[i] = tessellator.GetParam(i).GetParam();
  StoreParams(count, params.data());
  return TRUE;
}

MoxBoolean MoxCldCurveSamplingOper::SampleCurveEnds(const MoxCurve* ipCurve) {
  MOX_ASSERT(ipCurve);
  MOX_ASSERT(!_aSmpParams);
  double low = 0.0, high = 0.0;
  ipCurve->GetParamRange(low, high);
  _SmpPoints.RemoveAll();
  _SmpPoints.Append(ipCurve->Evaluate(low));
  _SmpPoints.Append(ipCurve->Evaluate(high));
  const double params[2] = {low, high};
  StoreParams(2, params);
  return TRUE;
}

// Copies iParams, so callers may pass a local buffer. A failed allocation is fatal here, unlike in
// GetSampleParams.
void MoxCldCurveSamplingOper::StoreParams(int iCount, const double* iParams) {
  _aSmpParams = new (std::nothrow) MoxCrvParam[static_cast<size_t>(iCount)];
  MOX_ASSERT(_aSmpParams);
  for (int i = 0; i < iCount; ++i) _aSmpParams[i].SetParam(iParams[i]);
  _NbSmpParams = iCount;
}
