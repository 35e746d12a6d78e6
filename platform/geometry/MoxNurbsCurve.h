#pragma once
// A NURBS curve. Built from points alone it is the non-rational polyline of
// degree 1 through its control points P0 .. Pn-1, with the distinct knots
// 0, 1, ..., n-1 (multiplicity 2 at both ends, 1 inside): its parameter
// range is [0, n-1] and control point i lies at parameter i, so the curve
// passes through every point in order. A single control point makes a point
// curve of range [0, 0]. Built from a knot vector it is a curve of any
// degree, rational with weights (a circle as a rational quadratic),
// evaluated by its basis functions over the knots' range.

#include <memory>
#include <vector>

#include "MoxCurve.h"
#include "MoxKnotVector.h"
#include "MoxMathSetOfPoints.h"

class MoxNurbsCurve : public MoxCurve {
  MOX_DECLARE_CLASS(MoxNurbsCurve)
 public:
  // One reference for the caller; iNbPoints >= 1 points are copied.
  MoxNurbsCurve(MoxGeoFactory* iFactory, int iNbPoints, const MoxMathPoint* iPoints);
  MoxNurbsCurve(MoxGeoFactory* iFactory, const MoxMathSetOfPoints& iPoints);
  // A curve on iKnots (valid, clamped) through its
  // iKnots.GetNumberOfControlPoints() points, rational with the positive
  // iWeights when given (fatal otherwise). One reference for the caller.
  MoxNurbsCurve(MoxGeoFactory* iFactory, const MoxKnotVector& iKnots, const MoxMathPoint* iPoints,
                const double* iWeights);

  void GetParamRange(double& oLow, double& oHigh) const override;
  // A polyline: linear between the two control points around iParam, O(1).
  // Otherwise the basis functions of the knot span, O(p^2 + log n).
  MoxMathPoint Evaluate(double iParam) const override;
  using MoxCurve::Evaluate;

  int GetDegree() const { return _knots ? _knots->GetDegree() : 1; }
  MoxBoolean IsRational() const { return _weights.empty() ? FALSE : TRUE; }
  // Built from points: the polyline whose corners lie at integer parameters.
  MoxBoolean IsPolyline() const { return _knots ? FALSE : TRUE; }
  int GetNumberOfControlPoints() const { return static_cast<int>(_points.size()); }
  // Control point i, 0-based.
  const MoxMathPoint& GetControlPoint(int i) const {
    MOX_ASSERT(i >= 0 && i < GetNumberOfControlPoints());
    return _points[i];
  }
  // The distinct knots: for a polyline, knot i (0-based) is i, n of them.
  int GetNumberOfKnots() const { return _knots ? _knots->GetNumberOfKnots() : GetNumberOfControlPoints(); }
  double GetKnot(int i) const {
    MOX_ASSERT(i >= 0 && i < GetNumberOfKnots());
    return _knots ? _knots->GetKnot(i) : static_cast<double>(i);
  }
  // A polyline's: 2 at both ends, 1 inside (a single knot has multiplicity 2).
  int GetKnotMultiplicity(int i) const {
    MOX_ASSERT(i >= 0 && i < GetNumberOfKnots());
    if (_knots) return _knots->GetMultiplicity(i);
    return i == 0 || i == GetNumberOfKnots() - 1 ? 2 : 1;
  }

 protected:
  ~MoxNurbsCurve() override = default;

 private:
  MoxMathPoint EvaluateByBasis(double iParam) const;

  std::vector<MoxMathPoint> _points;
  // Only for a curve built from a knot vector.
  std::unique_ptr<MoxKnotVector> _knots;
  std::vector<double> _allKnots;  // multiplicities expanded
  std::vector<double> _weights;   // empty: non-rational
};
