/*
 * Computes the eigenvalues and eigenvectors of a symmetric matrix by cyclic Jacobi rotations. Each
 * sweep zeroes the off-diagonal pairs in turn on a working copy, while the same rotations
 * accumulate in the eigenvector matrix. The diagonal then holds the eigenvalues, optionally sorted
 * together with their columns.
 */
#include "MoxMathNxNFullSymMatrix.h"

#include <algorithm>
#include <cmath>
#include <numeric>

MoxBoolean MoxMathNxNFullSymMatrix::EvalEigenVal(double* oEigenValues, MoxMathNxNMatrix& oEigenVectors,
                                                 double iTolerance, MoxBoolean iSort) const {
  MOX_ASSERT(oEigenValues || _n == 0);
  const int n = _n;
  std::vector<double> a(_a);
  auto A = [&](int i, int j) -> double& { return a[static_cast<size_t>(i) * n + j]; };
  oEigenVectors.SetSize(n);
  // Only the diagonal is written, so the identity start depends on SetSize leaving zeros
  // elsewhere.
  for (int i = 0; i < n; ++i) oEigenVectors(i, i) = 1.0;

  double frobenius2 = 0.0;
  for (double v : a) frobenius2 += v * v;
  const double tol = iTolerance > 0.0 ? iTolerance : 0.0;
  // Squared to match off2, which avoids a square root per sweep; a zero or negative tolerance
  // demands exactly zero off-diagonal terms.
  const double limit2 = tol * tol * frobenius2;

  bool converged = false;
  for (int sweep = 0; sweep < 50 && !converged; ++sweep) {
    double off2 = 0.0;
    for (int p = 0; p < n; ++p)
      for (int q = p + 1; q < n; ++q) off2 += 2.0 * A(p, q) * A(p, q);
    // An infinite or NaN sum cannot converge, so the loop stops and the result is FALSE.
    if (!std::isfinite(off2)) break;
    if (off2 <= limit2 || off2 == 0.0) {
      converged = true;
      break;
    }
    for (int p = 0; p < n; ++p) {
      for (int q = p + 1; q < n; ++q) {
        const double apq = A(p, q);
        if (apq == 0.0) continue;
        // Rotation angle zeroing (p, q); t is the smaller root, for stability.
        const double theta = (A(q, q) - A(p, p)) / (2.0 * apq);
        // For the matrix 2 1 / 1 2, theta is 0 and t is 1, so c = s = 0.707 and the diagonal
        // becomes 1 and 3.
        const double t = (theta >= 0.0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
        for (int k = 0; k < n; ++k) {  // columns p and q
          const double akp = A(k, p), akq = A(k, q);
          A(k, p) = c * akp - s * akq;
          A(k, q) = s * akp + c * akq;
        }
        for (int k = 0; k < n; ++k) {  // rows p and q
          const double apk = A(p, k), aqk = A(q, k);
          A(p, k) = c * apk - s * aqk;
          A(q, k) = s * apk + c * aqk;
        }
        // Stores exact zeros in place of the rounding residue; later rotations in the sweep may
        // fill them again.
        A(p, q) = A(q, p) = 0.0;
        // Applying the column rotation here keeps column k the eigenvector of diagonal entry k.
        for (int k = 0; k < n; ++k) {
          const double vkp = oEigenVectors(k, p), vkq = oEigenVectors(k, q);
          oEigenVectors(k, p) = c * vkp - s * vkq;
          oEigenVectors(k, q) = s * vkp + c * vkq;
        }
      }
    }
  }

  // Runs without convergence too, so after FALSE the outputs hold the last state reached.
  for (int i = 0; i < n; ++i) oEigenValues[i] = A(i, i);
  if (iSort && n > 1) {
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return oEigenValues[x] < oEigenValues[y]; });
    // Copies are needed because the permutation overwrites the arrays it reads from.
    const std::vector<double> values(oEigenValues, oEigenValues + n);
    const MoxMathNxNMatrix vectors(oEigenVectors);
    for (int k = 0; k < n; ++k) {
      oEigenValues[k] = values[order[k]];
      for (int i = 0; i < n; ++i) oEigenVectors(i, k) = vectors(i, order[k]);
    }
  }
  return converged ? TRUE : FALSE;
}
