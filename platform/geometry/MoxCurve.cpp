/*
 * Finds a curve's end points by asking the subclass for its range, then evaluating at either
 * limit.
 */
#include "MoxCurve.h"

MOX_IMPLEMENT_CLASS(MoxCurve, 1, "MoxGeometry", "MoxCldPlatform")

MoxMathPoint MoxCurve::GetStartPoint() const {
  double low = 0.0, high = 0.0;
  GetParamRange(low, high);
  return Evaluate(low);
}

MoxMathPoint MoxCurve::GetEndPoint() const {
  double low = 0.0, high = 0.0;
  GetParamRange(low, high);
  return Evaluate(high);
}
