// moxmesh remesh: makes the edge lengths uniform by collapse, split and flip
// passes without moving a vertex, on the whole mesh or on a region (a
// triangle selection or a ball) that stays attached to the rest.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "MoxCldMeshOptimizeOper.h"
#include "MoxCldPolygon.h"
#include "MoxCldSelectionUtilities.h"
#include "MoxMathPoint.h"
#include "MoxRef.h"
#include "MoxToolCommand.h"
#include "MoxToolMesh.h"
#include "MoxToolMeshStats.h"
#include "MoxToolReport.h"
#include "MoxToolSelectionFiles.h"
#include "MoxToolTerminal.h"

namespace {
// Takes a remeshing run from the command line to the printed report. RunRemesh checks the options,
// loads the mesh, picks the region, settles the two length bounds, measures, runs the operator on
// the mesh in place and measures again. The order matters: the default lengths come from the
// region's mean edge, so the region must be chosen first, and the figures for "before" must be
// taken before the operator edits the mesh. After the run the region comes from the outcome, not
// from the list chosen at the start. Failures return an exit status after a message.
const char* const kCommand = "remesh";

// The command line, checked.
struct RemeshSettings {
  // The two texts stay empty when the options are not given, and an empty text is what later code
  // tests for.
  bool json = false;
  std::string path, output, selectionPath, ballText;
  // Centre X, Y, Z, then the radius; it holds a real ball only when ballText is not empty.
  double ball[4] = {0, 0, 0, 0};
  // A zero edgeLength or maximum means that no length was given. ChooseLengths then fills in all
  // three, so they are final only after that call.
  double edgeLength = 0, minimum = 0, maximum = 0, flipAngle = 10;
  int passes = 10;
};

// The shape of the region's edges and triangles.
struct RegionQuality {
  // Distinct edges, and those whose length lies between the two bounds, ends included.
  long long edges = 0, edgesWithin = 0;
  // Starts at the largest angle a corner can have, so the first measured corner replaces it. It
  // stays at 180 when no triangle was measured.
  double smallestAngle = 180;  // degrees
  double meanEdge = 0;
  // A region without edges gives 0 instead of a division by zero.
  double ShareWithin() const { return edges ? static_cast<double>(edgesWithin) / static_cast<double>(edges) : 0.0; }
};

// What a run hands back to the report. done is the operator's own result and interrupted comes
// from the terminal, so a stopped run can be told from a failed one whatever the operator
// returned.
struct RemeshOutcome {
  bool done = false, interrupted = false;
  double seconds = 0;
  std::vector<MoxCldMeshOptimizePass> passes;
  MoxRawCollint region;  // the region's triangles after the run
};

// Reads the numeric options and checks them against each other; returns 0, or 2 after the message.
// Presence is asked with Has, because the default of 0 cannot be told from a 0 typed by the user.
int ParseLengths(MoxToolArgs& ioArgs, RemeshSettings& ioSettings) {
  std::string error;
  if (!ioArgs.GetDouble("edge-length", 0, ioSettings.edgeLength, error) ||
      !ioArgs.GetDouble("min", 0, ioSettings.minimum, error) || !ioArgs.GetDouble("max", 0, ioSettings.maximum, error) ||
      !ioArgs.GetDouble("flip-angle", 10, ioSettings.flipAngle, error) ||
      !ioArgs.GetInt("passes", 10, ioSettings.passes, error))
    return MoxToolFail(kCommand, error, 2);
  const bool hasLength = ioArgs.Has("edge-length"), hasMin = ioArgs.Has("min"), hasMax = ioArgs.Has("max");
  // The two ways of giving lengths exclude each other, since --edge-length would otherwise derive
  // bounds that compete with the explicit ones.
  if (hasLength && (hasMin || hasMax)) return MoxToolFail(kCommand, "give --edge-length or --min and --max", 2);
  if (hasMin != hasMax) return MoxToolFail(kCommand, "--min and --max go together", 2);
  // An explicit --edge-length 0 passes and has the same effect as leaving the option out:
  // ChooseLengths falls back to the mean edge.
  if (ioSettings.edgeLength < 0 || ioSettings.minimum < 0) return MoxToolFail(kCommand, "lengths must not be negative", 2);
  // Written as a negated comparison so that equal bounds and a NaN are refused too. As the minimum
  // is at least 0 here, an accepted --max is above 0, which ChooseLengths relies on to recognise
  // explicit bounds.
  if (hasMax && !(ioSettings.maximum > ioSettings.minimum))
    return MoxToolFail(kCommand, "--max must be larger than --min", 2);
  if (ioSettings.flipAngle < 0 || ioSettings.flipAngle > 180)
    return MoxToolFail(kCommand, "--flip-angle is between 0 and 180 degrees", 2);
  if (ioSettings.passes < 1) return MoxToolFail(kCommand, "--passes is at least 1", 2);
  return 0;
}

// Reads and checks the options; 0, or the exit status after the message.
int ParseRemesh(MoxToolArgs& ioArgs, RemeshSettings& oSettings) {
  oSettings.json = ioArgs.Has("json");
  oSettings.output = ioArgs.Get("output");
  oSettings.selectionPath = ioArgs.Get("selection");
  oSettings.ballText = ioArgs.Get("ball");
  if (const int status = ParseLengths(ioArgs, oSettings)) return status;
  if (!MoxToolCheckUnknownOptions(kCommand, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kCommand, "expects one mesh file", 2);
  oSettings.path = ioArgs.Positional()[0];
  // Tests the texts, not the presence of the options, so an option with an empty value counts as
  // not given, just as in WholeMesh.
  if (!oSettings.selectionPath.empty() && !oSettings.ballText.empty())
    return MoxToolFail(kCommand, "give --selection or --ball, not both", 2);
  if (!oSettings.ballText.empty() && !MoxToolParseBall(oSettings.ballText, oSettings.ball))
    return MoxToolFail(kCommand, "--ball expects X,Y,Z,RADIUS, got '" + oSettings.ballText + "'", 2);
  return 0;
}

// Both ChooseRegion and RunRemeshing ask this, so the region that is measured and the way the
// operator is run always agree.
bool WholeMesh(const RemeshSettings& iSettings) { return iSettings.selectionPath.empty() && iSettings.ballText.empty(); }

// Numbers start at 1 and may have gaps: the count taken with TRUE is only the upper end of the
// range, and IsTriangleValid decides which numbers belong to the mesh.
MoxRawCollint ValidTriangles(const MoxCldPolygon& iMesh) {
  MoxRawCollint triangles;
  for (int t = 1; t <= iMesh.GetNbTriangles(TRUE); ++t)
    if (iMesh.IsTriangleValid(t)) triangles.Append(t);
  return triangles;
}

// The triangles whose corners all lie in the ball.
MoxRawCollint BallRegion(MoxCldPolygon* iMesh, const double iBall[4]) {
  const MoxMathPoint centre(iBall[0], iBall[1], iBall[2]);
  std::vector<int> inside;
  for (int v = 1; v <= iMesh->GetNbPoints(TRUE); ++v) {
    // Vertex numbers can have gaps as well, so each one is tested before its point is read.
    if (!iMesh->IsAVertex(v)) continue;
    MoxMathPoint p;
    iMesh->GetPoint(v, p);
    // Compares squares to spare the root; a vertex exactly on the sphere is inside. With radius 2,
    // a vertex at distance 2 gives 4 <= 4 and counts.
    if (p.SquareDistanceTo(centre) <= iBall[3] * iBall[3]) inside.push_back(v);
  }
  // With no vertex inside, the list stays empty and RunRemesh refuses the empty region.
  MoxRawCollint triangles;
  if (!inside.empty())
    MoxCldSelectionUtilities::GetSelectedFaces(iMesh, static_cast<int>(inside.size()), inside.data(), triangles);
  return triangles;
}

// The region's triangles; false after the message.
bool ChooseRegion(const RemeshSettings& iSettings, MoxCldPolygon* iMesh, MoxRawCollint& oTriangles) {
  if (WholeMesh(iSettings)) {
    oTriangles = ValidTriangles(*iMesh);
    return true;
  }
  // An empty ball still returns true here; the caller checks the size, the same way for each kind
  // of region.
  if (!iSettings.ballText.empty()) {
    oTriangles = BallRegion(iMesh, iSettings.ball);
    return true;
  }
  std::string error;
  if (MoxToolReadTriangleSelection(iSettings.selectionPath, *iMesh, oTriangles, error)) return true;
  MoxToolFail(kCommand, error, 2);
  return false;
}

// The angle at iAt in degrees, from 0 to 180. The arc tangent of cross product length over dot
// product stays accurate near 0 and 180, where an arc cosine loses digits. For u = (1,0,0) and v =
// (1,1,0) both are 1, which gives 45. A zero-length side gives 0.
double Angle(const MoxMathPoint& iAt, const MoxMathPoint& iP, const MoxMathPoint& iQ) {
  const MoxMathVector u = iP - iAt, v = iQ - iAt;
  return std::atan2((u ^ v).Norm(), u.Dot(v)) * 180.0 / M_PI;
}

// Each edge of the triangles once (an edge inside the region is seen from
// both sides: counted from its smaller-numbered end's side only when the
// triangle runs it upwards, or when it is the only one).
RegionQuality Measure(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles, double iMinimum, double iMaximum) {
  // Each triangle adds its three sides to one list, and sorting followed by unique drops the
  // repeats. An edge therefore counts once however many triangles share it and whichever way they
  // run along it.
  RegionQuality q;
  std::vector<long long> edges;
  double lengthSum = 0;
  for (int t : iTriangles) {
    int c[3];
    if (!iMesh->GetTriangle(t, c)) continue;
    MoxMathPoint p[3];
    for (int k = 0; k < 3; ++k) iMesh->GetPoint(c[k], p[k]);
    for (int k = 0; k < 3; ++k) {
      q.smallestAngle = std::min(q.smallestAngle, Angle(p[k], p[(k + 1) % 3], p[(k + 2) % 3]));
      const long long lo = std::min(c[k], c[(k + 1) % 3]), hi = std::max(c[k], c[(k + 1) % 3]);
      // Packs the edge into one number, the smaller end in the upper 32 bits, so sides 3-7 and 7-3
      // both become 3 * 2^32 + 7. The ends are long long because shifting an int by 32 is
      // undefined.
      edges.push_back(lo << 32 | hi);
    }
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  for (long long e : edges) {
    MoxMathPoint a, b;
    // Unpacks the key: the upper half is the smaller end, the lower half the larger one.
    iMesh->GetPoint(static_cast<int>(e >> 32), a);
    iMesh->GetPoint(static_cast<int>(e & 0xffffffff), b);
    const double length = a.DistanceTo(b);
    lengthSum += length;
    ++q.edges;
    if (length >= iMinimum && length <= iMaximum) ++q.edgesWithin;
  }
  q.meanEdge = q.edges ? lengthSum / static_cast<double>(q.edges) : 0.0;
  return q;
}

// --min/--max, or 4/5 and 4/3 of --edge-length, by default of the region's
// mean edge.
void ChooseLengths(RemeshSettings& ioSettings, MoxCldPolygon* iMesh, const MoxRawCollint& iRegion) {
  // Above 0 only when --min and --max were given; those bounds are kept untouched.
  if (ioSettings.maximum > 0) return;
  // Only the mean is used from this measurement, so the bounds 0, 0 do not matter.
  const double length = ioSettings.edgeLength > 0 ? ioSettings.edgeLength : Measure(iMesh, iRegion, 0, 0).meanEdge;
  ioSettings.edgeLength = length;
  // A length of 3 gives the range 2.4 to 4.
  ioSettings.minimum = 0.8 * length;
  ioSettings.maximum = 4.0 / 3.0 * length;
}

// Sets up the operator and runs it on the whole mesh or on iRegion, editing ioMesh in place. The
// length bounds must already be settled by ChooseLengths.
RemeshOutcome RunRemeshing(const RemeshSettings& iSettings, MoxCldPolygon* ioMesh, const MoxRawCollint& iRegion) {
  MoxRef<MoxCldMeshOptimizeOper> oper(new MoxCldMeshOptimizeOper);
  oper->SetPolyMesh(ioMesh);
  oper->SetParameters(iSettings.minimum, iSettings.maximum, iSettings.flipAngle);
  oper->SetPassLimit(iSettings.passes);
  MoxRef<MoxToolProgressBar> bar(new MoxToolProgressBar("remeshing"));
  oper->SetCallback(bar.Get());
  RemeshOutcome outcome;
  const auto start = std::chrono::steady_clock::now();
  if (WholeMesh(iSettings)) {
    outcome.done = oper->Run() != FALSE;
    // The list is built anew, because collapses and splits change which triangles exist. The
    // region overload below fills the list itself.
    outcome.region = ValidTriangles(*ioMesh);
  } else {
    outcome.done = oper->Run(iRegion, outcome.region) != FALSE;
  }
  // Taken before the bar finishes, so its closing output is not timed.
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  bar->Finish();
  // The bar is declared after the operator and is released first, so the callback is cleared while
  // both still exist.
  oper->SetCallback(nullptr);
  outcome.interrupted = MoxToolTerminal::InterruptRequested();
  outcome.passes = oper->GetPasses();
  return outcome;
}

std::string Percent(double iShare) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", 100.0 * iShare);
  return text;
}

// A table gets one row per pass, JSON a single array holding all of them. The forms differ because
// ToTable leaves out items added with AddJsonArray. The share is a fraction in JSON and a
// percentage in the table.
void ReportPasses(const RemeshOutcome& iOutcome, bool iJson, MoxToolReport& ioReport) {
  std::vector<std::string> items;
  for (size_t i = 0; i < iOutcome.passes.size(); ++i) {
    const MoxCldMeshOptimizePass& p = iOutcome.passes[i];
    // A pass that reports no edges gives 0, not a NaN that would spoil the JSON.
    const double share = p.edges ? static_cast<double>(p.edgesWithin) / p.edges : 0.0;
    if (iJson) {
      items.push_back("{\"collapses\": " + std::to_string(p.collapses) + ", \"splits\": " + std::to_string(p.splits) +
                      ", \"flips\": " + std::to_string(p.flips) + ", \"edges within\": " + std::to_string(share) + "}");
    } else {
      ioReport.Add("pass " + std::to_string(i + 1), std::to_string(p.collapses) + " collapses, " +
                                                       std::to_string(p.splits) + " splits, " +
                                                       std::to_string(p.flips) + " flips, " + Percent(share) +
                                                       " of edges within");
    }
  }
  if (iJson) ioReport.AddJsonArray("pass list", items);
}

// Mixes two scopes: the triangle count, holes and non-manifold edges are those of the whole mesh,
// while the share within and the smallest angle are those of the region that was measured.
void ReportState(const char* iWhen, MoxCldPolygon* iMesh, const RegionQuality& iQuality, MoxToolReport& ioReport) {
  const MoxToolMeshStats stats = MoxToolMeshStats::Compute(iMesh);
  const std::string when(iWhen);
  ioReport.Add("triangles " + when, static_cast<long long>(iMesh->GetNbTriangles(FALSE)));
  ioReport.Add("edges within " + when, iQuality.ShareWithin());
  ioReport.Add("smallest angle " + when, iQuality.smallestAngle);
  ioReport.Add("holes " + when, static_cast<long long>(stats.holes));
  ioReport.Add("non-manifold edges " + when, static_cast<long long>(stats.nonManifoldEdges));
}

int RunRemesh(MoxToolArgs& ioArgs) {
  RemeshSettings settings;
  if (const int status = ParseRemesh(ioArgs, settings)) return status;
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kCommand, settings.path));
  if (!mesh) return 1;
  MoxRawCollint region;
  if (!ChooseRegion(settings, mesh.Get(), region)) return 2;
  // Checked before ChooseLengths, which needs edges to take a mean from.
  if (region.Size() == 0) return MoxToolFail(kCommand, "the region holds no triangle; nothing written");
  ChooseLengths(settings, mesh.Get(), region);

