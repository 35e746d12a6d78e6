// moxmesh intersect: the intersection curves of two meshes (curves on the
// first, with --both also on the second), of every pair of a set of
// meshes, or of one mesh and a copy of itself moved by --move.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshMeshIntersectOper.h"
#include "MoxCldPolygon.h"
#include "MoxCldUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMathBox.h"
#include "MoxRawCollPV.h"
#include "MoxRef.h"
#include "MoxTimer.h"
#include "MoxToolArgs.h"
#include "MoxToolCommand.h"
#include "MoxToolCurves.h"
#include "MoxToolMesh.h"
#include "MoxToolReport.h"
#include "MoxToolTerminal.h"

namespace {
const char* kName = "intersect";

// The move is either parsed from the command line or, for a single mesh without --move, filled in
// by Load.
struct Options {
  bool json = false, both = false;
  std::string out, output;
  double resolution = 0.0;
  bool hasMove = false;
  double move[3] = {0, 0, 0};
};

// Reads exactly three finite numbers separated by commas. "1,0,-2.5" gives {1, 0, -2.5}; "1,2"
// fails at the missing second comma, and "1,2,3x" fails because text is left over. On failure
// oMove may already be partly overwritten.
bool ParseMove(const std::string& iText, double oMove[3]) {
  const char* p = iText.c_str();
  for (int k = 0; k < 3; ++k) {
    char* end = nullptr;
    oMove[k] = std::strtod(p, &end);
    // strtod leaves end at p when it finds no number, and it accepts "inf" and "nan", which would
    // ruin every moved point.
    if (end == p || !std::isfinite(oMove[k])) return false;
    p = end;
    if (k < 2 && *p++ != ',') return false;
  }
  return *p == '\0';
}

// Returns 0, or the exit status 2 once the message is printed.
int ParseOptions(MoxToolArgs& ioArgs, Options& oOptions) {
  std::string error;
  oOptions.json = ioArgs.Has("json");
  oOptions.both = ioArgs.Has("both");
  oOptions.out = ioArgs.Get("out");
  oOptions.output = ioArgs.Get("output");
  oOptions.hasMove = ioArgs.Has("move");
  if (oOptions.hasMove && !ParseMove(ioArgs.Get("move"), oOptions.move))
    return MoxToolFail(kName, "--move expects DX,DY,DZ", 2);
  if (!ioArgs.GetDouble("resolution", 0.0, oOptions.resolution, error)) return MoxToolFail(kName, error, 2);
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  const size_t n = ioArgs.Positional().size();
  if (n == 0) return MoxToolFail(kName, "expects one mesh file or more", 2);
  // An absent option leaves 0, which is passed on as "not chosen", so an explicit 0 has to be
  // refused here. The negated comparison also refuses NaN.
  if (ioArgs.Has("resolution") && !(oOptions.resolution > 0.0))
    return MoxToolFail(kName, "--resolution expects a positive length", 2);
  if (oOptions.hasMove && n != 1) return MoxToolFail(kName, "--move goes with a single mesh", 2);
  // One mesh is allowed as well, because Load adds its moved copy and makes it two.
  if (oOptions.both && n != 2 && n != 1) return MoxToolFail(kName, "--both goes with two meshes", 2);
  return 0;
}

// The meshes of the command line, each with its factory; a single mesh
// comes with a moved copy of itself. Released by the destructor.
struct Meshes {
  std::vector<MoxCldPolygon*> meshes;
  std::vector<std::string> names;
  ~Meshes() {
    for (MoxCldPolygon* mesh : meshes) mesh->Release();
  }
};

void Move(MoxCldPolygon* ioMesh, const double iMove[3]) {
  // Point numbers start at 1, and a number in this range need not be a vertex, hence the test
  // before moving it.
  for (int v = 1; v <= ioMesh->GetNbPoints(TRUE); ++v) {
    if (!ioMesh->IsAVertex(v)) continue;
    MoxMathPoint p;
    ioMesh->GetPoint(v, p);
    ioMesh->SetPoint(v, MoxMathPoint(p.GetX() + iMove[0], p.GetY() + iMove[1], p.GetZ() + iMove[2]));
  }
}

bool Load(const std::vector<std::string>& iPaths, Options& ioOptions, Meshes& oMeshes, double& oResolution) {
  for (const std::string& path : iPaths) {
    MoxCldPolygon* mesh = MoxToolLoadMesh(kName, path);
    if (!mesh) return false;
    // Stored as soon as it is loaded, so that the destructor releases it even when a later file
    // fails.
    oMeshes.meshes.push_back(mesh);
    oMeshes.names.push_back(path);
  }
  if (iPaths.size() == 1) {
    // Loaded from the file a second time, which gives an independent mesh: moving it leaves the
    // first one in place.
    MoxCldPolygon* copy = MoxToolLoadMesh(kName, iPaths[0]);
    if (!copy) return false;
    // The default is stored in the options because the report prints it later. With a box diagonal
    // of 200 the move is 10,0,0.
    if (!ioOptions.hasMove) {
      MoxMathBox box;
      copy->GetBoundingBox(box);
      ioOptions.move[0] = 0.05 * box.GetDiagonal();
    }
    Move(copy, ioOptions.move);
    oMeshes.meshes.push_back(copy);
    oMeshes.names.push_back(iPaths[0] + " (moved)");
  }
  for (MoxCldPolygon* mesh : oMeshes.meshes) oResolution = MoxToolSetCurveResolution(mesh, ioOptions.resolution);
  return true;
}

// Returns an empty path when the curves are not to be written. For the first mesh --output wins
// over --out. With --out res, the second mesh "scans/b.v2.ply" gives "res/2-b.intersect.ply": the
// folder is dropped and the name is cut at its first dot. The leading number keeps files apart
// when two meshes have the same name, as a mesh and its moved copy do.
std::string CurvePath(const Options& iOptions, size_t iMesh, const std::string& iName) {
  if (iMesh == 0 && !iOptions.output.empty()) return iOptions.output;
  if (iOptions.out.empty()) return std::string();
  // Without a slash find_last_of returns npos, and npos + 1 wraps to 0, so the whole name is kept.
  std::string stem = iName.substr(iName.find_last_of('/') + 1);
  stem = stem.substr(0, stem.find('.'));
  return iOptions.out + "/" + std::to_string(iMesh + 1) + "-" + stem + ".intersect.ply";
}

std::string JsonMesh(size_t iMesh, const std::string& iName, const MoxToolCurveStats& iStats) {
  char length[32];
  // Ten significant digits with sign and exponent stay well under the 32 characters of the buffer.
  std::snprintf(length, sizeof length, "%.10g", iStats.length);
  return "{\"mesh\": " + std::to_string(iMesh + 1) + ", \"file\": " + MoxToolReport::Quote(iName) +
         ", \"curves\": " + std::to_string(iStats.curves) + ", \"closed\": " + std::to_string(iStats.closed) +
         ", \"open\": " + std::to_string(iStats.curves - iStats.closed) + ", \"points\": " +
         std::to_string(iStats.points) + ", \"length\": " + length + "}";
}

// Runs the operator: curves per mesh of the set (index 0 = first mesh).
bool Intersect(const Meshes& iMeshes, bool iBoth, std::vector<MoxListPtrMoxCldMeshCurve>& oCurves, bool& oInterrupted) {
  MoxRef<MoxCldMeshMeshIntersectOper> oper(new MoxCldMeshMeshIntersectOper);
  // Held by this function until the Release below, because it is still asked about a stop request
  // after the run.
  MoxToolProgressBar* bar = new MoxToolProgressBar(kName);
  oper->SetCallback(bar);
  bool ok = false;
  // Two meshes use the pair form, the only one here that can also return curves on the second
  // mesh. Three or more go in as a set, and ParseOptions has refused --both for them.
  if (iMeshes.meshes.size() == 2) {
    ok = iBoth ? oper->Run(iMeshes.meshes[0], iMeshes.meshes[1], oCurves[0], oCurves[1]) != FALSE
               : oper->Run(iMeshes.meshes[0], iMeshes.meshes[1], oCurves[0]) != FALSE;
  } else {
    MoxRawCollPV set;
    for (MoxCldPolygon* mesh : iMeshes.meshes) set.Append(mesh);
    MoxListPtrMoxCldMeshCurve all;
    ok = oper->Run(set, all) != FALSE;
    // The set form returns all curves in one list, so each is sorted to the mesh it lies on by
    // comparing pointers. The curves then belong to oCurves; releasing them through this list too
    // would release them twice.
    for (MoxCldMeshCurve* curve : all)
      for (size_t i = 0; i < iMeshes.meshes.size(); ++i)
        if (curve->GetPolyMesh() == iMeshes.meshes[i]) oCurves[i].Append(curve);
  }
  oInterrupted = bar->IsStopRequested() || MoxToolTerminal::InterruptRequested();
  // Detached before the bar is released, so the operator is not left with a pointer to it.
  oper->SetCallback(nullptr);
  bar->Finish();
  bar->Release();
  return ok;
}

int RunIntersect(MoxToolArgs& ioArgs) {
  Options options;
  if (const int usage = ParseOptions(ioArgs, options)) return usage;
  Meshes meshes;
  double resolution = 0.0;
  if (!Load(ioArgs.Positional(), options, meshes, resolution)) return 1;

  // Sized before the call, since Intersect indexes one list per mesh and does not grow the vector.
  std::vector<MoxListPtrMoxCldMeshCurve> curves(meshes.meshes.size());
  MoxTimer timer;
  timer.Start();
  bool interrupted = false;
  const bool ok = Intersect(meshes, options.both, curves, interrupted);
  timer.Stop();
  // 130 is the usual shell status for a program ended by Ctrl-C (128 + signal 2).
  int status = interrupted ? 130 : 0;
  MoxToolReport report;
  report.Add("meshes", static_cast<long long>(meshes.meshes.size()));
  report.Add("resolution", resolution);
  if (ioArgs.Positional().size() == 1)
    report.Add("moved by", std::to_string(options.move[0]) + "," + std::to_string(options.move[1]) + "," +
                               std::to_string(options.move[2]));
  report.Add("seconds", timer.GetElapsed() / 1000.0);
  // Finding no intersection is a normal outcome and leaves the status at 0.
  report.Add("result", std::string(ok ? "intersected" : interrupted ? "interrupted" : "no intersection"));
  std::vector<std::string> items;
  for (size_t i = 0; i < meshes.meshes.size(); ++i) {
    const MoxToolCurveStats stats = MoxToolMeasureCurves(curves[i]);
    items.push_back(JsonMesh(i, meshes.names[i], stats));
    const std::string tag = "mesh " + std::to_string(i + 1);
    report.Add(tag + " curves", static_cast<long long>(stats.curves));
    report.Add(tag + " closed", static_cast<long long>(stats.closed));
    report.Add(tag + " length", stats.length);
    const std::string path = CurvePath(options, i, meshes.names[i]);
    // Meshes without curves get no file, and an interrupted run writes none. A failed write sets
    // the status to 1 but the loop goes on, so the other meshes are still written and reported.
    if (!interrupted && !path.empty() && stats.curves > 0 &&
        !MoxToolWriteCurves(kName, meshes.names[i], "intersect", curves[i], path))
      status = 1;
  }
  if (options.json) report.AddJsonArray("mesh list", items);
  report.Print(options.json);
  // The lists hold plain pointers and need an explicit release. The meshes are still held at this
  // point, as their destructor runs on return.
  for (MoxListPtrMoxCldMeshCurve& list : curves) MoxCldUtil::ReleaseObjects(list);
  if (interrupted) MoxToolFail(kName, "interrupted; nothing written", 130);
  return status;
}
}  // namespace

MOX_TOOL_COMMAND(Intersect, "intersect", "intersection curves of meshes: per mesh curves, closed, length (--json)",
                 "  moxmesh intersect A B [C ...] [--both] [--move DX,DY,DZ] [--resolution R]\n"
                 "                    [--out FOLDER] [--output CURVES.obj|.ply] [--json]\n"
                 "  Two meshes: the curves where they cross, lying on A (with --both also on B). More\n"
                 "  meshes: every pair, the curves lying on the first mesh of each pair. One mesh: it\n"
                 "  against a copy of itself moved by --move (default 5% of its box diagonal along x).\n"
                 "  Points are located on each mesh within --resolution (default 1e-6 of its box\n"
                 "  diagonal, printed). Curves are written as polylines, one file per mesh, into --out\n"
                 "  (and those of the first mesh to --output), nowhere unasked. Ctrl-C stops cleanly.",
                 "json both", RunIntersect, 7);
