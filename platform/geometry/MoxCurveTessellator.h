#pragma once
// Points along a curve between two parameters, for drawing or sampling:
// from the point at the low limit to the point at the high limit, with
// increasing parameters, consecutive points at most the step apart, every
// chord within the sag of the curve and turning by at most the angle from
// the curve's direction. A polyline (degree-1 NURBS curve) keeps every
// corner inside the limits, so its tessellation is the polyline itself,
// its spans cut into equal pieces no longer than the step.
//
//   MoxCurveTessellator tess(curve, curve->GetLimits(), sag, MoxPI / 4, step);
//   for (int i = 0; i < tess.Run(); ++i) use(tess.GetPoint(i), tess.GetParam(i));
//
// A sag that is not positive reads as the curve's resolution (TolG0 of its
// factory); a step that is not positive sets no step limit. A curve of no
// length still gives its two limit points; a null curve none. Cost O(n +
// L / step) for a polyline of n corners and length L.

#include <vector>

#include "MoxCrvLimits.h"
#include "MoxMathPoint.h"

class MoxCurve;
class MoxMathSetOfPoints;

class MoxCurveTessellator {
 public:
  MoxCurveTessellator(const MoxCurve* iCurve, const MoxCrvLimits& iLimits, double iSag, double iAngle, double iStep);

  // Tessellates; answers the number of points (0 for a null curve).
  int Run();

  int GetNumberOfPoints() const { return static_cast<int>(_points.size()); }
  // Point i and its parameter, 0-based (fatal outside the range).
  const MoxMathPoint& GetPoint(int i) const;
  MoxCrvParam GetParam(int i) const;
  // All points in order.
  void GetPoints(MoxMathSetOfPoints& oPoints) const;

 private:
  // The corner-preserving or sag-bound run of points before the step cut.
  void Simplify(const std::vector<MoxMathPoint>& iPoints, const std::vector<double>& iParams);
  bool ChordFits(const std::vector<MoxMathPoint>& iPoints, size_t iFrom, size_t iTo) const;
  void CutByStep();

  const MoxCurve* _curve;
  MoxCrvLimits _limits;
  double _sag, _angle, _step;
  std::vector<MoxMathPoint> _points;
  std::vector<double> _params;
};
