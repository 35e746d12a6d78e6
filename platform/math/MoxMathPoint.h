/*
 * Stores three coordinates by value and keeps positions apart from displacements through its
 * overloads: subtracting two points yields a MoxMathVector, and adding that vector to a point
 * yields a point again. Indexed access asserts its range, while the array forms take three
 * consecutive doubles on trust. No operation filters its input, so NaN and infinities pass through
 * the arithmetic as for plain doubles.
 */
#pragma once
// A 3D point of doubles. point - point is a vector; point +/- vector is a
// point; point + point and point * / scalar exist for midpoints and centroids.

#include <cmath>

#include "MoxMathVector.h"
#include "MoxFatalError.h"
#include "MoxTypes.h"

class MoxMathPoint {
 public:
  MoxMathPoint() = default;
  MoxMathPoint(double iX, double iY, double iZ) : _x(iX), _y(iY), _z(iZ) {}
  // The array parameter is really a pointer, so the compiler does not check that three doubles are
  // there.
  explicit MoxMathPoint(const double iCoord[3]) : _x(iCoord[0]), _y(iCoord[1]), _z(iCoord[2]) {}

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
  // Answers a reference into the point itself, so p[1] = 5.0 changes _y; it must not outlive the
  // point.
  double& operator[](int i) {
    MOX_ASSERT(i >= 0 && i <= 2);
    return i == 0 ? _x : (i == 1 ? _y : _z);
  }

  // Runs from p to this point: (3, 1, 0) - (1, 1, 0) = (2, 0, 0).
  MoxMathVector operator-(const MoxMathPoint& p) const { return {_x - p._x, _y - p._y, _z - p._z}; }
  MoxMathPoint operator+(const MoxMathVector& v) const { return {_x + v.GetX(), _y + v.GetY(), _z + v.GetZ()}; }
  MoxMathPoint operator-(const MoxMathVector& v) const { return {_x - v.GetX(), _y - v.GetY(), _z - v.GetZ()}; }
  MoxMathPoint& operator+=(const MoxMathVector& v) { _x += v.GetX(); _y += v.GetY(); _z += v.GetZ(); return *this; }
  MoxMathPoint& operator-=(const MoxMathVector& v) { _x -= v.GetX(); _y -= v.GetY(); _z -= v.GetZ(); return *this; }
  // Coordinate-wise sums and scalings, for barycentres.
  MoxMathPoint operator+(const MoxMathPoint& p) const { return {_x + p._x, _y + p._y, _z + p._z}; }
  // Accumulates a centroid together with operator/=: (0, 0, 0), (3, 0, 0) and (0, 3, 0) sum to (3,
  // 3, 0), and dividing by 3 gives (1, 1, 0).
  MoxMathPoint& operator+=(const MoxMathPoint& p) { _x += p._x; _y += p._y; _z += p._z; return *this; }
  MoxMathPoint operator*(double s) const { return {_x * s, _y * s, _z * s}; }
  // A zero divisor is not caught: it gives infinities, or NaN for a zero coordinate.
  MoxMathPoint operator/(double s) const { return {_x / s, _y / s, _z / s}; }
  MoxMathPoint& operator*=(double s) { _x *= s; _y *= s; _z *= s; return *this; }
  MoxMathPoint& operator/=(double s) { _x /= s; _y /= s; _z /= s; return *this; }
  // Exact comparison; tolerant comparisons belong to the caller.
  bool operator==(const MoxMathPoint& p) const { return _x == p._x && _y == p._y && _z == p._z; }
  bool operator!=(const MoxMathPoint& p) const { return !(*this == p); }

  // Avoids the square root; compare it with a squared tolerance, such as 1e-6 for a distance of
  // 0.001.
  double SquareDistanceTo(const MoxMathPoint& p) const {
    const double dx = _x - p._x, dy = _y - p._y, dz = _z - p._z;
    return dx * dx + dy * dy + dz * dz;
  }
  double DistanceTo(const MoxMathPoint& p) const { return std::sqrt(SquareDistanceTo(p)); }
  // The vector from the origin to this point.
  MoxMathVector GetVector() const { return {_x, _y, _z}; }

 private:
  // These initialisers put a default-constructed point at the origin, which MoxMathSetOfPoints
  // relies on when it grows.
  double _x = 0.0;
  double _y = 0.0;
  double _z = 0.0;
};

inline MoxMathPoint operator*(double s, const MoxMathPoint& p) { return p * s; }
