#pragma once
// A curve that is no polyline, for the geometry tests: the arc of the unit
// circle in z = 0 at angles [0, iSweep], parameter = angle.

#include <cmath>

#include "MoxCurve.h"

class MoxTestArcCurve : public MoxCurve {
 public:
  explicit MoxTestArcCurve(double iSweep) : _sweep(iSweep) {}
  void GetParamRange(double& oLow, double& oHigh) const override {
    oLow = 0.0;
    oHigh = _sweep;
  }
  MoxMathPoint Evaluate(double iParam) const override {
    const double a = iParam < 0.0 ? 0.0 : (iParam > _sweep ? _sweep : iParam);
    return MoxMathPoint(std::cos(a), std::sin(a), 0.0);
  }
  using MoxCurve::Evaluate;

 private:
  double _sweep;
};
