/*
 * Evaluates B-spline basis functions from flat knot arrays. MoxExpandKnots repeats each knot by
 * its multiplicity, MoxFindKnotSpan locates the parameter in that array, and MoxBSplineBasis needs
 * both results to compute the values and optional slopes.
 */
#include "MoxBSplineBasis.h"

#include <algorithm>

#include "MoxKnotVector.h"

std::vector<double> MoxExpandKnots(const MoxKnotVector& iKnots) {
  std::vector<double> knots;
  for (int i = 0; i < iKnots.GetNumberOfKnots(); ++i) knots.insert(knots.end(), iKnots.GetMultiplicity(i), iKnots.GetKnot(i));
  return knots;
}

// Both ends are settled first, so the search runs on interior parameters only. With knots 0 0 1 2
// 2, degree 1 and count 3, t = 1 gives span 2, and so does t = 2.
int MoxFindKnotSpan(const std::vector<double>& iKnots, int iDegree, int iCount, double iT) {
  if (iT >= iKnots[iCount]) return iCount - 1;
  if (iT <= iKnots[iDegree]) return iDegree;
  const auto upper = std::upper_bound(iKnots.begin() + iDegree, iKnots.begin() + iCount + 1, iT);
  return static_cast<int>(upper - iKnots.begin()) - 1;
}

// The triangular table of the basis functions of every degree up to p
// (Cox-de Boor), from which the derivatives follow.
void MoxBSplineBasis(const std::vector<double>& iKnots, int iSpan, int iDegree, double iT, double* oN, double* oD) {
  std::vector<double> left(iDegree + 1), right(iDegree + 1);
  std::vector<std::vector<double>> ndu(iDegree + 1, std::vector<double>(iDegree + 1));
  ndu[0][0] = 1.0;
  for (int j = 1; j <= iDegree; ++j) {
    left[j] = iT - iKnots[iSpan + 1 - j];
    right[j] = iKnots[iSpan + j] - iT;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      // Below the diagonal ndu keeps knot differences, on and above it basis values; a span of
      // non-zero length keeps these divisors positive.
      ndu[j][r] = right[r + 1] + left[j - r];
      const double temp = ndu[r][j - 1] / ndu[j][r];
      ndu[r][j] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    ndu[j][j] = saved;
  }
  for (int j = 0; j <= iDegree; ++j) oN[j] = ndu[j][iDegree];
  if (!oD) return;
  // Each slope is the degree times a difference of two functions one degree lower, divided by the
  // stored knot differences. For knots 0 0 1 1, degree 1, t = 0.25, the values are 0.75 and 0.25,
  // the slopes -1 and 1.
  for (int r = 0; r <= iDegree; ++r) {
    double d = 0.0;
    if (iDegree > 0) {
      if (r >= 1) d += ndu[r - 1][iDegree - 1] / ndu[iDegree][r - 1];
      if (r <= iDegree - 1) d -= ndu[r][iDegree - 1] / ndu[iDegree][r];
      d *= iDegree;
    }
    oD[r] = d;
  }
}
