// moxmesh smooth: explicit smoothing (Laplacian or Coons) of a mesh or of the
// vertices inside a ball, a number of passes at an intensity, with the
// border fixed or not. Reports how far vertices moved and how much rougher
// or smoother the surface got.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MoxCldCoonsSmoothOper.h"
#include "MoxCldLaplacianSmoothOper.h"
#include "MoxCldPolygon.h"
#include "MoxMathBox.h"
#include "MoxRawCollint.h"
#include "MoxRef.h"
#include "MoxTimer.h"
#include "MoxToolCommand.h"
#include "MoxToolMeasures.h"
#include "MoxToolMesh.h"
#include "MoxToolReport.h"
#include "MoxToolSelectionFiles.h"
#include "MoxToolTerminal.h"

namespace {
const char* kName = "smooth";

// The command line, checked.
struct SmoothSettings {
  bool json = false;
  // Empty text in ballText or selectionPath means the option was not given. With both empty the
  // whole mesh is smoothed.
  std::string path, output, kind = "laplacian", boundary = "off", selectionPath, ballText;
  double intensity = 50.0;
  int passes = 5;
  // Centre x, y, z, then the radius. Filled by TakeBall, and meaningful only while ballText is not
  // empty.
  double ball[4] = {0, 0, 0, 0};
};

// What the run did.
struct SmoothOutcome {
  // Counts completed passes only. It equals the passes asked for unless interrupted is set.
  int passesDone = 0;
  bool interrupted = false;
  double seconds = 0.0;
};

// --ball, or the old spelling "--selection X,Y,Z,R" (with a warning): a
// selection that is no file but reads as a ball.
bool TakeBall(const MoxToolArgs& iArgs, SmoothSettings& ioSettings) {
  ioSettings.ballText = iArgs.Get("ball");
  double ball[4];
  // The old spelling applies only without --ball, when the text parses as a ball and no file of
  // that name opens. A real file named "0,0,0,5" is therefore still read as a selection file. The
  // local array only serves this trial; the return statement parses the text that was finally
  // chosen into the settings.
  if (ioSettings.ballText.empty() && !ioSettings.selectionPath.empty() && MoxToolParseBall(ioSettings.selectionPath, ball) &&
      !std::ifstream(ioSettings.selectionPath)) {
    MoxToolFail(kName, "warning: --selection X,Y,Z,RADIUS is now --ball X,Y,Z,RADIUS (--selection is a file of "
                       "triangle numbers)", 0);
    ioSettings.ballText = ioSettings.selectionPath;
    // Without this, ParseSmooth would find both a ball and a selection and refuse the command.
    ioSettings.selectionPath.clear();
  }
  return ioSettings.ballText.empty() || MoxToolParseBall(ioSettings.ballText, ioSettings.ball);
}

// Reads and checks the options; 0, or the exit status after the message.
int ParseSmooth(MoxToolArgs& ioArgs, SmoothSettings& oSettings) {
  SmoothSettings& s = oSettings;
  s.json = ioArgs.Has("json");
  s.output = ioArgs.Get("output");
  s.kind = ioArgs.Get("operator", "laplacian");
  s.boundary = ioArgs.Get("boundary", "off");
  s.selectionPath = ioArgs.Get("selection");
  std::string error;
  if (!ioArgs.GetDouble("intensity", 50.0, s.intensity, error) || !ioArgs.GetInt("passes", 5, s.passes, error))
    return MoxToolFail(kName, error, 2);
  // The result is kept until the checks below have run, so an unknown option or a missing mesh
  // file is reported before a malformed ball. The call also has to precede the test for --ball
  // together with --selection, because it may turn one into the other.
  const bool ballOk = TakeBall(ioArgs, s);
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kName, "expects one mesh file", 2);
  s.path = ioArgs.Positional()[0];
  if (s.kind != "laplacian" && s.kind != "coons")
    return MoxToolFail(kName, "--operator is laplacian or coons, not '" + s.kind + "'", 2);
  if (s.boundary != "on" && s.boundary != "off") return MoxToolFail(kName, "--boundary is on or off", 2);
  if (s.intensity < 0.0 || s.intensity > 100.0) return MoxToolFail(kName, "--intensity is a percentage, 0 to 100", 2);
  if (s.passes < 0) return MoxToolFail(kName, "--passes cannot be negative", 2);
  if (!ballOk) return MoxToolFail(kName, "--ball expects X,Y,Z,RADIUS, got '" + s.ballText + "'", 2);
  if (!s.ballText.empty() && !s.selectionPath.empty()) return MoxToolFail(kName, "give --ball or --selection, not both", 2);
  return 0;
}

