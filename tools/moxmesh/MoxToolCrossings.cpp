// moxmesh crossings: breaks curves drawn on a mesh at their crossings. The
// curves are the polylines of a curve file (as holes and curve subcommands
// write them); each point is placed on the mesh (the vertex, edge or
// triangle nearest to it), the curves are optionally relaxed (edge points
// next to a vertex snapped onto it) and cut wherever two of them cross;
// the pieces are written as polylines.
#include "MoxToolCrossings.h"

#include <cstdio>
#include <string>
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveIntersectOper.h"
#include "MoxCldMeshCurveRelaxOper.h"
#include "MoxCldPolygon.h"
#include "MoxCldUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxRef.h"
#include "MoxTimer.h"
#include "MoxToolArgs.h"
#include "MoxToolCommand.h"
#include "MoxToolCurvePieces.h"
#include "MoxToolCurves.h"
#include "MoxToolMesh.h"
#include "MoxToolPolylineInput.h"
#include "MoxToolReport.h"

namespace {
// Places polylines on a mesh as mesh curves, cuts them where they cross and hands the pieces back
// as plain points. RunCrossings does the command's input and output; MoxToolBreakAtCrossings does
// the work in stages, placing with PlaceCurves, then the optional relaxing, then the cutting, each
// running only if the ones before succeeded. The mesh curves live only inside that function, so
// its result does not depend on them. The resolution must be set on the mesh beforehand, as
// RunCrossings does.
const char* kName = "crossings";

// The polylines as mesh curves appended to oCurves (owned).
bool PlaceCurves(MoxCldPolygon* iMesh, const std::vector<MoxMathSetOfPoints>& iPolylines, double iTolerance,
                 MoxListPtrMoxCldMeshCurve& oCurves, std::string& oError) {
  iMesh->PrepareProjection(TRUE);
  // The error text doubles as the stop flag, so it must be empty on entry; otherwise nothing is
  // placed and the result is false. Ending the loop this way, not by returning, also lets the
  // projection be released after a failure.
  for (size_t k = 0; k < iPolylines.size() && oError.empty(); ++k) {
    MoxCldMeshCurve* curve = new MoxCldMeshCurve(iMesh);
    // Appended before it is filled, so the caller releases the curve even if this polyline turns
    // out to be unusable.
    oCurves.Append(curve);
    const MoxMathSetOfPoints& points = iPolylines[k];
    for (int i = 0; i < points.GetNumberOfPoints(); ++i)
      curve->AppendPoint(MoxToolPlaceOnMesh(iMesh, points[i], iTolerance));
    // Has to precede the count: a polyline of many points that all land on one vertex must be
    // refused as having fewer than two distinct points.
    curve->RemoveDuplicates();
    if (curve->GetNumPoints() < 2)
      oError = "polyline " + std::to_string(k + 1) + " has fewer than two distinct points on the mesh";
  }
  iMesh->ReleaseProjection();
  return oError.empty();
}

// Counts curve points, not mesh vertices: a vertex that two curves pass through counts twice.
// Point numbers in a curve start at 1.
int VertexPoints(const MoxListPtrMoxCldMeshCurve& iCurves) {
  int count = 0;
  for (const MoxCldMeshCurve* curve : iCurves)
    for (int i = 1; i <= curve->GetNumPoints(); ++i) {
      MoxCldMeshPoint p;
      curve->GetMeshPoint(i, p);
      count += p.GetType() == MoxCldMeshPoint::eVertexPoint;
    }
  return count;
}

}  // namespace

