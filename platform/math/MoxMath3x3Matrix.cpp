/*
 * Implements the 3x3 matrix operations that are too long for the header: row and column access,
 * product, comparison, transpose, determinant and inverse. Results are built in a local matrix and
 * then returned or copied out, so an operand may also be the destination. GetInverse relies on
 * GetDeterminant both to reject singular input and to scale the adjugate.
 */
#include "MoxMath3x3Matrix.h"

#include <cmath>

MoxMath3x3Matrix::MoxMath3x3Matrix(const double iValues[9]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) _m[i][j] = iValues[3 * i + j];
}

MoxMath3x3Matrix::MoxMath3x3Matrix(const MoxMathVector& iRow0, const MoxMathVector& iRow1,
                                   const MoxMathVector& iRow2) {
  SetRow(0, iRow0);
  SetRow(1, iRow1);
  SetRow(2, iRow2);
}

void MoxMath3x3Matrix::SetRow(int i, const MoxMathVector& iRow) {
  MOX_ASSERT(i >= 0 && i <= 2);
  _m[i][0] = iRow.GetX();
  _m[i][1] = iRow.GetY();
  _m[i][2] = iRow.GetZ();
}

void MoxMath3x3Matrix::SetColumn(int j, const MoxMathVector& iColumn) {
  MOX_ASSERT(j >= 0 && j <= 2);
  _m[0][j] = iColumn.GetX();
  _m[1][j] = iColumn.GetY();
  _m[2][j] = iColumn.GetZ();
}

MoxMath3x3Matrix MoxMath3x3Matrix::operator*(const MoxMath3x3Matrix& iB) const {
  MoxMath3x3Matrix r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r._m[i][j] = _m[i][0] * iB._m[0][j] + _m[i][1] * iB._m[1][j] + _m[i][2] * iB._m[2][j];
  return r;
}

// Exact comparison without tolerance: matrices that differ by rounding are unequal, and a NaN
// element makes a matrix unequal even to itself.
bool MoxMath3x3Matrix::operator==(const MoxMath3x3Matrix& iB) const {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (_m[i][j] != iB._m[i][j]) return false;
  return true;
}

MoxMath3x3Matrix MoxMath3x3Matrix::GetTranspose() const {
  MoxMath3x3Matrix r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r._m[i][j] = _m[j][i];
  return r;
}

// Expands along the first row.
double MoxMath3x3Matrix::GetDeterminant() const {
  return _m[0][0] * (_m[1][1] * _m[2][2] - _m[1][2] * _m[2][1]) -
         _m[0][1] * (_m[1][0] * _m[2][2] - _m[1][2] * _m[2][0]) +
         _m[0][2] * (_m[1][0] * _m[2][1] - _m[1][1] * _m[2][0]);
}

MoxBoolean MoxMath3x3Matrix::GetInverse(MoxMath3x3Matrix& oInverse, double iRelTol) const {
  double frobenius2 = 0.0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) frobenius2 += _m[i][j] * _m[i][j];
  // The determinant is cubic in the elements, so it is compared with the cube of the Frobenius
  // norm. For 2 * identity, det is 8 and scale is 12 * sqrt(12), about 41.6; multiplying the
  // matrix by 10 multiplies both by 1000 and leaves the verdict unchanged.
  const double scale = frobenius2 * std::sqrt(frobenius2);
  const double det = GetDeterminant();
  // The negated comparison also rejects a NaN determinant, and the strict one rejects the zero
  // matrix, where both sides are 0.
  if (!(std::fabs(det) > iRelTol * scale) || !std::isfinite(det)) return FALSE;
  // Adjugate over determinant; computed into a local so oInverse may alias *this.
  const double inv = 1.0 / det;
  MoxMath3x3Matrix r;
  r._m[0][0] = (_m[1][1] * _m[2][2] - _m[1][2] * _m[2][1]) * inv;
  // Off-diagonal cofactors land transposed: the one of element (1, 0) goes to (0, 1), its sign
  // absorbed by the order of the subtraction.
  r._m[0][1] = (_m[0][2] * _m[2][1] - _m[0][1] * _m[2][2]) * inv;
  r._m[0][2] = (_m[0][1] * _m[1][2] - _m[0][2] * _m[1][1]) * inv;
  r._m[1][0] = (_m[1][2] * _m[2][0] - _m[1][0] * _m[2][2]) * inv;
  r._m[1][1] = (_m[0][0] * _m[2][2] - _m[0][2] * _m[2][0]) * inv;
  r._m[1][2] = (_m[0][2] * _m[1][0] - _m[0][0] * _m[1][2]) * inv;
  r._m[2][0] = (_m[1][0] * _m[2][1] - _m[1][1] * _m[2][0]) * inv;
  r._m[2][1] = (_m[0][1] * _m[2][0] - _m[0][0] * _m[2][1]) * inv;
  r._m[2][2] = (_m[0][0] * _m[1][1] - _m[0][1] * _m[1][0]) * inv;
  oInverse = r;
  return TRUE;
}
