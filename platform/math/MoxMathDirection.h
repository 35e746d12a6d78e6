#pragma once
// A unit vector. Built from any non-zero vector, which it normalises; a zero
// input leaves the zero vector, which IsValid reports.

#include "MoxMathVector.h"
#include "MoxTypes.h"

class MoxMathDirection {
 public:
  // Along +x.
  MoxMathDirection() = default;
  MoxMathDirection(double iX, double iY, double iZ) { Set(MoxMathVector(iX, iY, iZ)); }
  explicit MoxMathDirection(const double iCoord[3]) { Set(MoxMathVector(iCoord)); }
  explicit MoxMathDirection(const MoxMathVector& iVector) { Set(iVector); }

  // Normalised copy of iVector; FALSE (direction zero) when it is zero.
  MoxBoolean Set(const MoxMathVector& iVector) {
    _u = iVector;
    if (_u.Normalize()) return TRUE;
    _u.SetCoord(0.0, 0.0, 0.0);
    return FALSE;
  }
  void SetCoord(double iX, double iY, double iZ) { Set(MoxMathVector(iX, iY, iZ)); }

  double GetX() const { return _u.GetX(); }
  double GetY() const { return _u.GetY(); }
  double GetZ() const { return _u.GetZ(); }
  void GetCoord(double oCoord[3]) const { _u.GetCoord(oCoord); }
  double operator[](int i) const { return _u[i]; }
  const MoxMathVector& GetVector() const { return _u; }
  operator const MoxMathVector&() const { return _u; }
  MoxBoolean IsValid() const { return _u.IsZero() ? FALSE : TRUE; }

  MoxMathDirection operator-() const { MoxMathDirection d(*this); d._u = -_u; return d; }

 private:
  MoxMathVector _u{1.0, 0.0, 0.0};
};