// Has a single exit, so both curve lists are released whichever stage fails.
bool MoxToolBreakAtCrossings(MoxCldPolygon* iMesh, const std::vector<MoxMathSetOfPoints>& iPolylines, bool iRelax,
                             double iResolution, MoxToolCrossingsResult& oResult, std::string& oError) {
  MoxListPtrMoxCldMeshCurve curves, pieces;
  bool ok = PlaceCurves(iMesh, iPolylines, iResolution, curves, oError);
  if (ok && iRelax) {
    // The snapped points are found by difference: 4 points on vertices before the relaxation and 7
    // after it give 3.
    const int before = VertexPoints(curves);
    MoxRef<MoxCldMeshCurveRelaxOper> relax(new MoxCldMeshCurveRelaxOper(iMesh));
    relax->Run(curves);
    oResult.snapped = VertexPoints(curves) - before;
  }
  if (ok) {
    MoxRef<MoxCldMeshCurveIntersectOper> oper(new MoxCldMeshCurveIntersectOper(iMesh));
    ok = oper->Run(curves, pieces) != FALSE;
    if (!ok) oError = "a curve could not be broken into regular pieces";
    oResult.curves = curves.Size();
    // Each cut point inside a curve adds one piece to it (a crossing of
    // two curves' insides is two cut points).
    oResult.crossings = pieces.Size() - curves.Size();
    // Copies the positions out, which is what allows the pieces to be released below while the
    // result lives on.
    oResult.pieces = MoxToolCurvePositions(pieces);
  }
  MoxCldUtil::ReleaseObjects(pieces);
  MoxCldUtil::ReleaseObjects(curves);
  return ok;
}

namespace {
int RunCrossings(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  const bool relax = ioArgs.Has("relax");
  const std::string output = ioArgs.Get("output");
  double resolution = 0.0;
  std::string error;
  if (!ioArgs.GetDouble("resolution", 0.0, resolution, error)) return MoxToolFail(kName, error, 2);
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 2u) return MoxToolFail(kName, "expects a mesh file and a curve file", 2);
  if (resolution < 0.0) return MoxToolFail(kName, "--resolution must be positive", 2);
  const std::string meshPath = ioArgs.Positional()[0], curvePath = ioArgs.Positional()[1];
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kName, meshPath));
  if (!mesh) return 1;
  // Replaces the option's value, 0 when none was given, with the one in effect, so that placing
  // the points and the report use the same figure.
  resolution = MoxToolSetCurveResolution(mesh.Get(), resolution);
  std::vector<MoxMathSetOfPoints> polylines;
  if (!MoxToolReadPolylines(curvePath, polylines, error)) return MoxToolFail(kName, error);

  // Times the placing, relaxing and cutting only, not the reading or writing of files.
  MoxTimer timer;
  timer.Start();
  MoxToolCrossingsResult result;
  const bool ok = MoxToolBreakAtCrossings(mesh.Get(), polylines, relax, resolution, result, error);
  timer.Stop();
  if (!ok) return MoxToolFail(kName, "'" + curvePath + "': " + error);
  // Called with or without --output, and before the report, so a failed write ends the run with no
  // report printed.
  if (!MoxToolWritePolylines(kName, result.pieces, output)) return 1;
  MoxToolReport report;
  report.Add("file", meshPath);
  report.Add("curve file", curvePath);
  report.Add("resolution", resolution);
  report.Add("curves", static_cast<long long>(result.curves));
  report.Add("pieces", static_cast<long long>(result.pieces.size()));
  report.Add("crossings", static_cast<long long>(result.crossings));
  report.Add("points snapped", static_cast<long long>(result.snapped));
  report.Add("time_ms", timer.GetElapsed());
  if (!output.empty()) report.Add("output", output);
  report.Print(json);
  return 0;
}
}  // namespace
MOX_TOOL_COMMAND(Crossings, "crossings", "curves on a mesh broken at their crossings",
                 "  moxmesh crossings MESH CURVES [--relax] [--resolution R] [--output FILE.obj|.ply] [--json]\n"
                 "  CURVES is a file of polylines (OBJ l records, PLY edges), as holes and the\n"
                 "  curve subcommands write them; each point goes to the nearest vertex, edge or\n"
                 "  triangle of MESH. --relax snaps edge points next to a vertex onto it. Every\n"
                 "  curve is cut where another crosses it (within R, default 1e-6 of the mesh's box\n"
                 "  diagonal); the pieces are written to --output as polylines. The crossings count\n"
                 "  the points at which a curve was cut.",
                 "json relax", RunCrossings, 0);
