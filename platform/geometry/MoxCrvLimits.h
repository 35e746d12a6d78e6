#pragma once
// The parameter interval [low, high] of a curve.

#include "MoxCrvParam.h"

class MoxCurve;

class MoxCrvLimits {
 public:
  MoxCrvLimits() = default;
  MoxCrvLimits(const MoxCrvParam& iLow, const MoxCrvParam& iHigh) : _low(iLow), _high(iHigh) {}
  // The whole range of the curve (fatal for a null curve).
  explicit MoxCrvLimits(const MoxCurve* iCurve);

  void GetExtremities(MoxCrvParam& oLow, MoxCrvParam& oHigh) const {
    oLow = _low;
    oHigh = _high;
  }
  const MoxCrvParam& GetLow() const { return _low; }
  const MoxCrvParam& GetHigh() const { return _high; }

 private:
  MoxCrvParam _low, _high;
};
