#pragma once
// Base of the counted 3D curves: a parameter range [low, high] and a point
// for every parameter in it. The start and end points are the points at
// the two ends of the range.

#include "MoxCrvLimits.h"
#include "MoxCrvParam.h"
#include "MoxGeometry.h"
#include "MoxMathPoint.h"

class MoxCurve : public MoxGeometry {
  MOX_DECLARE_CLASS(MoxCurve)
 public:
  explicit MoxCurve(MoxGeoFactory* iFactory = nullptr) : MoxGeometry(iFactory) {}

  virtual void GetParamRange(double& oLow, double& oHigh) const = 0;
  // The point at iParam; parameters outside the range are clamped to it.
  virtual MoxMathPoint Evaluate(double iParam) const = 0;

  // The same at a curve parameter (the point command).
  MoxMathPoint Evaluate(const MoxCrvParam& iParam) const { return Evaluate(iParam.GetParam()); }
  // The whole parameter range as limits.
  MoxCrvLimits GetLimits() const { return MoxCrvLimits(this); }

  MoxMathPoint GetStartPoint() const;
  MoxMathPoint GetEndPoint() const;

 protected:
  ~MoxCurve() override = default;
};
