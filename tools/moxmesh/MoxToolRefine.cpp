// moxmesh refine: longest-edge bisection of the whole mesh, of a triangle
// selection or of the triangles inside a ball, for a number of rounds (each
// round cuts the triangles the previous one made from the selection).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "MoxCldGeometryUtil.h"
#include "MoxCldLocalBisectionRefineOper.h"
#include "MoxCldMeshCurveUpdateOper.h"
#include "MoxCldPolygon.h"
#include "MoxCldTriangleMap.h"
#include "MoxCldUtil.h"
#include "MoxRef.h"
#include "MoxToolCarriedCurves.h"
#include "MoxToolCurves.h"
#include "MoxToolCommand.h"
#include "MoxToolMesh.h"
#include "MoxToolReport.h"
#include "MoxToolSelectionFiles.h"
#include "MoxToolTerminal.h"

namespace {
const char* const kName = "refine";

// The command line after parsing. An empty string means that the option was not given; ball holds
// meaningful numbers only when ballText is not empty.
struct RefineSettings {
  bool json = false;
  std::string path, output, selectionPath, ballText, curvesPath, curvesOutput;
  double ball[4] = {0, 0, 0, 0};
  int rounds = 1;
};

// What the rounds did. done and curvesCarried start true and are cleared by a failure, so a run
// with no round to do counts as done.
struct RefineOutcome {
  bool done = true, interrupted = false, curvesCarried = true;
  int roundsDone = 0;
  long long cut = 0;
  double seconds = 0.0;
};

// Returns 0 to go on, otherwise the exit status, with the message already printed. Everything that
// can be checked without the mesh is checked here, so a bad option fails before a large file is
// loaded.
int ParseRefine(MoxToolArgs& ioArgs, RefineSettings& oSettings) {
  RefineSettings& s = oSettings;
  s.json = ioArgs.Has("json");
  s.output = ioArgs.Get("output");
  s.selectionPath = ioArgs.Get("selection");
  s.ballText = ioArgs.Get("ball");
  s.curvesPath = ioArgs.Get("curves");
  s.curvesOutput = ioArgs.Get("curves-output");
  std::string error;
  if (!ioArgs.GetInt("rounds", 1, s.rounds, error)) return MoxToolFail(kName, error, 2);
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kName, "expects one mesh file", 2);
  s.path = ioArgs.Positional()[0];
  if (s.rounds < 1) return MoxToolFail(kName, "--rounds is at least 1", 2);
  if (!s.ballText.empty() && !s.selectionPath.empty()) return MoxToolFail(kName, "give --ball or --selection, not both", 2);
  if (!s.ballText.empty() && !MoxToolParseBall(s.ballText, s.ball))
    return MoxToolFail(kName, "--ball expects X,Y,Z,RADIUS, got '" + s.ballText + "'", 2);
  if (!s.curvesOutput.empty() && s.curvesPath.empty()) return MoxToolFail(kName, "--curves-output needs --curves", 2);
  return 0;
}

MoxRawCollint ValidTriangles(const MoxCldPolygon& iMesh) {
  MoxRawCollint triangles;
  // Triangle numbers start at 1 and may include invalid ones. GetNbTriangles(TRUE) serves as the
  // upper bound of the numbers, and each is tested before it is listed.
  for (int t = 1; t <= iMesh.GetNbTriangles(TRUE); ++t)
    if (iMesh.IsTriangleValid(t)) triangles.Append(t);
  return triangles;
}

// The triangles to cut first; false after printing the error.
bool ChooseTriangles(const RefineSettings& iSettings, MoxCldPolygon* iMesh, MoxRawCollint& oTriangles) {
  if (!iSettings.selectionPath.empty()) {
    std::string error;
    if (MoxToolReadTriangleSelection(iSettings.selectionPath, *iMesh, oTriangles, error)) return true;
    // The status returned by MoxToolFail is dropped here, because the caller answers false with
    // status 2 itself.
    MoxToolFail(kName, error, 2);
    return false;
  }
  // ParseRefine has already refused a ball together with a selection, so at this point a ball text
  // selects by ball and no text means the whole mesh.
  oTriangles = iSettings.ballText.empty() ? ValidTriangles(*iMesh) : MoxToolTrianglesInBall(*iMesh, iSettings.ball);
  return true;
}

