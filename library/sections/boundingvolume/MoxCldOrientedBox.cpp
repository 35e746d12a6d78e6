/*
 * Keeps an axis system together with one length per direction; built from an axis-aligned box, it
 * starts at that box's low corner with the unit world axes.
 */
#include "MoxCldOrientedBox.h"

#include <cmath>

MoxCldOrientedBox::MoxCldOrientedBox(const MoxMathBox& iBox)
    : MoxMathAxis(iBox.GetMin(), MoxMathVector(1.0, 0.0, 0.0), MoxMathVector(0.0, 1.0, 0.0),
                  MoxMathVector(0.0, 0.0, 1.0)) {
  // The absolute value keeps each length non-negative: x from 2 to 5 gives 3.
  _lengths[0] = std::fabs(iBox.GetXMax() - iBox.GetXMin());
  _lengths[1] = std::fabs(iBox.GetYMax() - iBox.GetYMin());
  _lengths[2] = std::fabs(iBox.GetZMax() - iBox.GetZMin());
}

void MoxCldOrientedBox::GetDirections(MoxMathVector& oFirst, MoxMathVector& oSecond, MoxMathVector& oThird) const {
  oFirst = GetFirstDirection();
  oSecond = GetSecondDirection();
  oThird = GetThirdDirection();
}

void MoxCldOrientedBox::GetLengths(double& oFirst, double& oSecond, double& oThird) const {
  oFirst = _lengths[0];
  oSecond = _lengths[1];
  oThird = _lengths[2];
}

// Stored as given, without the absolute value the constructor applies.
void MoxCldOrientedBox::SetLengths(double iFirst, double iSecond, double iThird) {
  _lengths[0] = iFirst;
  _lengths[1] = iSecond;
  _lengths[2] = iThird;
}
