// moxmesh slivers: splits caps (an angle above --cap-angle, the apex nearer
// than the resolution to the opposite edge) and collapses needles (edges
// shorter than the resolution), on the whole mesh or a triangle selection.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "MoxCldPolygon.h"
#include "MoxCldUtil.h"
#include "MoxCldRemoveSliverTrianglesOper.h"
#include "MoxRef.h"
#include "MoxToolCarriedCurves.h"
#include "MoxToolCommand.h"
#include "MoxToolCurves.h"
#include "MoxToolMesh.h"
#include "MoxToolReport.h"
#include "MoxToolSelectionFiles.h"

namespace {
const char* const kName = "slivers";

struct SliverSettings {
  bool json = false;
  std::string path, output, selectionPath, curvesPath, curvesOutput;
  double capAngle = 170.0, resolution = 0.0;
};

// Caps and edges shorter than the tolerance, counted in double precision.
struct SliverCount {
  long long caps = 0, shortEdges = 0;
};

// Measures the mesh independently of the operator, so the counts before and after a run can be
// compared. A triangle adds at most one cap when iCapDegrees is 90 or more, and an edge counts
// once however many triangles use it.
SliverCount CountSlivers(MoxCldPolygon* iMesh, double iCapDegrees, double iTolerance) {
  SliverCount count;
  std::set<std::pair<int, int>> edges;
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
    int v[3];
    if (!iMesh->GetTriangle(t, v)) continue;
    MoxMathPoint p[3];
    for (int k = 0; k < 3; ++k) iMesh->GetPoint(v[k], p[k]);
    for (int k = 0; k < 3; ++k) {
      const MoxMathVector u = p[(k + 1) % 3] - p[k], w = p[(k + 2) % 3] - p[k];
      const MoxMathVector base = p[(k + 2) % 3] - p[(k + 1) % 3];
      // The smaller vertex number goes first, so an edge seen as 7-3 in one triangle and 3-7 in
      // its neighbour is one entry, and only its first insertion can count.
      if (edges.emplace(std::min(v[k], v[(k + 1) % 3]), std::max(v[k], v[(k + 1) % 3])).second &&
          u.Norm() < iTolerance)
        ++count.shortEdges;
      // A zero-length side has no angle and would divide by zero below. The edge count comes
      // before this test, so such an edge still counts as short.
      if (!(u.Norm() > 0.0 && w.Norm() > 0.0 && base.Norm() > 0.0)) continue;
      // Rounding can carry the cosine just past 1 or -1, where acos gives NaN; the clamp prevents
      // that.
      const double angle = std::acos(std::max(-1.0, std::min(1.0, u.Dot(w) / (u.Norm() * w.Norm())))) * 180.0 / M_PI;
      // The cross product's length over the base length is the height of corner k above the base
      // line. With the base from (0, 0) to (10, 0) and the corner at (5, 0.1) that is 1 / 10 =
      // 0.1, at an angle near 177.7 degrees: a cap at the default 170 if the tolerance is above
      // 0.1.
      if (angle > iCapDegrees && (base ^ (p[k] - p[(k + 1) % 3])).Norm() / base.Norm() < iTolerance) ++count.caps;
    }
  }
  return count;
}

// Returns 0 when the settings can be used, otherwise the exit status for the command.
int ParseSlivers(MoxToolArgs& ioArgs, SliverSettings& oSettings) {
  SliverSettings& s = oSettings;
  s.json = ioArgs.Has("json");
  s.output = ioArgs.Get("output");
  s.selectionPath = ioArgs.Get("selection");
  s.curvesPath = ioArgs.Get("curves");
  s.curvesOutput = ioArgs.Get("curves-output");
  std::string error;
  if (!ioArgs.GetDouble("cap-angle", 170.0, s.capAngle, error) ||
      !ioArgs.GetDouble("resolution", 0.0, s.resolution, error))
    return MoxToolFail(kName, error, 2);
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kName, "expects one mesh file", 2);
  s.path = ioArgs.Positional()[0];
  // Negated so that NaN fails as well.
  if (!(s.capAngle >= 0.0 && s.capAngle <= 180.0)) return MoxToolFail(kName, "--cap-angle is 0 to 180 degrees", 2);
  if (ioArgs.Has("resolution") && !(s.resolution > 0.0))
    return MoxToolFail(kName, "--resolution expects a positive length", 2);
  if (!s.curvesOutput.empty() && s.curvesPath.empty()) return MoxToolFail(kName, "--curves-output needs --curves", 2);
  return 0;
}

