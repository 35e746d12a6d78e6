#pragma once
// The knot vector of a NURBS curve: its degree, whether it is periodic, and
// its distinct knot values with their multiplicities. A clamped,
// non-periodic vector of degree d with distinct knots k0 < ... < km-1 carries
// (sum of multiplicities) - d - 1 control points.
//
//   MoxKnotVector(1, 0, n, knots, multiplicities)   the polyline of n points
//   with knots 0, 1, ..., n-1 and multiplicities 2, 1, ..., 1, 2.
//
// A plain value; the arrays are copied. O(n) to build.

#include <vector>

#include "MoxTypes.h"

class MoxKnotVector {
 public:
  // iNbKnots distinct knots; null arrays or a negative count give an empty
  // (invalid) vector.
  MoxKnotVector(int iDegree, int iPeriodic, int iNbKnots, const double* iKnots, const int* iMultiplicities);

  int GetDegree() const { return _degree; }
  MoxBoolean IsPeriodic() const { return _periodic ? TRUE : FALSE; }
  int GetNumberOfKnots() const { return static_cast<int>(_knots.size()); }
  // Distinct knot i and its multiplicity, 0-based (fatal outside the range).
  double GetKnot(int i) const;
  int GetMultiplicity(int i) const;
  // Sum of the multiplicities minus degree minus 1 (0 when invalid).
  int GetNumberOfControlPoints() const;
  // TRUE for a non-periodic vector of degree >= 1 with at least two finite,
  // strictly increasing knots, end multiplicities degree + 1 and inner ones
  // between 1 and degree.
  MoxBoolean IsValid() const;

 private:
  int _degree;
  bool _periodic;
  std::vector<double> _knots;
  std::vector<int> _multiplicities;
};
