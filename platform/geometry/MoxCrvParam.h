#pragma once
// A parameter on a curve: one double. Parameters closer than
// GetTolerance() compare equal, so that a crossing found at the end of one
// span and at the start of the next is the same parameter.
//
// Plain value: copyable, default-constructible (value 0), array-allocatable.

#include "MoxTypes.h"

class MoxCrvParam {
 public:
  MoxCrvParam() = default;
  explicit MoxCrvParam(double iValue) : _value(iValue) {}

  double GetParam() const { return _value; }
  void SetParam(double iValue) { _value = iValue; }
  // lo + w (hi - lo): w = 0 gives lo, w = 1 gives hi.
  void SetParamByRatio(const MoxCrvParam& iLow, const MoxCrvParam& iHigh, double iRatio);

  // -1, 0 or 1 as this parameter lies below, within the tolerance of, or
  // above iOther.
  int Compare(const MoxCrvParam& iOther) const;
  bool operator<(const MoxCrvParam& iOther) const { return Compare(iOther) < 0; }
  bool operator>(const MoxCrvParam& iOther) const { return Compare(iOther) > 0; }
  bool operator==(const MoxCrvParam& iOther) const { return Compare(iOther) == 0; }
  bool operator!=(const MoxCrvParam& iOther) const { return Compare(iOther) != 0; }

  // The parameter tolerance: far below one span of a polyline (spans are
  // 1 long), far above the rounding of a parameter in the thousands.
  static double GetTolerance() { return 1e-9; }

 private:
  double _value = 0.0;
};
