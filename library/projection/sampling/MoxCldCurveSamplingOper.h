#pragma once
// Sample points of a curve, in curve order, with the curve parameter of
// each, for the operators that project or convert curves.
//
//   MoxRef<MoxCldCurveSamplingOper> sampler(new MoxCldCurveSamplingOper);
//   if (sampler->Run(curve, step, sag)) {
//     MoxMathSetOfPoints points;
//     sampler->GetSamplePoints(points);
//     int count = 0; MoxCrvParam* params = nullptr;
//     sampler->GetSampleParams(count, params);   // delete[] params afterwards
//   }
//
// A polyline edge (an edge curve on a degree-1 NURBS curve) is sampled
// through its control points, every span cut into equal pieces no longer
// than the step; any other curve through the platform's tessellator (sag,
// angle pi/4, step). A curve of no length, or one whose sampling failed,
// gives its two end points. Cost: O(n + L / step) for a polyline of n
// corners and length L; the tessellator's cost otherwise.

#include "MoxBaseUnknown.h"
#include "MoxCrvParam.h"
#include "MoxMathSetOfPoints.h"
#include "MoxTypes.h"

class MoxCurve;
class MoxNurbsCurve;

class MoxCldCurveSamplingOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldCurveSamplingOper)
 public:
  MoxCldCurveSamplingOper() = default;

  // Samples iCurve, replacing the samples of any earlier run. A step below
  // the length threshold of the curve's tolerance reads as 10 % of the
  // curve's length, a sag below it as 20 % of the step (at least TolG0).
  // FALSE, the earlier samples kept, for a null curve.
  MoxBoolean Run(const MoxCurve* iCurve, double iStep, double iSag);

  // A copy of the samples (empty before the first run).
  void GetSamplePoints(MoxMathSetOfPoints& oPoints) const { oPoints = _SmpPoints; }
  // A new array of one parameter per sample, which the caller frees with
  // delete[]. oParams must be null on entry and a run must have stored
  // parameters (both fatal). Count 0 and null if the allocation fails.
  void GetSampleParams(int& oCount, MoxCrvParam*& oParams) const;

 protected:
  ~MoxCldCurveSamplingOper() override;

 private:
  void DropSamples();
  // The control points of the polyline iNurbs with parameters spread over
  // the limits of iCurve by chord length along the control polygon.
  static void SampleControlPoints(const MoxCurve* iCurve, const MoxNurbsCurve* iNurbs, double iLength,
                                  MoxMathSetOfPoints& oPoints, MoxMathSetOfPoints& oParams);
  MoxBoolean SampleControlPoints(const MoxCurve* iCurve, const MoxNurbsCurve* iNurbs, double iLength, double iStep);
  MoxBoolean SampleTessellator(const MoxCurve* iCurve, double iLength, double iStep, double iSag);
  MoxBoolean SampleCurveEnds(const MoxCurve* iCurve);
  void StoreParams(int iCount, const double* iParams);

  MoxMathSetOfPoints _SmpPoints;
  MoxCrvParam* _aSmpParams = nullptr;
  int _NbSmpParams = 0;
};
