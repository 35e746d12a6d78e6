// moxmesh decimate: reduces a mesh by edge collapse (quadric or length cost)
// down to a share of its vertices, a triangle count, a quadric deviation or
// an edge length, on the whole mesh or on a triangle selection.
#include <chrono>
#include <string>

#include "MoxCldDecimateOper.h"
#include "MoxCldPolygon.h"
#include "MoxRef.h"
#include "MoxToolCommand.h"
#include "MoxToolMesh.h"
#include "MoxToolReport.h"
#include "MoxToolSelectionFiles.h"
#include "MoxToolTerminal.h"

namespace {
const char* const kCommand = "decimate";

// The command line, checked.
struct DecimateSettings {
  bool json = false;
  std::string path, output, type = "quadric", selectionPath;
  bool freeze = false, outside = false, boundaryQuadrics = true;
  // These tell an option that was given from one left at its default. The value alone can't, since
  // 0 is accepted for all three.
  bool hasTriangles = false, hasDeviation = false, hasEdgeLength = false;
  double percent = 50, deviation = 0, edgeLength = 0, minAngle = 0;
  int triangles = 0;
};

// What the run did.
struct DecimateOutcome {
  bool done = false, interrupted = false;
  double seconds = 0;
  long long collapses = 0, selectedLeft = 0;
};

// Reads and checks the options; 0, or the exit status after the message.
int ParseDecimate(MoxToolArgs& ioArgs, DecimateSettings& oSettings) {
  // A short name for the caller's settings, so fields filled before a failing check stay filled.
  // RunDecimate drops them when the status isn't 0.
  DecimateSettings& s = oSettings;
  s.json = ioArgs.Has("json");
  s.output = ioArgs.Get("output");
  s.type = ioArgs.Get("type", "quadric");
  s.selectionPath = ioArgs.Get("selection");
  s.freeze = ioArgs.Has("freeze-boundary");
  s.outside = ioArgs.Has("outside");
  s.boundaryQuadrics = !ioArgs.Has("no-boundary-quadrics");
  // Stays local because it serves only the exclusivity test below; Configure starts from the
  // percentage criterion whether or not --percent was typed.
  const bool hasPercent = ioArgs.Has("percent");
  s.hasTriangles = ioArgs.Has("triangles");
  s.hasDeviation = ioArgs.Has("deviation");
  s.hasEdgeLength = ioArgs.Has("edge-length");
  std::string error;
  // The chain stops at the first value that can't be read, so the message concerns that option
  // alone. Options left out get the default passed here, which is how a bare command ends up at 50
  // percent.
  if (!ioArgs.GetDouble("percent", 50, s.percent, error) || !ioArgs.GetInt("triangles", 0, s.triangles, error) ||
      !ioArgs.GetDouble("deviation", 0, s.deviation, error) || !ioArgs.GetDouble("edge-length", 0, s.edgeLength, error) ||
      !ioArgs.GetDouble("min-angle", 0, s.minAngle, error))
    return MoxToolFail(kCommand, error, 2);
  if (!MoxToolCheckUnknownOptions(kCommand, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kCommand, "expects one mesh file", 2);
  s.path = ioArgs.Positional()[0];
  // The flags add up as 0 or 1 each: --percent with --triangles gives 2 and is refused, while 0 is
  // fine and means the default percentage.
  if (hasPercent + s.hasTriangles + s.hasDeviation + s.hasEdgeLength > 1)
    return MoxToolFail(kCommand, "give one of --percent, --triangles, --deviation, --edge-length", 2);
  if (s.type != "quadric" && s.type != "length") return MoxToolFail(kCommand, "--type is quadric or length", 2);
  // A deviation limit is compared with the quadric cost and a length limit with the length cost,
  // so each needs its own type. Since quadric is the default, --edge-length has to come with an
  // explicit --type length.
  if (s.hasDeviation && s.type != "quadric") return MoxToolFail(kCommand, "--deviation needs --type quadric", 2);
  if (s.hasEdgeLength && s.type != "length") return MoxToolFail(kCommand, "--edge-length needs --type length", 2);
  if (s.percent < 0 || s.percent > 100) return MoxToolFail(kCommand, "--percent is between 0 and 100", 2);
  // Written as a negated range so that a NaN, for which both comparisons are false, is refused
  // too. The upper bound is 60 because the sharpest angle of a triangle can't exceed that.
  if (!(s.minAngle >= 0 && s.minAngle < 60)) return MoxToolFail(kCommand, "--min-angle is in degrees, from 0 to under 60", 2);
  if (s.triangles < 0 || s.deviation < 0 || s.edgeLength < 0)
    return MoxToolFail(kCommand, "values must not be negative", 2);
  return 0;
}

// Expects settings that ParseDecimate has accepted: at most one criterion flag is set, so the
// order of the branches below doesn't matter.
void Configure(const DecimateSettings& iSettings, MoxCldDecimateOper& ioOper) {
  ioOper.SetDecimationType(iSettings.type == "length" ? MoxCldDecimateOper::EdgeLengthDecimationType
                                                      : MoxCldDecimateOper::ChordalDeviationDecimationType);
  // Half the vertices when no criterion is given.
  ioOper.SetStoppingCriterion(MoxCldDecimateOper::PercentageCriterion);
  // The percentage is set first as a fallback, and one of the branches below replaces the
  // criterion when its option was given. With --triangles 5000 the stored 50 percent stays in the
  // operator, but the triangle count is the criterion chosen.
  ioOper.SetPercentage(iSettings.percent);
  if (iSettings.hasTriangles) {
    ioOper.SetStoppingCriterion(MoxCldDecimateOper::TriangleCountCriterion);
    ioOper.SetTriangleCount(iSettings.triangles);
  } else if (iSettings.hasDeviation) {
    ioOper.SetStoppingCriterion(MoxCldDecimateOper::ChordalDeviationCriterion);
  } else if (iSettings.hasEdgeLength) {
    ioOper.SetStoppingCriterion(MoxCldDecimateOper::EdgeLengthCriterion);
  }
  ioOper.SetFreezeBoundary(iSettings.freeze ? TRUE : FALSE);
  ioOper.SetBoundaryQuadrics(iSettings.boundaryQuadrics ? TRUE : FALSE);
  // The option is in degrees and the operator takes radians: 10 degrees become about 0.1745. The
  // default 0 stays 0, which means no angle test.
  ioOper.SetMinimumFanAngle(iSettings.minAngle * 3.14159265358979323846 / 180.0);
  ioOper.SetQalDecimation(iSettings.outside ? TRUE : FALSE);
  // Both limits are passed whatever the criterion, which is why the branches above select a
  // criterion without setting its value. An option not given passes 0.
  ioOper.SetChordalDeviation(iSettings.deviation);
  ioOper.SetEdgeLength(iSettings.edgeLength);
}

// Runs the operator with a progress bar (Ctrl-C stops it, keeping the
// collapses made so far).
DecimateOutcome RunDecimation(const DecimateSettings& iSettings, MoxCldPolygon* ioMesh,
                              const MoxRawCollint& iSelection) {
  MoxRef<MoxCldDecimateOper> oper(new MoxCldDecimateOper);
  Configure(iSettings, *oper);
  MoxRef<MoxToolProgressBar> bar(new MoxToolProgressBar("decimating"));
  oper->SetCallback(bar.Get());
  DecimateOutcome outcome;
  const auto start = std::chrono::steady_clock::now();
  // Filled only by the run on a selection. After a run on the whole mesh it is still empty, so
  // selectedLeft is 0, and ReportDecimation leaves that row out.
  MoxRawCollint decimated;
  // The choice depends on the path and not on the size of the selection. A selection file that
  // lists no live triangle therefore still goes to the selection run, instead of being taken for a
  // request to decimate the whole mesh.
  outcome.done = (iSettings.selectionPath.empty() ? oper->Run(ioMesh)
                                                  : oper->RunOnSelectedTriangles(ioMesh, iSelection, decimated)) != FALSE;
  // Taken before the bar is finished, so the time covers the operator's run and not the last
  // terminal output.
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  bar->Finish();
  // Locals go in reverse order, so the bar's reference is released before the operator's. Clearing
  // the callback first leaves the operator without a pointer to the bar by then.
  oper->SetCallback(nullptr);
  // Kept apart from done because a stopped run is neither a plain success nor a failure:
  // RunDecimate still saves its mesh, but ends with its own exit status.
  outcome.interrupted = MoxToolTerminal::InterruptRequested();
  outcome.collapses = oper->GetNbContractions();
  outcome.selectedLeft = decimated.Size();
  return outcome;
}

// Adds the rows known only after the run, so the mesh must already be decimated when this is
// called. Rows that mean nothing for the chosen mode are left out: the outside decimator gets no
// collapse count, quadric setting or minimum angle, and the length cost gets no quadric setting.
void ReportDecimation(const DecimateSettings& iSettings, const DecimateOutcome& iOutcome, MoxCldPolygon* iMesh,
                      MoxToolReport& ioReport) {
  ioReport.Add("decimator", std::string(iSettings.outside ? "outside (polyhedral library)" : "edge collapse"));
  ioReport.Add("triangles after", static_cast<long long>(iMesh->GetNbTriangles(FALSE)));
  ioReport.Add("vertices after", static_cast<long long>(iMesh->GetNbVertices()));
  if (!iSettings.outside) ioReport.Add("collapses", iOutcome.collapses);
  if (!iSettings.outside && iSettings.type == "quadric")
    ioReport.Add("boundary quadrics", std::string(iSettings.boundaryQuadrics ? "on" : "off"));
  if (!iSettings.outside) ioReport.Add("minimum angle (degrees)", iSettings.minAngle);
  if (!iSettings.selectionPath.empty()) ioReport.Add("selected triangles left", iOutcome.selectedLeft);
  ioReport.Add("seconds", iOutcome.seconds);
  if (iOutcome.interrupted) ioReport.Add("interrupted", std::string("yes, the collapses made so far are kept"));
  // A run can succeed and yet stop above its target when the remaining contractions are refused,
  // for instance by --min-angle or --freeze-boundary. Asked for 1000 triangles, a result of 1000
  // or fewer gives no warning and 1004 does. An interrupted run is excluded, since stopping early
  // explains the excess.
  if (iOutcome.done && !iOutcome.interrupted && iSettings.hasTriangles && iMesh->GetNbTriangles(FALSE) > iSettings.triangles)
    ioReport.Add("warning", "the target of " + std::to_string(iSettings.triangles) +
                                " triangles was missed: no further contraction was allowed");
}

// Works on one mesh in place: the counts before are put in the report, the run changes the mesh,
// and the counts after come from the same object.
int RunDecimate(MoxToolArgs& ioArgs) {
  DecimateSettings settings;
  // Any status other than 0 means that the message has already been printed, so it only has to be
  // passed on.
  if (const int status = ParseDecimate(ioArgs, settings)) return status;
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kCommand, settings.path));
  if (!mesh) return 1;
  MoxRawCollint selection;
  std::string error;
  if (!settings.selectionPath.empty()) {
    if (!MoxToolReadTriangleSelection(settings.selectionPath, *mesh, selection, error))
      return MoxToolFail(kCommand, error, 2);
    // Only a warning: the result of the call is ignored and the run goes on. A file that can't be
    // read as a selection, in contrast, ends the command with status 2.
    if (selection.Size() == 0)
      MoxToolFail(kCommand, "warning: the selection file '" + settings.selectionPath + "' lists no live triangle", 0);
  }

