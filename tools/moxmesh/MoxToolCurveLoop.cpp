/*
 * Chains polylines into one loop: they are wrapped as curves, ordered and oriented by the sorter,
 * and the sorted pointers are turned back into 1-based input numbers. Those numbers then pick the
 * input points to join up. Whether the loop closes is decided before the points are joined,
 * because the joining uses it.
 */
#include "MoxToolCurveLoop.h"

#include "MoxCldCurveSorter.h"
#include "MoxGeoFactory.h"
#include "MoxNurbsCurve.h"
#include "MoxRef.h"

namespace {
// Finds the input number by pointer identity; 0 means the curve is not among the inputs.
int NumberOf(const std::vector<MoxRef<MoxNurbsCurve>>& iCurves, const MoxCurve* iCurve) {
  for (size_t c = 0; c < iCurves.size(); ++c)
    if (iCurves[c].Get() == iCurve) return static_cast<int>(c) + 1;
  return 0;
}

// The loop's points, each curve run in its orientation, joints once.
MoxMathSetOfPoints Chained(const std::vector<MoxMathSetOfPoints>& iPoints, const MoxToolCurveLoop& iLoop) {
  MoxMathSetOfPoints line;
  for (size_t k = 0; k < iLoop.curves.size(); ++k) {
    const MoxMathSetOfPoints& points = iPoints[iLoop.curves[k] - 1];
    const int n = points.GetNumberOfPoints();
    // Once the line has points, the next curve's first point in running order is skipped as the
    // joint. A reversed curve of 3 points adds its points 1 and 0.
    for (int i = line.GetNumberOfPoints() ? 1 : 0; i < n; ++i) line.Append(points[iLoop.orientations[k] == 1 ? i : n - 1 - i]);
  }
  // The ends may differ by up to the tolerance; copying the first point makes them equal exactly.
  if (iLoop.closed && line.GetNumberOfPoints() > 2) line[line.GetNumberOfPoints() - 1] = line[0];
  return line;
}

}  // namespace

MoxToolCurveLoop MoxToolChainLoop(const std::vector<MoxMathSetOfPoints>& iPoints, double iTolerance) {
  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory);
  std::vector<MoxRef<MoxNurbsCurve>> curves;
  MoxListPtrMoxCurve input, loopCurves, rest;
  for (const MoxMathSetOfPoints& points : iPoints) {
    curves.emplace_back(new MoxNurbsCurve(factory.Get(), points));
    input.Append(curves.back().Get());
  }
  MoxRef<MoxCldCurveSorter> sorter(new MoxCldCurveSorter);
  sorter->SetTolerance(iTolerance);
  MoxRawCollint orientations;
  MoxToolCurveLoop loop;
  sorter->Sort(input, loopCurves, orientations, rest);
  for (int k = 1; k <= loopCurves.Size(); ++k) {
    loop.curves.push_back(NumberOf(curves, loopCurves[k]));
    loop.orientations.push_back(orientations[k]);
  }
  for (int k = 1; k <= rest.Size(); ++k) loop.rest.push_back(NumberOf(curves, rest[k]));
  if (!loop.curves.empty()) {
    const MoxCurve* first = loopCurves[1];
    const MoxCurve* last = loopCurves[loopCurves.Size()];
    // A reversed first curve starts the loop at its own end point, and a reversed last one ends it
    // at its start point.
    const MoxMathPoint start = orientations[1] == 1 ? first->GetStartPoint() : first->GetEndPoint();
    const MoxMathPoint end = orientations[orientations.Size()] == 1 ? last->GetEndPoint() : last->GetStartPoint();
    loop.closed = start.DistanceTo(end) <= iTolerance;
  }
  loop.polyline = Chained(iPoints, loop);
  return loop;
}

