#pragma once
// A square n x n matrix of doubles, zero at construction, (i, j) 0-based.

#include <cstddef>
#include <vector>

#include "MoxFatalError.h"

class MoxMathNxNMatrix {
 public:
  explicit MoxMathNxNMatrix(int iSize = 0) { SetSize(iSize); }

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
  double& operator()(int i, int j) {
    MOX_ASSERT(i >= 0 && i < _n && j >= 0 && j < _n);
    return _a[static_cast<size_t>(i) * _n + j];
  }
  double Get(int i, int j) const { return (*this)(i, j); }
  void Set(int i, int j, double iValue) { (*this)(i, j) = iValue; }

 private:
  int _n = 0;
  std::vector<double> _a;
};