  MoxToolReport report;
  report.Add("file", settings.path);
  // Both counts have to be read before RunDecimation, because nothing keeps the undecimated mesh.
  report.Add("triangles before", static_cast<long long>(mesh->GetNbTriangles(FALSE)));
  report.Add("vertices before", static_cast<long long>(mesh->GetNbVertices()));
  const DecimateOutcome outcome = RunDecimation(settings, mesh.Get(), selection);
  ReportDecimation(settings, outcome, mesh.Get(), report);
  // A failed run writes nothing; an interrupted one keeps what it did.
  bool saved = true;
  // Without --output the command is a dry run that only reports. The second condition lets an
  // interrupted run through even when the operator itself answered FALSE.
  if (!settings.output.empty() && (outcome.done || outcome.interrupted)) {
    saved = MoxToolSaveMesh(kCommand, settings.output, mesh.Get());
    if (saved) report.Add("written", settings.output);
  }
  // Printed before the status is decided, so the figures also appear for a run that failed or was
  // stopped.
  report.Print(settings.json);
  // Tested ahead of done, or a stopped run that answered FALSE would be reported as a failure with
  // nothing written. The value is the shell's usual 128 plus 2, the number of the interrupt
  // signal.
  if (outcome.interrupted) return 130;
  if (!outcome.done) return MoxToolFail(kCommand, "the decimation failed (no contraction was possible); nothing written");
  return saved ? 0 : 1;
}
}  // namespace