// Smallest triangle angle of the listed triangles, in degrees.
double SmallestAngle(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles) {
  // An empty list, or one without a valid triangle, gives the starting value of 180. The angle
  // comes in radians and is converted: 0.5236 becomes about 30 degrees.
  MoxRef<MoxCldGeometryUtil> geometry(new MoxCldGeometryUtil(iMesh));
  double smallest = 180.0;
  for (int t : iTriangles) {
    if (!iMesh->IsTriangleValid(t)) continue;
    int index = 0;
    double angle = 0.0;
    geometry->GetMinimumAngle(t, index, angle);
    smallest = std::min(smallest, angle * 180.0 / M_PI);
  }
  return smallest;
}

// Runs the rounds; iTriangles becomes what the last round made of them.
RefineOutcome RunRounds(const RefineSettings& iSettings, MoxCldPolygon* ioMesh, MoxRawCollint& ioTriangles,
                        MoxListPtrMoxCldMeshCurve& ioCurves) {
  // One operator serves all the rounds, while the triangle map and the curve update are made anew
  // in each, since a map describes the cuts of a single round.
  MoxRef<MoxCldLocalBisectionRefineOper> oper(new MoxCldLocalBisectionRefineOper);
  MoxRef<MoxToolProgressBar> bar(new MoxToolProgressBar("refining"));
  oper->SetCallback(bar.Get());
  RefineOutcome outcome;
  const auto start = std::chrono::steady_clock::now();
  // Stops early when a round fails or is interrupted, or when no triangle is left to cut.
  for (int round = 1; round <= iSettings.rounds && outcome.done && ioTriangles.Size() > 0; ++round) {
    MoxRef<MoxCldTriangleMap> map(new MoxCldTriangleMap);
    MoxRef<MoxCldMeshCurveUpdateOper> update(new MoxCldMeshCurveUpdateOper);
    // The curves are bound to the update before the mesh is cut, and the update runs afterwards
    // because it needs the map that the cut fills. Swapping these steps would leave it without the
    // parent and child triangles it follows.
    const bool bound = ioCurves.Size() > 0 && update->SetPolyMeshCurves(ioCurves);
    outcome.done = oper->RunOnSelectedTriangles(ioMesh, ioTriangles, map.Get()) != FALSE;
    // Once cleared, the flag stays false for the whole run, even if later rounds carry the curves.
    // The cutting itself goes on.
    if (ioCurves.Size() > 0 && !(bound && update->Run(map.Get()))) outcome.curvesCarried = false;
    MoxRawCollint refined, made;
    map->GetRefinedTriangles(refined);
    // Counts every triangle that was cut, including neighbours cut only to keep the mesh
    // conforming, so the total can exceed the number of selected triangles.
    outcome.cut += refined.Size();
    // The listed triangles that were cut give their children to the next
    // round; those left whole stay listed.
    for (int t : ioTriangles) {
      MoxRawCollint children;
      // If the list is 4 and 9, and 4 was cut into 20 and 21 while 9 stayed whole, the next list
      // is 20, 21, 9. Children of neighbours outside the list are not added, so the refinement
      // does not spread from round to round.
      if (!map->GetChildren(t, children)) {
        if (ioMesh->IsTriangleValid(t)) made.Append(t);
        continue;
      }
      for (int c : children) made.Append(c);
    }
    // The list is replaced even after a failed round, so that the caller measures the triangles as
    // they are now. That round is left out of roundsDone, though its cuts are counted in cut.
    ioTriangles = made;
    if (outcome.done) outcome.roundsDone = round;
  }
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  bar->Finish();
  // The bar is declared after the operator and so gives up its reference first; clearing the
  // callback keeps the operator from holding a pointer to a released bar.
  oper->SetCallback(nullptr);
  outcome.interrupted = MoxToolTerminal::InterruptRequested();
  return outcome;
}