// The vertices to smooth: all, those in the ball, or those of the listed
// triangles; empty after printing the error.
bool SelectVertices(const SmoothSettings& iSettings, MoxCldPolygon* iMesh, MoxRawCollint& oVertices) {
  if (!iSettings.selectionPath.empty()) {
    MoxRawCollint triangles;
    std::string error;
    if (!MoxToolReadTriangleSelection(iSettings.selectionPath, *iMesh, triangles, error)) {
      MoxToolFail(kName, error, 2);
      return false;
    }
    // One flag per vertex number, with slot 0 unused because numbers start at 1. A vertex shared
    // by six listed triangles is appended once; a repeat would weigh several times in the mean and
    // the counts of ReportSmoothing.
    std::vector<char> taken(static_cast<size_t>(iMesh->GetNbPoints(TRUE)) + 1, 0);
    for (int t : triangles) {
      int c[3];
      if (!iMesh->GetTriangle(t, c)) continue;
      for (int v : c)
        if (!taken[v]) {
          taken[v] = 1;
          oVertices.Append(v);
        }
    }
  } else {
    const MoxMathPoint centre(iSettings.ball[0], iSettings.ball[1], iSettings.ball[2]);
    const double r = iSettings.ball[3];
    // The bound covers the point numbers in use or not, so those that are no vertex are skipped.
    for (int v = 1; v <= iMesh->GetNbPoints(TRUE); ++v) {
      if (!iMesh->IsAVertex(v)) continue;
      MoxMathPoint p;
      iMesh->GetPoint(v, p);
      // Squared distances avoid a root, and the sphere itself belongs to the ball: with radius 2,
      // a point at distance 2 passes as 4 <= 4. Without a ball the first condition accepts every
      // vertex, and centre and r are never looked at.
      if (iSettings.ballText.empty() || p.SquareDistanceTo(centre) <= r * r) oVertices.Append(v);
    }
  }
  // A true result guarantees a non-empty list, which ReportSmoothing needs to divide by its size.
  if (oVertices.Size() > 0) return true;
  MoxToolFail(kName, iSettings.ballText.empty() && iSettings.selectionPath.empty() ? "the mesh has no vertex"
                                                                                  : "the selection holds no vertex");
  return false;
}

// The passes, with a progress bar (Ctrl-C stops between passes).
SmoothOutcome RunSmoothing(const SmoothSettings& iSettings, MoxCldPolygon* ioMesh, const MoxRawCollint& iVertices) {
  // The casts give both branches the common base type, which the conditional expression requires.
  MoxRef<MoxCldLocalSmoothOper> oper(iSettings.kind == "coons"
                                         ? static_cast<MoxCldLocalSmoothOper*>(new MoxCldCoonsSmoothOper())
                                         : static_cast<MoxCldLocalSmoothOper*>(new MoxCldLaplacianSmoothOper()));
  oper->SetIntensity(iSettings.intensity);
  oper->SetSmoothBoundary(iSettings.boundary == "on" ? TRUE : FALSE);
  MoxRef<MoxToolProgressBar> bar(new MoxToolProgressBar("smooth"));
  SmoothOutcome outcome;
  MoxTimer timer;
  timer.Start();
  // The counter advances only after a full pass. If the third progress call asks to stop, the loop
  // leaves with passesDone at 2. With 0 passes the body never runs and the mesh keeps its shape.
  for (; outcome.passesDone < iSettings.passes; ++outcome.passesDone) {
    if (!bar->SetProgress(outcome.passesDone, iSettings.passes)) {
      outcome.interrupted = true;
      break;
    }
    oper->RunOnSelectedVertices(ioMesh, iVertices);
  }
  timer.Stop();
  // From here Ctrl-C no longer waits for a pass to end: with no bar polling, the handler ends the
  // process at once.
  bar->Finish();
  // Called once for all passes together, and also after an interruption, since the passes done
  // have already changed the mesh.
  ioMesh->NotifyChanged();
  outcome.seconds = timer.GetElapsed() / 1000.0;
  return outcome;
}

