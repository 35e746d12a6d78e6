/*
 * Hands the polyline to the base's distance operator, which copies it, and records its number of
 * points.
 */
#include "MoxCldCurveNBSelectionOper.h"

#include "MoxCldModule.h"
#include "MoxMathSetOfPoints.h"

MOX_IMPLEMENT_CLASS(MoxCldCurveNBSelectionOper, 1, "MoxCldNBSelectionBaseOper", MOX_CLD_MODULE)

void MoxCldCurveNBSelectionOper::SetPolyLine(const MoxMathSetOfPoints& iPoints) {
  _distance.SetPolyLine(iPoints);
  _nbPolyLinePoints = iPoints.GetNumberOfPoints();
}
