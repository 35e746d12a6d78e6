#pragma once
// A curve that runs along a reference curve over the reference's whole
// parameter range (the curve of a topological edge). It answers the
// reference's points and parameters and reports the reference's degree, so
// that a sampler can tell a polyline edge and take its corners directly.
//
//   MoxRef<MoxEdgeCurve> edge(new MoxEdgeCurve(factory, polyline));
//   if (edge->GetDegree() == 1) use(edge->GetReferenceCurve());

#include "MoxCurve.h"

class MoxNurbsCurve;

class MoxEdgeCurve : public MoxCurve {
  MOX_DECLARE_CLASS(MoxEdgeCurve)
 public:
  // One reference for the caller; holds one on iReference (fatal if null).
  MoxEdgeCurve(MoxGeoFactory* iFactory, MoxNurbsCurve* iReference);

  void GetParamRange(double& oLow, double& oHigh) const override;
  MoxMathPoint Evaluate(double iParam) const override;
  using MoxCurve::Evaluate;

  // The reference curve; no reference is added for the caller.
  MoxNurbsCurve* GetReferenceCurve() const { return _reference; }
  // The degree of the reference curve.
  int GetDegree() const;

 protected:
  ~MoxEdgeCurve() override;

 private:
  MoxNurbsCurve* _reference;
};
