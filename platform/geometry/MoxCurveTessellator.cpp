/*
 * Turns a curve into a point list with matching parameters. Run takes a fine polyline of the
 * curve, keeps it whole for a polyline NURBS curve or thins it with Simplify, then lets CutByStep
 * split long pieces. The getters read what the last Run stored, so Run must come first.
 */
#include "MoxCurveTessellator.h"

#include <cmath>

#include "MoxCurve.h"
#include "MoxCurvePolyline.h"
#include "MoxFatalError.h"
#include "MoxGeoFactory.h"
#include "MoxMathSetOfPoints.h"
#include "MoxMathVector.h"
#include "MoxNurbsCurve.h"

namespace {
// A segment of no length gives the distance to iA, which matters when a chord closes on its own
// start.
double DistanceToSegment(const MoxMathPoint& iP, const MoxMathPoint& iA, const MoxMathPoint& iB) {
  const MoxMathVector ab = iB - iA;
  const double len2 = ab.Dot(ab);
  double t = len2 > 0.0 ? (iP - iA).Dot(ab) / len2 : 0.0;
  t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  return iP.DistanceTo(iA + ab * t);
}

double AngleBetween(const MoxMathVector& iU, const MoxMathVector& iV) {
  const double nu = iU.Norm(), nv = iV.Norm();
  if (nu == 0.0 || nv == 0.0) return 0.0;
  double c = iU.Dot(iV) / (nu * nv);
  // Rounding can push the cosine just past 1, where acos would give NaN.
  c = c > 1.0 ? 1.0 : (c < -1.0 ? -1.0 : c);
  return std::acos(c);
}
}  // namespace

// The curve is held as a plain pointer without a reference, so it must outlive every Run.
MoxCurveTessellator::MoxCurveTessellator(const MoxCurve* iCurve, const MoxCrvLimits& iLimits, double iSag,
                                         double iAngle, double iStep)
    : _curve(iCurve), _limits(iLimits), _sag(iSag), _angle(iAngle), _step(iStep) {
  if (!(_sag > 0.0) && _curve) {
    const MoxGeoFactory* factory = _curve->GetFactory();
    _sag = factory ? factory->GetTolerance().GetResolution() : MoxGetDefaultTolerance().GetResolution();
  }
}

int MoxCurveTessellator::Run() {
  _points.clear();
  _params.clear();
  if (!_curve) return 0;
  const MoxCurvePolyline fine(*_curve, _limits);
  const MoxNurbsCurve* nurbs = dynamic_cast<const MoxNurbsCurve*>(_curve);
  if (nurbs && nurbs->IsPolyline()) {
    _points = fine.points;
    _params = fine.params;
  } else {
    Simplify(fine.points, fine.params);
  }
  // CutByStep leaves this pair alone, since a piece of no length counts as one.
  if (_points.size() == 1) {  // a range of one parameter: its point twice
    _points.push_back(_points.front());
    _params.push_back(_params.front());
  }
  CutByStep();
  return GetNumberOfPoints();
}

// The reference points into _points, so the next Run invalidates it.
const MoxMathPoint& MoxCurveTessellator::GetPoint(int i) const {
  MOX_ASSERT(i >= 0 && i < GetNumberOfPoints());
  return _points[i];
}

MoxCrvParam MoxCurveTessellator::GetParam(int i) const {
  MOX_ASSERT(i >= 0 && i < GetNumberOfPoints());
  return MoxCrvParam(_params[i]);
}

void MoxCurveTessellator::GetPoints(MoxMathSetOfPoints& oPoints) const {
  oPoints = MoxMathSetOfPoints(GetNumberOfPoints(), _points.data());
}

// Greedy: each chord reaches as far along the fine polyline as the sag and
// the angle allow.
void MoxCurveTessellator::Simplify(const std::vector<MoxMathPoint>& iPoints, const std::vector<double>& iParams) {
  size_t from = 0;
  _points.push_back(iPoints[0]);
  _params.push_back(iParams[0]);
  while (from + 1 < iPoints.size()) {
    // The next fine point is accepted untested, so every pass advances and the loop ends even when
    // no longer chord fits.
    size_t to = from + 1;
    while (to + 1 < iPoints.size() && ChordFits(iPoints, from, to + 1)) ++to;
    _points.push_back(iPoints[to]);
    _params.push_back(iParams[to]);
    from = to;
  }
}

// Tests the skipped points against the sag, then the direction of each fine piece against the
// chord. An angle of zero or less switches the second test off.
bool MoxCurveTessellator::ChordFits(const std::vector<MoxMathPoint>& iPoints, size_t iFrom, size_t iTo) const {
  const MoxMathVector chord = iPoints[iTo] - iPoints[iFrom];
  for (size_t k = iFrom + 1; k < iTo; ++k)
    if (DistanceToSegment(iPoints[k], iPoints[iFrom], iPoints[iTo]) > _sag) return false;
  for (size_t k = iFrom; k < iTo; ++k)
    if (_angle > 0.0 && AngleBetween(iPoints[k + 1] - iPoints[k], chord) > _angle) return false;
  return true;
}

// Straight pieces cut evenly, so that the parameters stay increasing.
void MoxCurveTessellator::CutByStep() {
  if (!(_step > 0.0)) return;
  std::vector<MoxMathPoint> points{_points.front()};
  std::vector<double> params{_params.front()};
  for (size_t i = 1; i < _points.size(); ++i) {
    const double length = _points[i].DistanceTo(_points[i - 1]);
    const double pieces = std::ceil(length / _step);
    // A length of 2.5 with step 1 gives 3 pieces, with new points at 1/3 and 2/3. The cap keeps
    // the cast within int range.
    const int count = pieces > 1.0 ? (pieces < 1e7 ? static_cast<int>(pieces) : 10000000) : 1;
    for (int k = 1; k < count; ++k) {
      const double w = static_cast<double>(k) / count;
      points.push_back(_points[i - 1] + (_points[i] - _points[i - 1]) * w);
      params.push_back(_params[i - 1] + (_params[i] - _params[i - 1]) * w);
    }
    // The original end point is copied rather than interpolated, so corners survive exactly.
    points.push_back(_points[i]);
    params.push_back(_params[i]);
  }
  _points.swap(points);
  _params.swap(params);
}
