/*
 * Finds where a point projects onto a surface, either at the locally nearest places or along a
 * direction. Both MoxCreateProjection overloads start from a grid over the parameter domain,
 * refine the seeds, drop repeats through IsNew and sort the rest by order. The nearest projection
 * refines with RefineClosest, which lowers the squared distance; the directional one uses
 * RefineCrossing, which solves for a meeting of line and surface. The result holds the solutions
 * and one index, which NextSolution advances and the getters read through Current.
 */
#include "MoxProjectionPtSur.h"

#include <algorithm>
#include <cmath>

#include "MoxCartesianPoint.h"
#include "MoxFatalError.h"
#include "MoxNurbsSurface.h"

MOX_IMPLEMENT_CLASS(MoxProjectionPtSur, 1, "MoxGeometry", "MoxCldPlatform")


namespace {
const int kSeeds = 24;        // grid cells per side of the domain
// Bounds the steps of both refinements. On reaching it RefineCrossing fails, while RefineClosest
// keeps its last position.
const int kIterations = 60;

// The parameter rectangle, with index 0 for u and 1 for v so that loops can treat both directions
// alike.
struct Domain {
  double lo[2], hi[2];
  explicit Domain(const MoxNurbsSurface& iSurface) { iSurface.GetParamDomain(lo[0], lo[1], hi[0], hi[1]); }
  double Clamp(int k, double t) const { return std::min(std::max(t, lo[k]), hi[k]); }
  double Width(int k) const { return hi[k] - lo[k]; }
  // Node i runs from 0 to kSeeds with both borders included: on [0, 2], node 6 lies at 2 * 6 / 24
  // = 0.5.
  double At(int k, int i) const { return lo[k] + Width(k) * i / kSeeds; }
};

// Gradient g of f = |S - P|^2 / 2: (r . Su, r . Sv), and Gauss-Newton's
// matrix J^T J.
void Gradient(const MoxNurbsSurface& iSurface, const MoxMathPoint& iP, double iU, double iV, double oG[2],
              double oH[3], double& oF) {
  MoxMathPoint s;
  MoxMathVector su, sv;
  iSurface.Evaluate(iU, iV, s, su, sv);
  const MoxMathVector r = s - iP;
  oG[0] = r.Dot(su);
  oG[1] = r.Dot(sv);
  // The matrix is symmetric, so three entries suffice: uu, uv, vv.
  oH[0] = su.Dot(su);
  oH[1] = su.Dot(sv);
  oH[2] = sv.Dot(sv);
  oF = 0.5 * r.Dot(r);
}

// The Hessian of f by finite differences of its exact gradient g at x.
void FiniteDifferenceHessian(const MoxNurbsSurface& iSurface, const Domain& iDomain, const MoxMathPoint& iP,
                             const double iX[2], const double iG[2], double oH[4]) {
  for (int k = 0; k < 2; ++k) {
    const double step = 1e-7 * iDomain.Width(k);
    double y[2] = {iX[0], iX[1]};
    // At the upper border the step goes inward, because the surface clamps its parameters and an
    // outward step would see no change in the point.
    y[k] += (y[k] + step <= iDomain.hi[k]) ? step : -step;
    double gk[2], hk[3], fk;
    Gradient(iSurface, iP, y[0], y[1], gk, hk, fk);
    // Dividing by the difference actually taken gives the right sign for an inward step and allows
    // for rounding in y[k].
    oH[2 * k] = (gk[0] - iG[0]) / (y[k] - iX[k]);
    oH[2 * k + 1] = (gk[1] - iG[1]) / (y[k] - iX[k]);
  }
}

// The Newton step where the Hessian is positive definite, else the
// Gauss-Newton one; a coordinate held on a border where the gradient
// pushes outward moves not at all.
void ClosestStep(const Domain& iDomain, const double iX[2], const double iG[2], const double iH[4],
                 const double iGaussNewton[3], double oD[2]) {
  // The mixed entries come from two separate differences and can disagree slightly; their mean
  // makes the matrix symmetric.
  const double a = iH[0], b = 0.5 * (iH[1] + iH[2]), c = iH[3];
  bool free[2];
  // On the lower border a positive gradient means descent would leave the domain, so that
  // coordinate is held and the other gets a one-variable step.
  for (int k = 0; k < 2; ++k)
    free[k] = !((iX[k] <= iDomain.lo[k] && iG[k] > 0) || (iX[k] >= iDomain.hi[k] && iG[k] < 0));
  oD[0] = oD[1] = 0.0;
  const double* gn = iGaussNewton;
  if (free[0] && free[1]) {
    const double det = a * c - b * b, gdet = gn[0] * gn[2] - gn[1] * gn[1];
    // These two signs are the test for a positive definite matrix; without them Newton could head
    // for a saddle or a maximum. When neither matrix qualifies the step stays zero, which ends
    // RefineClosest.
    if (a > 0 && det > 0) {
      oD[0] = -(c * iG[0] - b * iG[1]) / det;
      oD[1] = -(a * iG[1] - b * iG[0]) / det;
    } else if (gdet > 0) {
      oD[0] = -(gn[2] * iG[0] - gn[1] * iG[1]) / gdet;
      oD[1] = -(gn[0] * iG[1] - gn[1] * iG[0]) / gdet;
    }
  } else if (free[0]) {
    // The divisor falls back from the second derivative to the squared tangent length and then to
    // 1, so it is positive and the step points downhill.
    oD[0] = -iG[0] / (a > 0 ? a : (gn[0] > 0 ? gn[0] : 1.0));
  } else if (free[1]) {
    oD[1] = -iG[1] / (c > 0 ? c : (gn[2] > 0 ? gn[2] : 1.0));
  }
}

// x + d clamped to the domain, d halved while it does not lower f.
void DescendAlong(const MoxNurbsSurface& iSurface, const Domain& iDomain, const MoxMathPoint& iP, const double iX[2],
                  double iF, double ioD[2], double oNext[2]) {
  // The last of the thirty trials uses the step scaled by 2^-29.
  for (int halving = 0; halving < 30; ++halving) {
    oNext[0] = iDomain.Clamp(0, iX[0] + ioD[0]);
    oNext[1] = iDomain.Clamp(1, iX[1] + ioD[1]);
    double g[2], h[3], f;
    Gradient(iSurface, iP, oNext[0], oNext[1], g, h, f);
    // Equality counts as success, so a zero step returns on the first trial.
    if (f <= iF) return;
    ioD[0] *= 0.5;
    ioD[1] *= 0.5;
  }
}

// Newton on the gradient (exact, so is its root) from (ioU, ioV), within
// the domain, until the steps vanish.
void RefineClosest(const MoxNurbsSurface& iSurface, const Domain& iDomain, const MoxMathPoint& iP, double& ioU,
                   double& ioV) {
  double x[2] = {ioU, ioV};
  for (int it = 0; it < kIterations; ++it) {
    double g[2], gaussNewton[3], f, hessian[4], d[2], next[2];
    Gradient(iSurface, iP, x[0], x[1], g, gaussNewton, f);
    FiniteDifferenceHessian(iSurface, iDomain, iP, x, g, hessian);
    ClosestStep(iDomain, x, g, hessian, gaussNewton, d);
    DescendAlong(iSurface, iDomain, iP, x, f, d, next);
    // Movement is measured as a fraction of each width, so ranges of different size count alike:
    // moves of 0.01 and 0.001 on widths 10 and 1 add up to 0.002.
    const double moved = std::fabs(next[0] - x[0]) / iDomain.Width(0) + std::fabs(next[1] - x[1]) / iDomain.Width(1);
    x[0] = next[0];
    x[1] = next[1];
    if (moved < 1e-16) break;
  }
  ioU = x[0];
  ioV = x[1];
}

// Cramer's rule with the three vectors as matrix columns and determinants taken as triple
// products. It fails on a zero or NaN determinant, as when the line's direction lies in the
// tangent plane.
bool SolveLinear3(const MoxMathVector& iC0, const MoxMathVector& iC1, const MoxMathVector& iC2, const MoxMathVector& iB,
                  double oX[3]) {
  const double det = iC0.Dot(iC1.Cross(iC2));
  if (!(std::fabs(det) > 0.0)) return false;
  oX[0] = iB.Dot(iC1.Cross(iC2)) / det;
  oX[1] = iC0.Dot(iB.Cross(iC2)) / det;
  oX[2] = iC0.Dot(iC1.Cross(iB)) / det;
  return true;
}

// Newton on S(u, v) - P - t d = 0; FALSE when it leaves the domain or does
// not converge.
bool RefineCrossing(const MoxNurbsSurface& iSurface, const Domain& iDomain, const MoxMathPoint& iP,
                    const MoxMathVector& iD, double& ioU, double& ioV, double& oT, double iScale) {
  double x[3] = {ioU, ioV, 0.0};
  MoxMathPoint s;
  MoxMathVector su, sv;
  iSurface.Evaluate(x[0], x[1], s, su, sv);
  // Starts t at the point of the line nearest to the seed: from the origin along (0, 0, 2), a seed
  // at (1, 0, 6) gives 12 / 4 = 3.
  x[2] = (s - iP).Dot(iD) / iD.Dot(iD);
  for (int it = 0; it < kIterations; ++it) {
    iSurface.Evaluate(x[0], x[1], s, su, sv);
    const MoxMathVector r = s - (iP + iD * x[2]);
    // The tolerance grows with the coordinates, since rounding does too: a scale of 1000 allows a
    // residual of 1e-10.
    if (r.Norm() <= 1e-13 * iScale) {
      ioU = x[0];
      ioV = x[1];
      oT = x[2];
      return true;
    }
    double d[3];
    // Linearizing the equation gives su du + sv dv - d dt = -r, hence the negated direction as
    // third column.
    if (!SolveLinear3(su, sv, -iD, -r, d)) return false;
    for (int k = 0; k < 3; ++k) x[k] += d[k];
    for (int k = 0; k < 2; ++k) {
      const double margin = 1e-12 * iDomain.Width(k);
      if (x[k] < iDomain.lo[k] - margin || x[k] > iDomain.hi[k] + margin) {
        // The first nine iterations may overshoot and are pulled back to the border; from the
        // tenth on, leaving the domain ends the search.
        if (it > 8) return false;  // gone for good
        x[k] = iDomain.Clamp(k, x[k]);
      }
    }
  }
  return false;
}

// Several seeds can converge to one solution. A result counts as a repeat only when both
// coordinates agree within 1e-8 of the domain's widths.
bool IsNew(const std::vector<MoxProjectionPtSur::Solution>& iSolutions, double iU, double iV, const Domain& iDomain) {
  for (const MoxProjectionPtSur::Solution& s : iSolutions)
    if (std::fabs(s.param.GetU() - iU) <= 1e-8 * iDomain.Width(0) && std::fabs(s.param.GetV() - iV) <= 1e-8 * iDomain.Width(1))
      return false;
  return true;
}

// The largest sum of absolute coordinates among the point and a 3 x 3 sample of the surface. If
// all lie at the origin it is 1, so that the tolerance built on it is not zero.
double Scale(const MoxMathPoint& iP, const MoxNurbsSurface& iSurface, const Domain& iDomain) {
  double scale = std::fabs(iP.GetX()) + std::fabs(iP.GetY()) + std::fabs(iP.GetZ());
  for (int i = 0; i <= 2; ++i)
    for (int j = 0; j <= 2; ++j) {
      const MoxMathPoint q = iSurface.Evaluate(iDomain.lo[0] + iDomain.Width(0) * i / 2, iDomain.lo[1] + iDomain.Width(1) * j / 2);
      scale = std::max(scale, std::fabs(q.GetX()) + std::fabs(q.GetY()) + std::fabs(q.GetZ()));
    }
  return scale > 0 ? scale : 1.0;
}
}  // namespace

