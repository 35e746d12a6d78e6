/*
 * Projects a polyline onto a set of meshes, either to the closest point or along a direction, and
 * returns the projected points split into runs by supporting mesh. The operator is given the
 * meshes, then the curve with its sampling, then is run and read out, in that order. Its flat list
 * of run starts and supports is expanded into runs with explicit last points, from which
 * RunsOnMeshes later cuts the polylines.
 */
#include "MoxToolCurveProjection.h"

#include <cstdio>

#include "MoxCldCurveProjectionOper.h"
#include "MoxNurbsCurve.h"
#include "MoxRef.h"

std::string MoxToolProjectionMode::Name() const {
  if (!alongDirection) return "closest point";
  char text[96];
  std::snprintf(text, sizeof text, "direction %g,%g,%g%s", direction.GetX(), direction.GetY(), direction.GetZ(),
                furthest ? " furthest" : "");
  return text;
}

std::vector<MoxMathSetOfPoints> MoxToolCurveProjection::RunsOnMeshes() const {
  std::vector<MoxMathSetOfPoints> lines;
  for (const MoxToolProjectionRun& run : runs) {
    // Mesh ids start at 1, so zero or below means the run lies on no mesh.
    if (run.support <= 0) continue;
    MoxMathSetOfPoints line;
    for (int i = run.first; i <= run.last; ++i) line.Append(points[i]);
    lines.push_back(line);
  }
  return lines;
}

MoxToolCurveProjection MoxToolProjectCurve(MoxGeoFactory* iFactory, const MoxToolProjectionMode& iMode,
                                           std::vector<MoxCldPolygon*>& iMeshes, const MoxMathSetOfPoints& iCurve,
                                           double iStep, double iSag) {
  std::vector<int> ids;
  for (size_t m = 0; m < iMeshes.size(); ++m) ids.push_back(static_cast<int>(m) + 1);
  MoxRef<MoxNurbsCurve> curve(new MoxNurbsCurve(iFactory, iCurve));
  MoxRef<MoxCldCurveProjectionOper> projection(
      new MoxCldCurveProjectionOper(iFactory, iMode.alongDirection ? 2 : 1,
                                    iMode.alongDirection ? &iMode.direction : nullptr, iMode.furthest ? TRUE : FALSE));
  projection->SetMeshes(static_cast<int>(iMeshes.size()), iMeshes.data(), ids.data());
  MoxToolCurveProjection result;
  result.mode = iMode.Name();
  MoxRawColldouble params;
  MoxRawCollint runs;
  // The first failing step ends the chain, and the result goes back with its mode name and no
  // runs.
  if (!projection->SetProjectionCurve(curve.Get(), iStep, iSag) || !projection->Run() ||
      !projection->GetResults(result.points, params, runs))
    return result;
  result.params.assign(params.begin(), params.end());
  result.trials = projection->GetNumberOfTrials();
  const int nbPoints = result.points.GetNumberOfPoints();
  // Runs come as pairs of first point and support, and a run ends just before the next one starts.
  // With 10 points, the list 0,1,6,-1 gives points 0..5 on mesh 1 and 6..9 on none, adding 4 to
  // unsupported.
  for (int r = 1; r + 1 <= runs.Size(); r += 2) {
    MoxToolProjectionRun run;
    run.first = runs[r];
    run.support = runs[r + 1];
    run.last = r + 2 <= runs.Size() ? runs[r + 2] - 1 : nbPoints - 1;
    if (run.support < 0) result.unsupported += run.last - run.first + 1;
    result.runs.push_back(run);
  }
  return result;
}