// The list of words near the end names the options that stand alone, the ones the code reads with
// Has and never asks a value of. The others, such as --percent and --selection, are followed by a
// value.
MOX_TOOL_COMMAND(Decimate, "decimate", "reduces a mesh by edge collapse (--percent, --triangles, --deviation, ...)",
                 "  moxmesh decimate MESH [--output FILE] [--percent P | --triangles N | --deviation D |\n"
                 "                         --edge-length L] [--type quadric|length] [--freeze-boundary]\n"
                 "                         [--no-boundary-quadrics] [--min-angle DEG] [--selection FILE]\n"
                 "                         [--outside] [--json]\n"
                 "  Contracts edges cheapest first (quadric error, or edge length with --type length)\n"
                 "  until P percent of the vertices are gone (default 50), N triangles are left, the\n"
                 "  next contraction would move the surface by more than D, or every edge left is\n"
                 "  longer than L. The quadric cost adds each hole rim's constraint planes, so that rims\n"
                 "  keep their shape (--no-boundary-quadrics: the plain cost). --freeze-boundary keeps\n"
                 "  every boundary vertex. --min-angle refuses a contraction that would bring the sharpest\n"
                 "  angle around it under DEG degrees from above (default 0: no such test; 10 halves the\n"
                 "  thin triangles of a scan at a tenth). --selection decimates\n"
                 "  only the triangles listed (1-based numbers separated by white space); --outside hands\n"
                 "  the job to the polyhedral library's fast decimator, which may create non-manifold\n"
                 "  edges and close holes. A run that fails writes nothing. Ctrl-C stops: the collapses\n"
                 "  made so far are kept and written when --output is given.",
                 "json freeze-boundary no-boundary-quadrics outside", RunDecimate, 3);