MoxProjectionPtSur::MoxProjectionPtSur(MoxGeoFactory* iFactory, std::vector<Solution> iSolutions)
    : MoxGeometry(iFactory), _solutions(std::move(iSolutions)) {}

MoxBoolean MoxProjectionPtSur::NextSolution() {
  // Past the end the index is parked at the count, so further calls stay FALSE and Current becomes
  // fatal. An empty list gives FALSE on the first call.
  if (_current + 1 >= GetNumberOfSolutions()) {
    _current = GetNumberOfSolutions();
    return FALSE;
  }
  ++_current;
  return TRUE;
}

const MoxProjectionPtSur::Solution& MoxProjectionPtSur::Current() const {
  // A negative index reads the first solution, which is the one of lowest order after the sorting
  // below.
  const int index = _current < 0 ? 0 : _current;
  MOX_ASSERT(index < GetNumberOfSolutions());
  return _solutions[index];
}

void MoxProjectionPtSur::GetParam(MoxSurParam& oParam) const { oParam = Current().param; }

MoxMathPoint MoxProjectionPtSur::GetPoint() const { return Current().point; }

MoxProjectionPtSur* MoxCreateProjection(MoxGeoFactory* iFactory, const MoxCartesianPoint* iPoint,
                                        const MoxNurbsSurface* iSurface) {
  if (!iPoint || !iSurface) return nullptr;
  const Domain domain(*iSurface);
  const MoxMathPoint& p = iPoint->GetPoint();
  // The grid's local minima (and its best node) as seeds.
  std::vector<double> f(static_cast<size_t>(kSeeds + 1) * (kSeeds + 1));
  // Row j holds the nodes along u, so node (i, j) sits at j * 25 + i. Squared distances order the
  // nodes just as distances would.
  for (int j = 0; j <= kSeeds; ++j)
    for (int i = 0; i <= kSeeds; ++i) f[j * (kSeeds + 1) + i] = iSurface->Evaluate(domain.At(0, i), domain.At(1, j)).SquareDistanceTo(p);
  std::vector<MoxProjectionPtSur::Solution> solutions;
  for (int j = 0; j <= kSeeds; ++j)
    for (int i = 0; i <= kSeeds; ++i) {
      // A node is a seed unless one of its up to eight neighbours is strictly lower. Ties pass, so
      // a flat stretch gives several seeds, and IsNew later removes those that meet.
      bool minimum = true;
      for (int dj = -1; dj <= 1 && minimum; ++dj)
        for (int di = -1; di <= 1 && minimum; ++di) {
          const int ni = i + di, nj = j + dj;
          if ((di || dj) && ni >= 0 && nj >= 0 && ni <= kSeeds && nj <= kSeeds && f[nj * (kSeeds + 1) + ni] < f[j * (kSeeds + 1) + i])
            minimum = false;
        }
      if (!minimum) continue;
      double u = domain.At(0, i), v = domain.At(1, j);
      RefineClosest(*iSurface, domain, p, u, v);
      if (!IsNew(solutions, u, v, domain)) continue;
      const MoxMathPoint q = iSurface->Evaluate(u, v);
      // The distance serves as the order, so the nearest solution comes first.
      solutions.push_back({MoxSurParam(u, v), q, q.DistanceTo(p)});
    }
  std::stable_sort(solutions.begin(), solutions.end(),
                   [](const MoxProjectionPtSur::Solution& a, const MoxProjectionPtSur::Solution& b) { return a.order < b.order; });
  return new MoxProjectionPtSur(iFactory, std::move(solutions));
}

