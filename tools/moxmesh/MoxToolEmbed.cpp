// moxmesh embed: 3D polylines near a mesh made into regular curves on it, by
// closest point or along a direction; --refine then refines the mesh along
// them until no triangle holds two of their face points. Without a polyline
// a circle above the mesh is mapped along -z and refined along (the demo).
#include "MoxToolEmbed.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "MoxCldCurve2MeshCurveOper.h"
#include "MoxCldCurveRefineOper.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldPolygon.h"
#include "MoxCldUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMathBox.h"
#include "MoxMathConstants.h"
#include "MoxNurbsCurve.h"
#include "MoxRef.h"
#include "MoxTimer.h"
#include "MoxToolArgs.h"
#include "MoxToolCommand.h"
#include "MoxToolCurves.h"
#include "MoxToolMesh.h"
#include "MoxToolPolylineInput.h"
#include "MoxToolReport.h"

namespace {
const char* const kName = "embed";

// The points one polyline gives the operator: resampled with a step, closed
// with --closed.
void SetPoints(MoxCldPolygon* iMesh, const MoxMathSetOfPoints& iPolyline, const MoxToolEmbedOptions& iOptions,
               MoxCldCurve2MeshCurveOper& ioEmbed) {
  // With a step the polyline becomes a NURBS curve and the operator does the sampling and the
  // closing. Without one, the points below are handed over as they are and have to be closed here.
  if (iOptions.step > 0.0) {
    MoxRef<MoxNurbsCurve> curve(new MoxNurbsCurve(iMesh->GetFactory(), iPolyline));
    ioEmbed.SetCurve(curve.Get(), iOptions.step, iOptions.sag, iOptions.closed);
    return;
  }
  MoxMathSetOfPoints points = iPolyline;
  const int n = points.GetNumberOfPoints();
  // The first point is repeated at the end unless the last one already lies on it, which avoids a
  // closing segment of zero length. Three corners A B C become A B C A, while A B C A stays as it
  // is. A single point cannot be closed.
  if (iOptions.closed && n > 1 && points[0].DistanceTo(points[n - 1]) > 0.0) points.Append(points[0]);
  ioEmbed.SetCurvePoints(points);
}

// The pass and triangle counts are stored before ok is looked at, so a failed refinement still
// tells how far it got. The triangles added are a difference of counts: 5000 before and 5240 after
// give 240.
bool Refine(MoxCldPolygon* iMesh, const MoxListPtrMoxCldMeshCurve& iCurves, MoxToolEmbedResult& oResult,
            std::string& oError) {
  const int before = iMesh->GetNbTriangles(FALSE);
  MoxRef<MoxCldCurveRefineOper> refine(new MoxCldCurveRefineOper);
  const bool ok = refine->Run(iMesh, iCurves) != FALSE;
  oResult.passes = refine->GetNbPasses();
  oResult.trianglesAdded = iMesh->GetNbTriangles(FALSE) - before;
  if (!ok) oError = "the refinement along the curves stopped after " + std::to_string(oResult.passes) + " passes";
  return ok;
}
}  // namespace

// Runs one operator over the polylines in turn, each adding its curves to the same list, and
// refines once for all of them afterwards. The mesh is therefore unchanged by refinement while
// polylines are still being mapped. The counters of oResult are added to, so the caller should
// pass a fresh result.
bool MoxToolEmbedPolylines(MoxCldPolygon* iMesh, const std::vector<MoxMathSetOfPoints>& iPolylines,
                           const MoxToolEmbedOptions& iOptions, MoxToolEmbedResult& oResult, std::string& oError) {
  MoxListPtrMoxCldMeshCurve curves;
  bool ok = true;
  {
    // The inner block ends the operator's reference before the refinement starts to change the
    // mesh.
    MoxRef<MoxCldCurve2MeshCurveOper> embed(new MoxCldCurve2MeshCurveOper(iMesh));
    if (iOptions.alongDirection) embed->SetDirection(iOptions.direction);
    // The loop ends at the first polyline that fails. Its own counts are still added, and the
    // message numbers polylines from 1.
    for (size_t k = 0; k < iPolylines.size() && ok; ++k) {
      SetPoints(iMesh, iPolylines[k], iOptions, *embed);
      ok = embed->Run(curves) != FALSE;
      oResult.samples += iPolylines[k].GetNumberOfPoints();
      oResult.mapped += embed->GetNbMapped();
      oResult.filtered += embed->GetNbFiltered();
      if (!ok)
        oError = "polyline " + std::to_string(k + 1) + ": " +
                 (embed->GetNbMapped() < 2 ? "fewer than two of its points map onto the mesh"
                                           : "its mapped points could not be joined on the mesh");
    }
  }
  if (ok && iOptions.refine) ok = Refine(iMesh, curves, oResult, oError);
  // Positions and lengths are read after the refinement and before the curves are released, since
  // oResult must not depend on the curve objects. This part also runs after a failure, so curves
  // made by earlier polylines are released then as well.
  oResult.curves = MoxToolCurvePositions(curves);
  for (const MoxCldMeshCurve* curve : curves) oResult.lengths.push_back(curve->GetLength());
  MoxCldUtil::ReleaseObjects(curves);
  return ok;
}

