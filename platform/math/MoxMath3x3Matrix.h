#pragma once
// A 3x3 matrix of doubles, row-major, identity by default.

#include "MoxMathPoint.h"
#include "MoxMathVector.h"
#include "MoxTypes.h"

class MoxMath3x3Matrix {
 public:
  // Matrices whose |det| is below this fraction of ||M||_F^3 count as
  // singular: exactly or nearly flat and straight quadric neighbourhoods.
  static constexpr double kDefaultSingularTol = 1e-12;

  MoxMath3x3Matrix() = default;
  // Row-major values: a00 a01 a02 a10 ... a22.
  MoxMath3x3Matrix(double i00, double i01, double i02, double i10, double i11, double i12, double i20, double i21,
                   double i22)
      : _m{{i00, i01, i02}, {i10, i11, i12}, {i20, i21, i22}} {}
  explicit MoxMath3x3Matrix(const double iValues[9]);
  // The rows, in order.
  MoxMath3x3Matrix(const MoxMathVector& iRow0, const MoxMathVector& iRow1, const MoxMathVector& iRow2);

  // (row, column), 0-based.
  double operator()(int i, int j) const {
    MOX_ASSERT(i >= 0 && i <= 2 && j >= 0 && j <= 2);
    return _m[i][j];
  }
  double& operator()(int i, int j) {
    MOX_ASSERT(i >= 0 && i <= 2 && j >= 0 && j <= 2);
    return _m[i][j];
  }
  double Get(int i, int j) const { return (*this)(i, j); }
  void Set(int i, int j, double iValue) { (*this)(i, j) = iValue; }
  MoxMathVector GetRow(int i) const { return {(*this)(i, 0), _m[i][1], _m[i][2]}; }
  MoxMathVector GetColumn(int j) const { return {(*this)(0, j), _m[1][j], _m[2][j]}; }
  void SetRow(int i, const MoxMathVector& iRow);
  void SetColumn(int j, const MoxMathVector& iColumn);

  MoxMathVector operator*(const MoxMathVector& iV) const {
    return {_m[0][0] * iV.GetX() + _m[0][1] * iV.GetY() + _m[0][2] * iV.GetZ(),
            _m[1][0] * iV.GetX() + _m[1][1] * iV.GetY() + _m[1][2] * iV.GetZ(),
            _m[2][0] * iV.GetX() + _m[2][1] * iV.GetY() + _m[2][2] * iV.GetZ()};
  }
  // M . p, the point's coordinates taken as a vector.
  MoxMathPoint operator*(const MoxMathPoint& iP) const {
    const MoxMathVector v = *this * iP.GetVector();
    return {v.GetX(), v.GetY(), v.GetZ()};
  }
  MoxMath3x3Matrix operator*(const MoxMath3x3Matrix& iB) const;
  bool operator==(const MoxMath3x3Matrix& iB) const;

  MoxMath3x3Matrix GetTranspose() const;
  double GetDeterminant() const;
  // Writes the inverse into oInverse; FALSE (oInverse untouched) when the
  // matrix is singular: |det| <= iRelTol * ||M||_F^3, a test that does not
  // depend on the matrix's scale.
  MoxBoolean GetInverse(MoxMath3x3Matrix& oInverse, double iRelTol = kDefaultSingularTol) const;
  // Inverts in place; FALSE and unchanged when singular.
  MoxBoolean Invert(double iRelTol = kDefaultSingularTol) { return GetInverse(*this, iRelTol); }

 private:
  double _m[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
};
