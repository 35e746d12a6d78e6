#pragma once
// An axis-aligned box, empty at construction and after Reset, grown by
// points and boxes. An empty box intersects nothing and contains nothing;
// its extremities are meaningless (min above max).

#include <cfloat>
#include <cmath>

#include "MoxMathPoint.h"
#include "MoxTypes.h"

class MoxMathBox {
 public:
  MoxMathBox() = default;
  // The box spanned by two corners, in any order.
  MoxMathBox(const MoxMathPoint& iP1, const MoxMathPoint& iP2) { AddInside(iP1); AddInside(iP2); }

  void Reset() {
    _min[0] = _min[1] = _min[2] = DBL_MAX;
    _max[0] = _max[1] = _max[2] = -DBL_MAX;
  }
  MoxBoolean IsEmpty() const { return _min[0] > _max[0] ? TRUE : FALSE; }

  void AddInside(const MoxMathPoint& iP) { AddInside(iP.GetX(), iP.GetY(), iP.GetZ()); }
  void AddInside(double iX, double iY, double iZ) {
    if (iX < _min[0]) _min[0] = iX;
    if (iX > _max[0]) _max[0] = iX;
    if (iY < _min[1]) _min[1] = iY;
    if (iY > _max[1]) _max[1] = iY;
    if (iZ < _min[2]) _min[2] = iZ;
    if (iZ > _max[2]) _max[2] = iZ;
  }
  // Adding an empty box changes nothing.
  void AddInside(const MoxMathBox& iBox) {
    if (iBox.IsEmpty()) return;
    AddInside(iBox._min[0], iBox._min[1], iBox._min[2]);
    AddInside(iBox._max[0], iBox._max[1], iBox._max[2]);
  }

  double GetXMin() const { return _min[0]; }
  double GetYMin() const { return _min[1]; }
  double GetZMin() const { return _min[2]; }
  double GetXMax() const { return _max[0]; }
  double GetYMax() const { return _max[1]; }
  double GetZMax() const { return _max[2]; }
  MoxMathPoint GetMin() const { return {_min[0], _min[1], _min[2]}; }
  MoxMathPoint GetMax() const { return {_max[0], _max[1], _max[2]}; }
  MoxMathPoint GetCenter() const { return (GetMin() + GetMax()) * 0.5; }
  // Extent along x, y or z (0, 1, 2); 0 for an empty box.
  double GetLength(int iAxis) const {
    MOX_ASSERT(iAxis >= 0 && iAxis <= 2);
    return IsEmpty() ? 0.0 : _max[iAxis] - _min[iAxis];
  }
  // Length of the diagonal; 0 for an empty box.
  double GetDiagonal() const {
    if (IsEmpty()) return 0.0;
    return (GetMax() - GetMin()).Norm();
  }

  // Grows every side by iOffset (shrinks for a negative one); an empty box
  // stays empty.
  void Enlarge(double iOffset) {
    if (IsEmpty()) return;
    for (int k = 0; k < 3; ++k) { _min[k] -= iOffset; _max[k] += iOffset; }
    if (_min[0] > _max[0] || _min[1] > _max[1] || _min[2] > _max[2]) Reset();
  }

  // TRUE when the boxes overlap or lie within iTol of each other; touching
  // boxes intersect with iTol = 0. FALSE when either is empty.
  MoxBoolean IsIntersecting(const MoxMathBox& iBox, double iTol = 0.0) const {
    if (IsEmpty() || iBox.IsEmpty()) return FALSE;
    for (int k = 0; k < 3; ++k)
      if (_min[k] > iBox._max[k] + iTol || iBox._min[k] > _max[k] + iTol) return FALSE;
    return TRUE;
  }
  // TRUE when the point lies in the box widened by iTol (boundary included).
  MoxBoolean IsInside(const MoxMathPoint& iP, double iTol = 0.0) const {
    if (IsEmpty()) return FALSE;
    for (int k = 0; k < 3; ++k)
      if (iP[k] < _min[k] - iTol || iP[k] > _max[k] + iTol) return FALSE;
    return TRUE;
  }

 private:
  double _min[3] = {DBL_MAX, DBL_MAX, DBL_MAX};
  double _max[3] = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
};