MoxMathSetOfPoints MoxToolCircleAbove(MoxCldPolygon* iMesh) {
  MoxMathBox box;
  iMesh->GetBoundingBox(box);
  const MoxMathPoint centre = box.GetCenter();
  // Lengths 0 and 1 are the X and Y sides. For a box of 100 x 60 x 20 the radius is 0.35 * 60 =
  // 21, and with a diagonal of about 118.3 the circle lies about 11.8 above the top.
  const double radius = 0.35 * std::min(box.GetLength(0), box.GetLength(1));
  const double z = box.GetZMax() + 0.1 * box.GetDiagonal();
  const int n = 1000;
  MoxMathSetOfPoints points;
  // The loop includes i = n, giving 1001 points of which the last falls on the first up to
  // rounding. The circle is thus closed by its own points.
  for (int i = 0; i <= n; ++i) {
    const double angle = 2.0 * MoxPI * i / n;
    points.Append(MoxMathPoint(centre.GetX() + radius * std::cos(angle), centre.GetY() + radius * std::sin(angle), z));
  }
  return points;
}

namespace {
// Fills oOptions from the command line, or returns false with the message in oError. Nothing is
// printed here; RunEmbed does that and exits with 2.
bool ParseOptions(MoxToolArgs& ioArgs, MoxToolEmbedOptions& oOptions, std::string& oError) {
  if (!ioArgs.GetDouble("step", 0.0, oOptions.step, oError) || !ioArgs.GetDouble("sag", -1.0, oOptions.sag, oError))
    return false;
  // Zero is the default and means no resampling, so just negative values are refused.
  if (oOptions.step < 0.0) return oError = "--step must be positive", false;
  oOptions.closed = ioArgs.Has("closed");
  oOptions.refine = ioArgs.Has("refine") || !ioArgs.Has("polyline");
  // Without a polyline the circle floats above the mesh, so it is mapped along a direction and
  // closed, and refinement is switched on above. The direction stays the struct's default of
  // 0,0,-1 unless --direction replaces it below.
  if (!ioArgs.Has("polyline")) {
    oOptions.alongDirection = true;
    oOptions.closed = true;
  }
  if (!ioArgs.Has("direction")) return true;
  // The length test refuses 0,0,0, which points nowhere. Other vectors are passed on as typed,
  // without being scaled to length 1 here.
  std::vector<double> xyz;
  if (!MoxToolArgs::ParseNumbers(ioArgs.Get("direction"), ',', 3, xyz) ||
      std::sqrt(xyz[0] * xyz[0] + xyz[1] * xyz[1] + xyz[2] * xyz[2]) == 0.0)
    return oError = "--direction expects three numbers X,Y,Z, not all zero", false;
  oOptions.alongDirection = true;
  oOptions.direction = MoxMathVector(xyz[0], xyz[1], xyz[2]);
  return true;
}

// Formats each length as a JSON number with nine significant digits. The longest such text, like
// -1.23456789e-300, fits easily in 32 characters.
std::vector<std::string> JsonLengths(const std::vector<double>& iLengths) {
  std::vector<std::string> values;
  for (double length : iLengths) {
    char number[32];
    std::snprintf(number, sizeof number, "%.9g", length);
    values.push_back(number);
  }
  return values;
}

int RunEmbed(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  const std::string output = ioArgs.Get("output"), curvesOutput = ioArgs.Get("curves-output");
  const std::string polylinePath = ioArgs.Get("polyline");
  MoxToolEmbedOptions options;
  std::string error;
  if (!ParseOptions(ioArgs, options, error)) return MoxToolFail(kName, error, 2);
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1u) return MoxToolFail(kName, "expects one mesh file", 2);
  // Without --refine the curves go to --output, so a second file for them would have no use. With
  // it, --output is taken by the mesh.
  if (!curvesOutput.empty() && !options.refine) return MoxToolFail(kName, "--curves-output needs --refine", 2);
  const std::string meshPath = ioArgs.Positional()[0];
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kName, meshPath));
  if (!mesh) return 1;
  // MoxToolEmbedPolylines expects the mesh to have its curve resolution already, so this must come
  // before the call. The value is kept for the report.
  const double resolution = MoxToolSetCurveResolution(mesh.Get(), 0.0);
  std::vector<MoxMathSetOfPoints> polylines;
  if (polylinePath.empty())
    polylines.push_back(MoxToolCircleAbove(mesh.Get()));
  else if (!MoxToolReadPolylines(polylinePath, polylines, error))
    return MoxToolFail(kName, error);

  // The timer covers the mapping and refinement, not the reading or writing of files.
  MoxTimer timer;
  timer.Start();
  MoxToolEmbedResult result;
  const bool ok = MoxToolEmbedPolylines(mesh.Get(), polylines, options, result, error);
  timer.Stop();
  const std::string what = polylinePath.empty() ? std::string("the circle") : "'" + polylinePath + "'";
  // A failure returns before the writes below, so neither a partly refined mesh nor an incomplete
  // set of curves is saved.
  if (!ok) return MoxToolFail(kName, what + ": " + error);
  // What --output receives depends on the mode: the refined mesh here, the curves in the other
  // branch. The mesh is written first, and if that fails the curves are not written.
  if (options.refine) {
    if (!output.empty() && !MoxToolSaveMesh(kName, output, mesh.Get())) return 1;
    if (!MoxToolWritePolylines(kName, result.curves, curvesOutput)) return 1;
  } else if (!MoxToolWritePolylines(kName, result.curves, output)) {
    return 1;
  }
  double total = 0.0;
  for (double length : result.lengths) total += length;
  MoxToolReport report;
  report.Add("file", meshPath);
  report.Add("polyline", polylinePath.empty() ? std::string("circle above the mesh") : polylinePath);
  report.Add("mapping", options.alongDirection ? std::string("along a direction") : std::string("closest point"));
  report.Add("resolution", resolution);
  report.Add("samples", static_cast<long long>(result.samples));
  report.Add("samples mapped", static_cast<long long>(result.mapped));
  report.Add("points filtered out", static_cast<long long>(result.filtered));
  report.Add("curves", static_cast<long long>(result.curves.size()));
  report.Add("curve length", total);
  if (options.refine) {
    report.Add("passes", static_cast<long long>(result.passes));
    report.Add("triangles added", static_cast<long long>(result.trianglesAdded));
  }
  report.Add("time_ms", timer.GetElapsed());
  if (!output.empty()) report.Add("output", output);
  // The text report has just the total; the length of each single curve is added for JSON.
  if (json) report.AddJsonArray("curve lengths", JsonLengths(result.lengths));
  report.Print(json);
  return 0;
}
}  // namespace

MOX_TOOL_COMMAND(Embed, "embed", "3D polylines made into regular curves on the mesh (--refine: refined along them)",
                 "  moxmesh embed MESH [--polyline FILE] [--direction X,Y,Z] [--step S [--sag G]] [--closed]\n"
                 "                [--refine [--curves-output FILE]] [--output FILE] [--json]\n"
                 "  Each polyline of FILE (OBJ l records, PLY edges, or x y z lines, a blank line\n"
                 "  between polylines) is mapped onto MESH point by point, to the closest point or\n"
                 "  along the direction (points that miss are dropped), back-and-forth points are\n"
                 "  removed and the rest joined by paths on the mesh; --step resamples each polyline,\n"
                 "  --closed closes it. --output writes the curves as polylines; with --refine the\n"
                 "  mesh is refined until no triangle holds two face points of the curves, --output\n"
                 "  writes the refined mesh and --curves-output the curves on it. Without --polyline:\n"
                 "  a circle above the mesh, mapped along -z and refined along (the demo).",
                 "json closed refine", RunEmbed, 46);
