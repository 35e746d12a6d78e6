#pragma once
// A box with its own axes: an axis system (origin and three directions) and a
// length along each direction. Used by deformation lattices and point grids.

#include "MoxMathAxis.h"
#include "MoxMathBox.h"

class MoxCldOrientedBox : public MoxMathAxis {
 public:
  // The world axes at the origin, lengths 1, 1, 1.
  MoxCldOrientedBox() = default;
  // Origin at the box's low corner, directions the unit x, y and z vectors,
  // lengths the box's extents (meaningless for an empty box).
  explicit MoxCldOrientedBox(const MoxMathBox& iBox);

  void GetDirections(MoxMathVector& oFirst, MoxMathVector& oSecond, MoxMathVector& oThird) const;
  // Same as MoxMathAxis::SetDirections, kept here beside GetDirections.
  using MoxMathAxis::SetDirections;
  void GetLengths(double& oFirst, double& oSecond, double& oThird) const;
  void SetLengths(double iFirst, double iSecond, double iThird);

 private:
  double _lengths[3] = {1.0, 1.0, 1.0};
};
