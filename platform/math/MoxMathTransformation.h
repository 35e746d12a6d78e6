#pragma once
// An affine map p -> M p + t: a 3x3 matrix and a translation. Vectors are
// mapped by M alone. Identity by default.

#include "MoxMath3x3Matrix.h"
#include "MoxMathPoint.h"
#include "MoxMathVector.h"

class MoxMathTransformation {
 public:
  MoxMathTransformation() = default;
  MoxMathTransformation(const MoxMath3x3Matrix& iMatrix, const MoxMathVector& iTranslation)
      : _matrix(iMatrix), _translation(iTranslation) {}

  const MoxMath3x3Matrix& GetMatrix() const { return _matrix; }
  const MoxMathVector& GetTranslation() const { return _translation; }
  void SetMatrix(const MoxMath3x3Matrix& iMatrix) { _matrix = iMatrix; }
  void SetTranslation(const MoxMathVector& iTranslation) { _translation = iTranslation; }

  MoxMathPoint Apply(const MoxMathPoint& iP) const { return _matrix * iP + _translation; }
  MoxMathVector Apply(const MoxMathVector& iV) const { return _matrix * iV; }
  MoxMathPoint operator*(const MoxMathPoint& iP) const { return Apply(iP); }
  MoxMathVector operator*(const MoxMathVector& iV) const { return Apply(iV); }
  // The map "iSecond after this": (this * iSecond)(p) = this(iSecond(p)).
  MoxMathTransformation operator*(const MoxMathTransformation& iSecond) const {
    return {_matrix * iSecond._matrix, _matrix * iSecond._translation + _translation};
  }
  // The inverse map; FALSE (oInverse untouched) when the matrix is singular.
  MoxBoolean GetInverse(MoxMathTransformation& oInverse) const {
    MoxMath3x3Matrix inv;
    if (!_matrix.GetInverse(inv)) return FALSE;
    oInverse = MoxMathTransformation(inv, -(inv * _translation));
    return TRUE;
  }

 private:
  MoxMath3x3Matrix _matrix;
  MoxMathVector _translation;
};