// Measures the smoothed mesh against the coordinates saved before the passes. iBefore is indexed
// by vertex number, not by position in iVertices: vertex v starts at 3 * (v - 1), so vertex 4
// starts at 9. The roughness after is computed in here, so the call must follow RunSmoothing.
void ReportSmoothing(const SmoothSettings& iSettings, const SmoothOutcome& iOutcome, MoxCldPolygon* iMesh,
                     const MoxRawCollint& iVertices, const std::vector<double>& iBefore, double iRoughnessBefore,
                     MoxToolReport& ioReport) {
  double meanMove = 0.0, maxMove = 0.0;
  int moved = 0;
  for (int v : iVertices) {
    MoxMathPoint p;
    iMesh->GetPoint(v, p);
    const double d = p.DistanceTo(MoxMathPoint(&iBefore[3 * static_cast<size_t>(v - 1)]));
    // An exact test: any displacement that survives rounding counts as a move, however small.
    if (d > 0.0) ++moved;
    meanMove += d;
    maxMove = std::max(maxMove, d);
  }
  meanMove /= iVertices.Size();
  MoxMathBox box;
  iMesh->GetBoundingBox(box);
  ioReport.Add("file", iSettings.path);
  ioReport.Add("operator", iSettings.kind);
  ioReport.Add("intensity_percent", iSettings.intensity);
  ioReport.Add("passes", static_cast<long long>(iSettings.passes));
  ioReport.Add("boundary", iSettings.boundary);
  if (!iSettings.ballText.empty()) ioReport.Add("selection", "ball " + iSettings.ballText);
  if (!iSettings.selectionPath.empty()) ioReport.Add("selection", "triangles of " + iSettings.selectionPath);
  ioReport.Add("vertices_listed", static_cast<long long>(iVertices.Size()));
  ioReport.Add("vertices_moved", static_cast<long long>(moved));
  ioReport.Add("mean_move", meanMove);
  ioReport.Add("max_move", maxMove);
  ioReport.Add("box_diagonal", box.GetDiagonal());
  ioReport.Add("roughness_before", iRoughnessBefore);
  ioReport.Add("roughness_after", MoxToolRoughness(iMesh));
  ioReport.Add("seconds", iOutcome.seconds);
  // With --passes 0 the line is left out, as there is nothing to divide by.
  if (iSettings.passes > 0) ioReport.Add("seconds_per_pass", iOutcome.seconds / iSettings.passes);
}

// Exit status is 2 for bad arguments, 1 when the mesh cannot be loaded, offers no vertex or cannot
// be saved, and 130 after an interruption.
int RunSmooth(MoxToolArgs& ioArgs) {
  SmoothSettings settings;
  if (const int status = ParseSmooth(ioArgs, settings)) return status;
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kName, settings.path));
  if (!mesh) return 1;
  MoxRawCollint vertices;
  // A selection file that is unreadable or yields no vertex counts as a bad argument (2); an empty
  // mesh or an empty ball is an ordinary failure (1).
  if (!SelectVertices(settings, mesh.Get(), vertices)) return settings.selectionPath.empty() ? 1 : 2;
  // Every point number gets its three doubles, even those not selected, so that ReportSmoothing
  // can index by vertex number directly.
  std::vector<double> before(3 * static_cast<size_t>(mesh->GetNbPoints(TRUE)));
  for (int v = 1; v <= mesh->GetNbPoints(TRUE); ++v) {
    MoxMathPoint p;
    mesh->GetPoint(v, p);
    p.GetCoord(&before[3 * static_cast<size_t>(v - 1)]);
  }
  // Has to be taken now, because RunSmoothing moves the vertices of this same mesh.
  const double roughnessBefore = MoxToolRoughness(mesh.Get());

  const SmoothOutcome outcome = RunSmoothing(settings, mesh.Get(), vertices);
  // Returning before the save keeps a partly smoothed mesh out of the output file.
  if (outcome.interrupted)
    return MoxToolFail(kName, "interrupted after " + std::to_string(outcome.passesDone) + " passes; nothing written",
                       130);
  // Stays true when no output was asked for, so a run that only reports succeeds.
  bool saved = true;
  if (!settings.output.empty()) saved = MoxToolSaveMesh(kName, settings.output, mesh.Get());
  MoxToolReport report;
  ReportSmoothing(settings, outcome, mesh.Get(), vertices, before, roughnessBefore, report);
  if (!settings.output.empty() && saved) report.Add("output", settings.output);
  report.Print(settings.json);
  return saved ? 0 : 1;
}
}  // namespace

// The defaults in this text are not derived from the code; they must be kept equal to those in
// ParseSmooth.
MOX_TOOL_COMMAND(Smooth, "smooth", "explicit smoothing, Laplacian or Coons, of a mesh or a ball of it",
                 "  moxmesh smooth MESH [--output FILE] [--operator laplacian|coons] [--intensity PERCENT]\n"
                 "                [--passes N] [--boundary on|off] [--ball X,Y,Z,RADIUS | --selection FILE] [--json]\n"
                 "  defaults: laplacian, intensity 50, 5 passes, boundary off (vertices on free edges stay);\n"
                 "  --ball smooths the vertices inside the ball, --selection the vertices of the triangles\n"
                 "  listed in FILE (1-based numbers separated by white space)",
                 "json", RunSmooth, 40);
