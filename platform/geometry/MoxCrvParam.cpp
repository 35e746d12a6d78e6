/*
 * Interpolates and compares curve parameters under an absolute tolerance.
 */
#include "MoxCrvParam.h"

#include <cmath>

void MoxCrvParam::SetParamByRatio(const MoxCrvParam& iLow, const MoxCrvParam& iHigh, double iRatio) {
  _value = iLow._value + iRatio * (iHigh._value - iLow._value);
}

// Equality is not transitive: 0 equals 0.8e-9, which equals 1.6e-9, yet 0 is below 1.6e-9.
int MoxCrvParam::Compare(const MoxCrvParam& iOther) const {
  const double d = _value - iOther._value;
  if (std::fabs(d) <= GetTolerance()) return 0;
  return d < 0.0 ? -1 : 1;
}