int RunSlivers(MoxToolArgs& ioArgs) {
  SliverSettings settings;
  if (const int status = ParseSlivers(ioArgs, settings)) return status;
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kName, settings.path));
  if (!mesh) return 1;
  MoxRawCollint selection;
  if (!settings.selectionPath.empty()) {
    std::string error;
    if (!MoxToolReadTriangleSelection(settings.selectionPath, *mesh, selection, error))
      return MoxToolFail(kName, error, 2);
  }
  // From here on the returned tolerance is used, not settings.resolution, which is 0 unless the
  // option was given; both counts and the report share it.
  const double tolerance = MoxToolSetCurveResolution(mesh.Get(), settings.resolution);
  MoxListPtrMoxCldMeshCurve curves;
  if (!settings.curvesPath.empty()) {
    std::string error;
    if (!MoxToolReadCarriedCurves(mesh.Get(), settings.curvesPath, curves, error)) {
      // The list may already hold curves when the reading fails, so this exit releases them as the
      // normal one does.
      MoxCldUtil::ReleaseObjects(curves);
      return MoxToolFail(kName, error, 2);
    }
  }
  MoxToolReport report;
  report.Add("file", settings.path);
  report.Add("resolution", tolerance);
  report.Add("cap angle (deg)", settings.capAngle);
  report.Add("triangles before", static_cast<long long>(mesh->GetNbTriangles(FALSE)));
  // This count and that of the regular curves below are taken first because the run edits the mesh
  // and the curves with it.
  const SliverCount before = CountSlivers(mesh.Get(), settings.capAngle, tolerance);
  report.Add("caps before", before.caps);
  report.Add("short edges before", before.shortEdges);

  const int regularBefore = MoxToolCountRegularCurves(curves);
  MoxRef<MoxCldRemoveSliverTrianglesOper> oper(new MoxCldRemoveSliverTrianglesOper(mesh.Get()));
  oper->SetCapAngle(settings.capAngle);
  const auto start = std::chrono::steady_clock::now();
  // The option decides, not the size of the list: a selection file with no live triangle gives a
  // run on an empty selection, not on the whole mesh.
  const bool done = (settings.selectionPath.empty() ? oper->Run(curves, nullptr)
                                                    : oper->RunOnSelectedTriangles(selection, curves, nullptr)) != FALSE;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Counts the whole mesh even when a selection limited the run, so caps and short edges outside
  // the selection show up as left.
  const SliverCount after = CountSlivers(mesh.Get(), settings.capAngle, tolerance);
  report.Add("caps split", static_cast<long long>(oper->GetNbCapsSplit()));
  report.Add("needles collapsed", static_cast<long long>(oper->GetNbCollapses()));
  report.Add("iterations", static_cast<long long>(oper->GetNbIterations()));
  report.Add("caps left", after.caps);
  report.Add("short edges left", after.shortEdges);
  report.Add("triangles after", static_cast<long long>(mesh->GetNbTriangles(FALSE)));
  if (curves.Size()) {
    report.Add("curves", static_cast<long long>(curves.Size()));
    report.Add("curves regular before", static_cast<long long>(regularBefore));
    report.Add("curves regular after", static_cast<long long>(MoxToolCountRegularCurves(curves)));
  }
  report.Add("seconds", seconds);
  bool saved = true;
  if (!settings.output.empty() && done) {
    saved = MoxToolSaveMesh(kName, settings.output, mesh.Get());
    if (saved) report.Add("written", settings.output);
  }
  // The curves belong to the edited mesh: if the run or the saving of that mesh failed, they are
  // not written.
  if (saved && done && !settings.curvesOutput.empty()) {
    saved = MoxToolWriteCurves(kName, settings.path, "", curves, settings.curvesOutput);
    if (saved) report.Add("curves written", settings.curvesOutput);
  }
  MoxCldUtil::ReleaseObjects(curves);
  report.Print(settings.json);
  // The report is printed even after a failed run, so its counts can still be read; the failure
  // then sets the exit status.
  if (!done) return MoxToolFail(kName, "the sliver removal failed; nothing written");
  return saved ? 0 : 1;
}
}  // namespace

MOX_TOOL_COMMAND(Slivers, "slivers", "splits caps and collapses needles (--cap-angle DEG, --resolution R)",
                 "  moxmesh slivers MESH [--output FILE] [--cap-angle DEG] [--resolution R] [--selection FILE]\n"
                 "                  [--curves FILE [--curves-output FILE]] [--json]\n"
                 "  A cap has an angle above DEG (default 170) and its apex nearer than R to the opposite\n"
                 "  edge: a vertex is put there and the cap and its neighbour are split. A needle has an\n"
                 "  edge shorter than R: those edges are collapsed. R is the mesh's resolution, by\n"
                 "  default 1e-6 of its box diagonal, in model units. --selection limits the run to the\n"
                 "  listed triangles. Reports caps split, needles collapsed, rounds, and the caps and\n"
                 "  short edges left (counted afresh in double precision). --curves places the\n"
                 "  polylines of FILE on the mesh and keeps them on it across the edits; --curves-output\n"
                 "  writes them as they end.",
                 "json", RunSlivers, 31);
