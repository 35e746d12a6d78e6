/*
 * Evaluates a point and both first partial derivatives of a tensor-product patch. The constructor
 * copies knots, points and weights, and the evaluation reads only these copies; in the
 * per-direction arrays, index 0 is u and index 1 is v. The point-only Evaluate runs the full one
 * and drops the derivatives, so it costs as much.
 */
#include "MoxNurbsSurface.h"

#include <algorithm>

#include "MoxBSplineBasis.h"
#include "MoxFatalError.h"

MOX_IMPLEMENT_CLASS(MoxNurbsSurface, 1, "MoxGeometry", "MoxCldPlatform")

MoxNurbsSurface::MoxNurbsSurface(MoxGeoFactory* iFactory, const MoxKnotVector& iKnotsU, const MoxKnotVector& iKnotsV,
                                 const MoxMathPoint* iPoints, const double* iWeights)
    : MoxGeometry(iFactory), _rational(iWeights != nullptr) {
  MOX_ASSERT(iKnotsU.IsValid() && iKnotsV.IsValid() && iPoints);
  const MoxKnotVector* knots[2] = {&iKnotsU, &iKnotsV};
  for (int k = 0; k < 2; ++k) {
    _degree[k] = knots[k]->GetDegree();
    _count[k] = knots[k]->GetNumberOfControlPoints();
    _knots[k] = MoxExpandKnots(*knots[k]);
  }
  const size_t n = static_cast<size_t>(_count[0]) * _count[1];
  _points.assign(iPoints, iPoints + n);
  // Ones stand in for absent weights, so that evaluation needs a single formula; _rational alone
  // remembers whether weights were given.
  _weights.assign(n, 1.0);
  if (iWeights) _weights.assign(iWeights, iWeights + n);
  for (double w : _weights) MOX_ASSERT(w > 0.0);
}

void MoxNurbsSurface::GetParamDomain(double& oUMin, double& oVMin, double& oUMax, double& oVMax) const {
  oUMin = _knots[0].front();
  oUMax = _knots[0].back();
  oVMin = _knots[1].front();
  oVMax = _knots[1].back();
}

MoxMathPoint MoxNurbsSurface::Evaluate(double iU, double iV) const {
  MoxMathPoint point;
  MoxMathVector du, dv;
  Evaluate(iU, iV, point, du, dv);
  return point;
}

// Homogeneous sums A = sum N w P and W = sum N w, then S = A / W and
// S' = (A' - W' S) / W.
void MoxNurbsSurface::Evaluate(double iU, double iV, MoxMathPoint& oPoint, MoxMathVector& oDu,
                               MoxMathVector& oDv) const {
  // Parameters outside the domain are pulled to its border, so the point and the derivatives are
  // then those of the border.
  const double t[2] = {std::min(std::max(iU, _knots[0].front()), _knots[0].back()),
                       std::min(std::max(iV, _knots[1].front()), _knots[1].back())};
  int span[2];
  std::vector<double> n[2], d[2];
  for (int k = 0; k < 2; ++k) {
    span[k] = MoxFindKnotSpan(_knots[k], _degree[k], _count[k], t[k]);
    n[k].resize(_degree[k] + 1);
    d[k].resize(_degree[k] + 1);
    MoxBSplineBasis(_knots[k], span[k], _degree[k], t[k], n[k].data(), d[k].data());
  }
  double a[3] = {0, 0, 0}, au[3] = {0, 0, 0}, av[3] = {0, 0, 0}, w = 0, wu = 0, wv = 0;
  for (int j = 0; j <= _degree[1]; ++j)
    for (int i = 0; i <= _degree[0]; ++i) {
      // Points run along u first. With degrees 2 and 2, spans 3 and 2, and five points along u, i
      // = 1 and j = 0 give (3 - 2 + 1) + 5 * (2 - 2 + 0) = 2.
      const size_t index = static_cast<size_t>(span[0] - _degree[0] + i) + static_cast<size_t>(_count[0]) * (span[1] - _degree[1] + j);
      const double weight = _weights[index];
      // bu and bv each differentiate one factor of the product. The weight enters all three, so wu
      // and wv end up as the partial derivatives of the denominator w.
      const double b = n[0][i] * n[1][j] * weight, bu = d[0][i] * n[1][j] * weight, bv = n[0][i] * d[1][j] * weight;
      const double p[3] = {_points[index].GetX(), _points[index].GetY(), _points[index].GetZ()};
      for (int c = 0; c < 3; ++c) {
        a[c] += b * p[c];
        au[c] += bu * p[c];
        av[c] += bv * p[c];
      }
      w += b;
      wu += bu;
      wv += bv;
    }
  const double s[3] = {a[0] / w, a[1] / w, a[2] / w};
  oPoint = MoxMathPoint(s[0], s[1], s[2]);
  // The point must be divided out first, as the quotient rule uses s. With equal weights wu and wv
  // vanish up to rounding, because the basis derivatives sum to zero.
  oDu = MoxMathVector((au[0] - wu * s[0]) / w, (au[1] - wu * s[1]) / w, (au[2] - wu * s[2]) / w);
  oDv = MoxMathVector((av[0] - wv * s[0]) / w, (av[1] - wv * s[1]) / w, (av[2] - wv * s[2]) / w);
}
