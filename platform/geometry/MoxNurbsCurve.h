#pragma once
// A non-rational NURBS curve of degree 1: the polyline through its control
// points P0 .. Pn-1, with the distinct knots 0, 1, ..., n-1 (multiplicity 2
// at both ends, 1 inside). Its parameter range is [0, n-1] and control
// point i lies at parameter i, so the curve passes through every point in
// order. A single control point makes a point curve of range [0, 0].

#include <vector>

#include "MoxCurve.h"
#include "MoxMathSetOfPoints.h"

class MoxNurbsCurve : public MoxCurve {
  MOX_DECLARE_CLASS(MoxNurbsCurve)
 public:
  // One reference for the caller; iNbPoints >= 1 points are copied.
  MoxNurbsCurve(MoxGeoFactory* iFactory, int iNbPoints, const MoxMathPoint* iPoints);
  MoxNurbsCurve(MoxGeoFactory* iFactory, const MoxMathSetOfPoints& iPoints);

  void GetParamRange(double& oLow, double& oHigh) const override;
  // Linear between the two control points around iParam. O(1).
  MoxMathPoint Evaluate(double iParam) const override;
  using MoxCurve::Evaluate;

  int GetDegree() const { return 1; }
  MoxBoolean IsRational() const { return FALSE; }
  int GetNumberOfControlPoints() const { return static_cast<int>(_points.size()); }
  // Control point i, 0-based.
  const MoxMathPoint& GetControlPoint(int i) const {
    MOX_ASSERT(i >= 0 && i < GetNumberOfControlPoints());
    return _points[i];
  }
  // Distinct knot i (0-based) is i: n distinct knots.
  int GetNumberOfKnots() const { return GetNumberOfControlPoints(); }
  double GetKnot(int i) const {
    MOX_ASSERT(i >= 0 && i < GetNumberOfKnots());
    return static_cast<double>(i);
  }
  // 2 at both ends, 1 inside (a single knot has multiplicity 2).
  int GetKnotMultiplicity(int i) const {
    MOX_ASSERT(i >= 0 && i < GetNumberOfKnots());
    return i == 0 || i == GetNumberOfKnots() - 1 ? 2 : 1;
  }

 protected:
  ~MoxNurbsCurve() override = default;

 private:
  std::vector<MoxMathPoint> _points;
};
