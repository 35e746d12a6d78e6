/*
 * Holds an origin and three directions by value, each replaceable without touching the others.
 * Nothing here checks length, orthogonality or handedness, so code that needs an orthonormal frame
 * must supply one.
 */
#pragma once
// An axis system: an origin and three direction vectors, by default the
// world axes. The directions are kept as given (no normalisation).

#include "MoxMathPoint.h"
#include "MoxMathVector.h"

class MoxMathAxis {
 public:
  MoxMathAxis() = default;
  MoxMathAxis(const MoxMathPoint& iOrigin, const MoxMathVector& iFirst, const MoxMathVector& iSecond,
              const MoxMathVector& iThird)
      : _origin(iOrigin), _directions{iFirst, iSecond, iThird} {}

  // The getters return references into this object, so they show later changes and must not
  // outlive it.
  const MoxMathPoint& GetOrigin() const { return _origin; }
  const MoxMathVector& GetFirstDirection() const { return _directions[0]; }
  const MoxMathVector& GetSecondDirection() const { return _directions[1]; }
  const MoxMathVector& GetThirdDirection() const { return _directions[2]; }
  // Direction 0, 1 or 2.
  const MoxMathVector& GetDirection(int i) const {
    // The index is 0-based while the named getters count from first: GetDirection(1) is
    // GetSecondDirection().
    MOX_ASSERT(i >= 0 && i <= 2);
    return _directions[i];
  }

  void SetOrigin(const MoxMathPoint& iOrigin) { _origin = iOrigin; }
  void SetDirections(const MoxMathVector& iFirst, const MoxMathVector& iSecond, const MoxMathVector& iThird) {
    _directions[0] = iFirst;
    _directions[1] = iSecond;
    _directions[2] = iThird;
  }
  // Replaces one direction and does not readjust the other two.
  void SetDirection(int i, const MoxMathVector& iDirection) {
    MOX_ASSERT(i >= 0 && i <= 2);
    _directions[i] = iDirection;
  }

 private:
  MoxMathPoint _origin;
  MoxMathVector _directions[3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
};