// The mesh is refined in place, so all the "before" figures must be added to the report ahead of
// RunRounds.
int RunRefine(MoxToolArgs& ioArgs) {
  RefineSettings settings;
  if (const int status = ParseRefine(ioArgs, settings)) return status;
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kName, settings.path));
  if (!mesh) return 1;
  MoxRawCollint triangles;
  if (!ChooseTriangles(settings, mesh.Get(), triangles)) return 2;
  // Only a warning: the run continues with zero rounds, the mesh is still saved if asked, and the
  // smallest angle is reported as 180.
  if (triangles.Size() == 0) MoxToolFail(kName, "warning: no triangle to refine", 0);

  MoxToolReport report;
  report.Add("file", settings.path);
  report.Add("triangles before", static_cast<long long>(mesh->GetNbTriangles(FALSE)));
  report.Add("vertices before", static_cast<long long>(mesh->GetNbVertices()));
  report.Add("selected triangles", static_cast<long long>(triangles.Size()));
  report.Add("smallest angle before (deg)", SmallestAngle(mesh.Get(), triangles));
  MoxListPtrMoxCldMeshCurve curves;
  if (!settings.curvesPath.empty()) {
    std::string error;
    if (!MoxToolReadCarriedCurves(mesh.Get(), settings.curvesPath, curves, error)) {
      // The list holds plain pointers that this function must release. A failed read may already
      // have added some curves, so they are released here as well as at the normal end.
      MoxCldUtil::ReleaseObjects(curves);
      return MoxToolFail(kName, error, 2);
    }
  }
  // Counted now because the rounds change the curves themselves.
  const int regularBefore = MoxToolCountRegularCurves(curves);
  const RefineOutcome outcome = RunRounds(settings, mesh.Get(), triangles, curves);
  report.Add("rounds", static_cast<long long>(outcome.roundsDone));
  report.Add("triangles cut", outcome.cut);
  report.Add("triangles after", static_cast<long long>(mesh->GetNbTriangles(FALSE)));
  report.Add("vertices after", static_cast<long long>(mesh->GetNbVertices()));
  // The list now holds what the rounds made of the chosen triangles, so this compares the same
  // region before and after, not the whole mesh.
  report.Add("smallest angle after (deg)", SmallestAngle(mesh.Get(), triangles));
  if (curves.Size()) {
    report.Add("curves", static_cast<long long>(curves.Size()));
    report.Add("curves regular before", static_cast<long long>(regularBefore));
    report.Add("curves carried", std::string(outcome.curvesCarried ? "yes" : "no, some kept their old points"));
    report.Add("curves regular after", static_cast<long long>(MoxToolCountRegularCurves(curves)));
  }
  report.Add("seconds", outcome.seconds);
  if (outcome.interrupted) report.Add("interrupted", std::string("yes, the cuts made so far are kept"));
  bool saved = true;
  if (!settings.output.empty()) {
    saved = MoxToolSaveMesh(kName, settings.output, mesh.Get());
    if (saved) report.Add("written", settings.output);
  }
  // The curves are written only if the mesh was saved or no mesh output was asked for, so a failed
  // save does not leave new curves beside an old mesh.
  if (saved && !settings.curvesOutput.empty()) {
    saved = MoxToolWriteCurves(kName, settings.path, "", curves, settings.curvesOutput);
    if (saved) report.Add("curves written", settings.curvesOutput);
  }
  MoxCldUtil::ReleaseObjects(curves);
  report.Print(settings.json);
  // 130 is the shell's usual status for a program stopped by Ctrl-C. It takes precedence over the
  // save result, and the files have been written by then.
  if (outcome.interrupted) return 130;
  return saved ? 0 : 1;
}
}  // namespace

MOX_TOOL_COMMAND(Refine, "refine", "longest-edge bisection of a mesh, a selection or a ball (--rounds N)",
                 "  moxmesh refine MESH [--output FILE] [--selection FILE | --ball X,Y,Z,R] [--rounds N]\n"
                 "                 [--curves FILE [--curves-output FILE]] [--json]\n"
                 "  Cuts every chosen triangle through the midpoint of its longest edge, and the\n"
                 "  triangle across it (refining that one first when its own longest edge differs),\n"
                 "  so no vertex is left hanging. --selection lists triangle numbers (white space\n"
                 "  separated), --ball takes the triangles whose corners lie in the ball; the default\n"
                 "  is the whole mesh. --rounds N cuts again what the previous round made of the\n"
                 "  chosen triangles (default 1). --curves places the polylines of FILE on the mesh and\n"
                 "  carries them across the cuts; --curves-output writes them as they end. Ctrl-C stops:\n"
                 "  the cuts made so far are kept.",
                 "json", RunRefine, 30);