MoxProjectionPtSur* MoxCreateProjection(MoxGeoFactory* iFactory, const MoxCartesianPoint* iPoint,
                                        const MoxNurbsSurface* iSurface, const MoxMathVector& iDirection) {
  if (!iPoint || !iSurface || !(iDirection.Norm() > 0.0)) return nullptr;
  const Domain domain(*iSurface);
  const MoxMathPoint& p = iPoint->GetPoint();
  const double scale = Scale(p, *iSurface, domain);
  std::vector<MoxProjectionPtSur::Solution> solutions;
  for (int j = 0; j < kSeeds; ++j)
    for (int i = 0; i < kSeeds; ++i) {
      // Seeds are cell centres, which keeps the starts off the borders: on [0, 1] the first u is
      // 0.5 * (0 + 1/24) = 1/48.
      double u = 0.5 * (domain.At(0, i) + domain.At(0, i + 1)), v = 0.5 * (domain.At(1, j) + domain.At(1, j + 1)), t = 0;
      if (!RefineCrossing(*iSurface, domain, p, iDirection, u, v, t, scale) || !IsNew(solutions, u, v, domain)) continue;
      // t counts multiples of iDirection, not length: t = 2 along a vector of length 3 lies 6
      // away. Crossings behind the point have negative t and sort first.
      solutions.push_back({MoxSurParam(u, v), iSurface->Evaluate(u, v), t});
    }
  std::stable_sort(solutions.begin(), solutions.end(),
                   [](const MoxProjectionPtSur::Solution& a, const MoxProjectionPtSur::Solution& b) { return a.order < b.order; });
  // A line for which no seed converges yields an object with no solutions, not null.
  return new MoxProjectionPtSur(iFactory, std::move(solutions));
}
