#pragma once
// A symmetric n x n matrix (both triangles stored), zero at construction,
// with an eigen decomposition by cyclic Jacobi rotations: robust, exact to
// rounding on symmetric input, and cheap at the sizes used (3 x 3).

#include <cstddef>
#include <vector>

#include "MoxFatalError.h"
#include "MoxMathNxNMatrix.h"
#include "MoxTypes.h"

class MoxMathNxNFullSymMatrix {
 public:
  explicit MoxMathNxNFullSymMatrix(int iSize = 0) { SetSize(iSize); }

  int GetSize() const { return _n; }
  // Resizes to iSize x iSize, all entries 0.
  void SetSize(int iSize) {
    MOX_ASSERT(iSize >= 0);
    _n = iSize;
    _a.assign(static_cast<size_t>(iSize) * static_cast<size_t>(iSize), 0.0);
  }

  double operator()(int i, int j) const {
    MOX_ASSERT(i >= 0 && i < _n && j >= 0 && j < _n);
    return _a[static_cast<size_t>(i) * _n + j];
  }
  double Get(int i, int j) const { return (*this)(i, j); }
  // Sets (i, j) and (j, i).
  void Set(int i, int j, double iValue) {
    MOX_ASSERT(i >= 0 && i < _n && j >= 0 && j < _n);
    _a[static_cast<size_t>(i) * _n + j] = iValue;
    _a[static_cast<size_t>(j) * _n + i] = iValue;
  }

  // Eigenvalues into oEigenValues (n doubles) and unit eigenvectors into
  // the columns of oEigenVectors (resized to n): A v_k = lambda_k v_k, the
  // vectors orthonormal, of either sign. Rotations stop when the
  // off-diagonal part is below iTolerance times the matrix's Frobenius norm
  // (at most 50 sweeps). With iSort the pairs come by increasing
  // eigenvalue; otherwise in the order the rotations leave them. FALSE only
  // when the rotations did not converge (or the matrix holds a NaN); the
  // results are then the last iterate. O(n^3) per sweep.
  MoxBoolean EvalEigenVal(double* oEigenValues, MoxMathNxNMatrix& oEigenVectors, double iTolerance,
                          MoxBoolean iSort = FALSE) const;

 private:
  int _n = 0;
  std::vector<double> _a;
};
