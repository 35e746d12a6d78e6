#pragma once
// A free 3D vector of doubles. Inline: it sits in every hot loop.
//
// Zero vectors are handled without NaN everywhere: Normalize refuses them,
// GetAngleTo answers 0, IsParallel and IsOrthogonal answer TRUE.

#include <cmath>

#include "MoxFatalError.h"
#include "MoxTypes.h"

class MoxMathVector {
 public:
  MoxMathVector() = default;
  MoxMathVector(double iX, double iY, double iZ) : _x(iX), _y(iY), _z(iZ) {}
  explicit MoxMathVector(const double iCoord[3]) : _x(iCoord[0]), _y(iCoord[1]), _z(iCoord[2]) {}

  double GetX() const { return _x; }
  double GetY() const { return _y; }
  double GetZ() const { return _z; }
  void SetX(double iX) { _x = iX; }
  void SetY(double iY) { _y = iY; }
  void SetZ(double iZ) { _z = iZ; }
  void SetCoord(double iX, double iY, double iZ) { _x = iX; _y = iY; _z = iZ; }
  void SetCoord(const double iCoord[3]) { SetCoord(iCoord[0], iCoord[1], iCoord[2]); }
  void GetCoord(double oCoord[3]) const { oCoord[0] = _x; oCoord[1] = _y; oCoord[2] = _z; }
  void GetCoord(double& oX, double& oY, double& oZ) const { oX = _x; oY = _y; oZ = _z; }
  // 0, 1, 2 for x, y, z; anything else is a fatal precondition.
  double operator[](int i) const {
    MOX_ASSERT(i >= 0 && i <= 2);
    return i == 0 ? _x : (i == 1 ? _y : _z);
  }
  double& operator[](int i) {
    MOX_ASSERT(i >= 0 && i <= 2);
    return i == 0 ? _x : (i == 1 ? _y : _z);
  }

  MoxMathVector operator+(const MoxMathVector& v) const { return {_x + v._x, _y + v._y, _z + v._z}; }
  MoxMathVector operator-(const MoxMathVector& v) const { return {_x - v._x, _y - v._y, _z - v._z}; }
  MoxMathVector operator-() const { return {-_x, -_y, -_z}; }
  MoxMathVector operator*(double s) const { return {_x * s, _y * s, _z * s}; }
  // Division by zero is the caller's business, as for doubles.
  MoxMathVector operator/(double s) const { return {_x / s, _y / s, _z / s}; }
  MoxMathVector& operator+=(const MoxMathVector& v) { _x += v._x; _y += v._y; _z += v._z; return *this; }
  MoxMathVector& operator-=(const MoxMathVector& v) { _x -= v._x; _y -= v._y; _z -= v._z; return *this; }
  MoxMathVector& operator*=(double s) { _x *= s; _y *= s; _z *= s; return *this; }
  MoxMathVector& operator/=(double s) { _x /= s; _y /= s; _z /= s; return *this; }
  bool operator==(const MoxMathVector& v) const { return _x == v._x && _y == v._y && _z == v._z; }
  bool operator!=(const MoxMathVector& v) const { return !(*this == v); }

  double Dot(const MoxMathVector& v) const { return _x * v._x + _y * v._y + _z * v._z; }
  MoxMathVector Cross(const MoxMathVector& v) const {
    return {_y * v._z - _z * v._y, _z * v._x - _x * v._z, _x * v._y - _y * v._x};
  }
  MoxMathVector operator^(const MoxMathVector& v) const { return Cross(v); }
  double SquareNorm() const { return Dot(*this); }
  double Norm() const { return std::sqrt(SquareNorm()); }
  MoxBoolean IsZero() const { return _x == 0.0 && _y == 0.0 && _z == 0.0 ? TRUE : FALSE; }

  // Scales to unit length. FALSE, and the vector unchanged, when its norm is
  // zero (or not finite).
  MoxBoolean Normalize() {
    const double n = Norm();
    if (!(n > 0.0) || !std::isfinite(n)) return FALSE;
    _x /= n; _y /= n; _z /= n;
    return TRUE;
  }
  // The unit vector along this one, or the zero vector when it is zero.
  MoxMathVector GetNormalized() const {
    MoxMathVector u(*this);
    if (!u.Normalize()) u.SetCoord(0.0, 0.0, 0.0);
    return u;
  }

  // Unsigned angle in radians, in [0, pi]; 0 when either vector is zero.
  // atan2 keeps small and near-pi angles accurate, unlike acos.
  double GetAngleTo(const MoxMathVector& v) const {
    const double s = Cross(v).Norm();
    const double c = Dot(v);
    if (s == 0.0 && c == 0.0) return 0.0;
    return std::atan2(s, c);
  }
  // TRUE when the vectors are collinear (same or opposite sense) within the
  // relative tolerance |a x b| <= tol |a| |b| (the sine of the angle), and
  // whenever one of them is zero: a zero vector defines no direction.
  MoxBoolean IsParallel(const MoxMathVector& v, double iAngularTol = 1e-9) const {
    const double nn = Norm() * v.Norm();
    if (nn == 0.0) return TRUE;
    return Cross(v).Norm() <= iAngularTol * nn ? TRUE : FALSE;
  }
  // TRUE when |a . b| <= tol |a| |b| (the cosine of the angle); a zero
  // vector is orthogonal to every vector.
  MoxBoolean IsOrthogonal(const MoxMathVector& v, double iAngularTol = 1e-9) const {
    const double nn = Norm() * v.Norm();
    if (nn == 0.0) return TRUE;
    return std::fabs(Dot(v)) <= iAngularTol * nn ? TRUE : FALSE;
  }

 private:
  double _x = 0.0;
  double _y = 0.0;
  double _z = 0.0;
};

inline MoxMathVector operator*(double s, const MoxMathVector& v) { return v * s; }
