#pragma once
// A curve on a surface through a path in its parameter domain: the (u, v)
// polyline through given points at given parameters, mapped onto the
// surface. Two points give the straight parameter line. Created by the
// factory (CreatePCurve); holds a reference on its surface.
//
// Evaluation costs one surface evaluation after a binary search of the
// parameter (O(log n)).

#include <vector>

#include "MoxCurve.h"
#include "MoxSurParam.h"

class MoxNurbsSurface;

class MoxPCurve : public MoxCurve {
  MOX_DECLARE_CLASS(MoxPCurve)
 public:
  // iParams strictly increasing, one per point, at least two (fatal
  // otherwise, and for a null surface).
  MoxPCurve(MoxGeoFactory* iFactory, MoxNurbsSurface* iSurface, const std::vector<MoxSurParam>& iPoints,
            const std::vector<double>& iParams);

  void GetParamRange(double& oLow, double& oHigh) const override;
  MoxMathPoint Evaluate(double iParam) const override;
  using MoxCurve::Evaluate;
  // The (u, v) at iParam, clamped to the range.
  MoxSurParam EvaluateParam(double iParam) const;

  MoxNurbsSurface* GetSurface() const { return _surface; }
  int GetNumberOfPoints() const { return static_cast<int>(_points.size()); }

 protected:
  ~MoxPCurve() override;

 private:
  MoxNurbsSurface* _surface;
  std::vector<MoxSurParam> _points;
  std::vector<double> _params;
};