  MoxToolReport report;
  report.Add("file", settings.path);
  report.Add("region triangles", static_cast<long long>(region.Size()));
  report.Add("minimum edge length", settings.minimum);
  report.Add("maximum edge length", settings.maximum);
  report.Add("flip angle", settings.flipAngle);
  ReportState("before", mesh.Get(), Measure(mesh.Get(), region, settings.minimum, settings.maximum), report);
  const RemeshOutcome outcome = RunRemeshing(settings, mesh.Get(), region);
  ReportPasses(outcome, settings.json, report);
  // Uses the same bounds as the measurement before the run, so the two shares can be compared.
  ReportState("after", mesh.Get(), Measure(mesh.Get(), outcome.region, settings.minimum, settings.maximum), report);
  report.Add("region triangles after", static_cast<long long>(outcome.region.Size()));
  report.Add("seconds", outcome.seconds);
  if (outcome.interrupted) report.Add("interrupted", std::string("yes, the mesh is valid and kept as it is"));
  // A stopped run leaves a valid mesh: it is written all the same.
  bool saved = true;
  // Without --output the run only reports, and the remeshed mesh is dropped at the end.
  if (!settings.output.empty()) {
    saved = MoxToolSaveMesh(kCommand, settings.output, mesh.Get());
    if (saved) report.Add("written", settings.output);
  }
  report.Print(settings.json);
  // 130 is the usual shell status for a program stopped by Ctrl-C. It is tested before done, so an
  // interrupt is never reported as a failed remeshing.
  if (outcome.interrupted) return 130;
  if (!outcome.done) return MoxToolFail(kCommand, "the remeshing failed");
  return saved ? 0 : 1;
}
}  // namespace

// The help repeats the defaults of ParseLengths and the factors of ChooseLengths, so a change
// there has to be made here too.
MOX_TOOL_COMMAND(Remesh, "remesh", "uniform edge lengths by collapse, split and flip (no vertex moves)",
                 "  moxmesh remesh MESH [--output FILE] [--edge-length L | --min A --max B]\n"
                 "                      [--flip-angle DEG] [--passes N] [--selection FILE | --ball X,Y,Z,R]\n"
                 "                      [--json]\n"
                 "  Collapses edges shorter than A, splits edges longer than B at their midpoint and\n"
                 "  flips edges of pairs of triangles at most DEG degrees apart (default 10) when that\n"
                 "  raises their smallest angle, for up to N rounds (default 10) or until no edge flips.\n"
                 "  --edge-length L sets A = 4/5 L and B = 4/3 L; by default L is the region's mean\n"
                 "  edge. Input vertices never move. --selection remeshes only the listed triangles\n"
                 "  (1-based numbers separated by white space), --ball those whose corners all lie\n"
                 "  within R of (X,Y,Z); the region's border stays where it is. Ctrl-C stops after the\n"
                 "  current edge: the mesh is valid and written when --output is given.",
                 "json", RunRemesh, 4);
