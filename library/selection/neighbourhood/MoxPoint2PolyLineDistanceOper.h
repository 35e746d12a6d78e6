#pragma once
// Squared distance from a point to a polyline, with the nearest segment
// (1-based) and the parameter t in [0, 1] along it.
//
// Segment rule, for X and the segment from A to B of length L:
// p = (X − A) · (B − A); p ≤ 0 gives t = 0 (A); p / L > L gives t = 1 (B);
// otherwise t = p / L². A zero-length segment answers its end A. Among
// equally near segments the earlier one wins. Cost: O(n) per query.

#include <vector>

#include "MoxBaseUnknown.h"
#include "MoxMathPoint.h"

class MoxMathSetOfPoints;

class MoxPoint2PolyLineDistanceOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxPoint2PolyLineDistanceOper)
 public:
  MoxPoint2PolyLineDistanceOper() = default;
  ~MoxPoint2PolyLineDistanceOper() override = default;

  // Copies the points; precomputes the segment lengths and their inverses
  // (infinite for a zero-length segment).
  void SetPolyLine(const MoxMathSetOfPoints& iPoints);
  int GetNbPoints() const { return static_cast<int>(_points.size()); }

  // Nearest segment of the polyline to iPoint. FALSE with fewer than two
  // points (results unchanged).
  MoxBoolean Run(const MoxMathPoint& iPoint);
  void GetResult(double& oSquareDistance, int& oSegment, double& oParameter) const;
  // Squared distance from iPoint to segment iSegment (1-based) alone.
  double ProjPtOnLine(const MoxMathPoint& iPoint, int iSegment, double& oParameter) const;

  // The segment rule itself, for the segment iA–iB of length iLength.
  static double SegmentDistance2(const MoxMathPoint& iPoint, const MoxMathPoint& iA, const MoxMathPoint& iB,
                                 double iLength, double& oParameter);

 private:
  std::vector<MoxMathPoint> _points;
  std::vector<double> _lengths;
  std::vector<double> _inverseLengths;
  double _squareDistance = 0.0;
  int _segment = 0;
  double _parameter = 0.0;
};
