#pragma once
// Neighbourhood selection around a polyline of 3D points: the polyline is
// given here, everything else is MoxCldNBSelectionBaseOper's.

#include "MoxCldNBSelectionBaseOper.h"

class MoxMathSetOfPoints;

class MoxCldCurveNBSelectionOper : public MoxCldNBSelectionBaseOper {
  MOX_DECLARE_CLASS(MoxCldCurveNBSelectionOper)
 public:
  explicit MoxCldCurveNBSelectionOper(MoxCldPolygon* iMesh = nullptr) : MoxCldNBSelectionBaseOper(iMesh) {}

  // Copies the points; fewer than two select nothing.
  void SetPolyLine(const MoxMathSetOfPoints& iPoints);

 protected:
  ~MoxCldCurveNBSelectionOper() override = default;
};
