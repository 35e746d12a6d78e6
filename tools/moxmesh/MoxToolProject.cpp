// moxmesh project: projects the polylines of a curve file onto one or more
// meshes, by closest point or along a direction. Each curve is reported
// with its samples, its runs (support, first and last point; support -1
// where no mesh took the samples), the samples no mesh took and the trial
// samples inserted around transitions; --output writes the runs that lie
// on a mesh as polylines. Without a curve file a helix around the mesh's
// box is projected along -z and by closest point (the demo's form).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "MoxCldPolygon.h"
#include "MoxCurveFileReader.h"
#include "MoxGeoFactory.h"
#include "MoxMathBox.h"
#include "MoxMathConstants.h"
#include "MoxMeshCurveWriter.h"
#include "MoxRef.h"
#include "MoxTimer.h"
#include "MoxToolArgs.h"
#include "MoxToolCommand.h"
#include "MoxToolCurveProjection.h"
#include "MoxToolCurves.h"
#include "MoxToolMesh.h"
#include "MoxToolReport.h"

namespace {
const char* const kName = "project";

// Three turns around the box's vertical axis, from its bottom to its top.
MoxMathSetOfPoints Helix(const MoxMathBox& iBox) {
  // The circle is centred on the box and its radius is 0.35 of the shorter horizontal side, so the
  // curve stays inside the box in x and y. A box 10 by 4 gives a radius of 1.4.
  const MoxMathPoint centre = iBox.GetCenter();
  const double radius = 0.35 * std::min(iBox.GetLength(0), iBox.GetLength(1));
  const int n = 240;
  MoxMathSetOfPoints points;
  // The bound is inclusive, giving 241 points, so t reaches exactly 1 and the last point lies on
  // the top of the box. Each step turns by 4.5 degrees: at i = 80, t is 1/3 and the angle 2 pi,
  // one full turn.
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, angle = 6.0 * MoxPI * t;
    points.Append(MoxMathPoint(centre.GetX() + radius * std::cos(angle), centre.GetY() + radius * std::sin(angle),
                               iBox.GetZMin() + t * iBox.GetLength(2)));
  }
  return points;
}

// A projection result together with the number of the curve it came from, counted from 1 as it is
// shown to the user.
struct Projection : MoxToolCurveProjection {
  int curve = 0;
};

// Builds one JSON object by hand. The separator goes in front of each run except the first, so no
// comma trails, and a projection without runs yields an empty array. Only the mode is free text,
// so only it passes through Quote.
std::string JsonProjection(const Projection& iProjection) {
  std::string runs;
  for (const MoxToolProjectionRun& run : iProjection.runs)
    runs += std::string(runs.empty() ? "" : ", ") + "{\"support\": " + std::to_string(run.support) +
            ", \"first\": " + std::to_string(run.first) + ", \"last\": " + std::to_string(run.last) + "}";
  return "{\"curve\": " + std::to_string(iProjection.curve) + ", \"mode\": " + MoxToolReport::Quote(iProjection.mode) +
         ", \"samples\": " + std::to_string(iProjection.points.GetNumberOfPoints()) + ", \"unsupported\": " +
         std::to_string(iProjection.unsupported) + ", \"trials\": " + std::to_string(iProjection.trials) +
         ", \"runs\": [" + runs + "]}";
}

void PrintTable(const std::vector<Projection>& iProjections) {
  std::printf("\n%6s  %-28s %8s %12s %7s   %s\n", "curve", "mode", "samples", "unsupported", "trials",
              "runs (support: first-last)");
  for (const Projection& p : iProjections) {
    std::string runs;
    // A table row shows at most six runs, to keep it readable. With 9 runs the first six are
    // printed, followed by "... (9 runs)"; the JSON form lists them all.
    for (size_t r = 0; r < p.runs.size() && r < 6; ++r)
      runs += std::to_string(p.runs[r].support) + ": " + std::to_string(p.runs[r].first) + "-" +
              std::to_string(p.runs[r].last) + "  ";
    if (p.runs.size() > 6) runs += "... (" + std::to_string(p.runs.size()) + " runs)";
    std::printf("%6d  %-28s %8d %12d %7d   %s\n", p.curve, p.mode.c_str(), p.points.GetNumberOfPoints(), p.unsupported, p.trials,
                runs.c_str());
  }
}

// Reads the projection mode from the options. On false, oError holds the message and the caller
// ends with status 2.
bool ParseMode(const MoxToolArgs& iArgs, MoxToolProjectionMode& oMode, std::string& oError) {
  oMode.furthest = iArgs.Has("furthest");
  if (!iArgs.Has("direction")) {
    if (oMode.furthest) oError = "--furthest needs --direction";
    // Without a direction the mode stays at its default, closest point, which is valid unless
    // --furthest was given: that option picks among hits along a direction.
    return !oMode.furthest;
  }
  std::vector<double> xyz;
  // The order matters: xyz is indexed only once ParseNumbers has accepted three numbers. Set then
  // refuses a vector it cannot turn into a direction, such as 0,0,0.
  if (!MoxToolArgs::ParseNumbers(iArgs.Get("direction"), ',', 3, xyz) ||
      !oMode.direction.Set(MoxMathVector(xyz[0], xyz[1], xyz[2]))) {
    oError = "--direction expects three numbers X,Y,Z, not all zero";
    return false;
  }
  oMode.alongDirection = true;
  return true;
}

// Checks the command line first, then loads the meshes and curves, projects, writes the output
// file and reports last. A failure on the way returns at once, so a printed report means that
// everything before it succeeded.
int RunProject(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  const std::string output = ioArgs.Get("output");
  // A step of 0 and a sag of -1 stand for options that were not given; both are handed on
  // unchanged to MoxToolProjectCurve.
  double step = 0.0, sag = -1.0;
  std::string error;
  MoxToolProjectionMode mode;
  if (!ioArgs.GetDouble("step", 0.0, step, error) || !ioArgs.GetDouble("sag", -1.0, sag, error) ||
      !ParseMode(ioArgs, mode, error))
    return MoxToolFail(kName, error, 2);
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  const std::vector<std::string>& words = ioArgs.Positional();
  if (words.empty()) return MoxToolFail(kName, "expects MESH... CURVES (or one mesh for the helix)", 2);
  const bool helix = words.size() == 1;
  // The last word is the curve file unless it is the only one. For "a b c" the meshes are a and b,
  // numbered 1 and 2, and the curves come from c; for "a" alone the mesh is a and the helix is
  // used.
  const size_t nbMeshes = helix ? 1 : words.size() - 1;

  std::vector<MoxRef<MoxCldPolygon>> meshes;
  // The meshes vector holds the references and raw only borrows the same objects for the
  // projection calls, so meshes must outlive raw. Growth of meshes moves the references, not the
  // polygons, and leaves raw valid.
  std::vector<MoxCldPolygon*> raw;
  MoxMathBox box;
  for (size_t m = 0; m < nbMeshes; ++m) {
    meshes.emplace_back(MoxToolLoadMesh(kName, words[m]));
    if (!meshes.back()) return 1;
    MoxToolSetCurveResolution(meshes.back().Get(), 0.0);
    raw.push_back(meshes.back().Get());
    MoxMathBox meshBox;
    meshes.back()->GetBoundingBox(meshBox);
    // The box grows to enclose all the meshes. It places the helix and scales the factory's
    // argument further down.
    box.AddInside(meshBox);
  }
  if (box.IsEmpty()) return MoxToolFail(kName, "the meshes have no vertex");
  std::vector<MoxMathSetOfPoints> curves;
  if (helix) {
    curves.push_back(Helix(box));
  } else {
    MoxMeshIOError readError;
    if (!MoxCurveFileReader::Read(words.back().c_str(), curves, readError)) return MoxToolFail(kName, readError.ToString());
  }
  std::vector<MoxToolProjectionMode> modes = {mode};
  // The helix without --direction is projected twice, first along the default direction of a fresh
  // mode and then by closest point. With --direction it is projected once, in the mode asked for.
  if (helix && !ioArgs.Has("direction")) {
    MoxToolProjectionMode down;
    down.alongDirection = true;
    modes = {down, MoxToolProjectionMode()};
  }

  // The value follows the size of the meshes: a diagonal of 250 gives 0.00025. A box reduced to a
  // single point has a diagonal of 0, and the fixed 0.001 keeps the value above zero.
  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory(box.GetDiagonal() > 0.0 ? 1e-6 * box.GetDiagonal() : 0.001));
  // Only the projections are timed, not the loading before them or the writing after.
  MoxTimer timer;
  timer.Start();
  std::vector<Projection> projections;
  // All curves are projected in one mode before the next mode starts, so a curve number can occur
  // twice in the list. The two helix entries are both curve 1 and differ by their mode text.
  for (const MoxToolProjectionMode& m : modes)
    for (size_t c = 0; c < curves.size(); ++c) {
      Projection projection;
      // The cast assigns the result to the base part alone, as the function knows nothing of the
      // curve number; that is filled in on the next line.
      static_cast<MoxToolCurveProjection&>(projection) = MoxToolProjectCurve(factory.Get(), m, raw, curves[c], step, sag);
      projection.curve = static_cast<int>(c) + 1;
      projections.push_back(projection);
    }
  timer.Stop();

  std::vector<MoxMathSetOfPoints> onMeshes;
  long long samples = 0, unsupported = 0, trials = 0;
  std::vector<std::string> items;
  for (const Projection& p : projections) {
    // The runs on meshes of all projections are gathered into one list, so a single output file
    // holds the polylines of every curve and mode.
    const std::vector<MoxMathSetOfPoints> lines = p.RunsOnMeshes();
    onMeshes.insert(onMeshes.end(), lines.begin(), lines.end());
    samples += p.points.GetNumberOfPoints();
    unsupported += p.unsupported;
    trials += p.trials;
    items.push_back(JsonProjection(p));
  }
  if (!output.empty()) {
    // An output file was asked for and there is nothing to put in it, which is an error. Without
    // --output the same outcome is reported normally, with runs_on_meshes at 0 and status 0.
    if (onMeshes.empty()) return MoxToolFail(kName, "no run lies on a mesh: nothing to write to '" + output + "'");
    MoxMeshIOError writeError;
    if (!MoxMeshCurveWriter::Write(output.c_str(), onMeshes, writeError)) return MoxToolFail(kName, writeError.ToString());
  }
  MoxToolReport report;
  for (size_t m = 0; m < nbMeshes; ++m) report.Add("mesh " + std::to_string(m + 1), words[m]);
  report.Add("curves", helix ? std::string("helix") : words.back());
  report.Add("curve_count", static_cast<long long>(curves.size()));
  report.Add("projections", static_cast<long long>(projections.size()));
  report.Add("samples", samples);
  report.Add("unsupported_samples", unsupported);
  report.Add("trials", trials);
  report.Add("runs_on_meshes", static_cast<long long>(onMeshes.size()));
  report.Add("time_ms", timer.GetElapsed());
  if (!output.empty()) report.Add("output", output);
  // The per-projection details appear once in either form: as an array inside the JSON report, or
  // as a table after the plain one, where it cannot break the JSON text.
  if (json) report.AddJsonArray("projection list", items);
  report.Print(json);
  if (!json) PrintTable(projections);
  return 0;
}
}  // namespace

MOX_TOOL_COMMAND(Project, "project", "projects curves onto meshes, by closest point or along a direction",
                 "  moxmesh project MESH... CURVES [--direction X,Y,Z [--furthest]] [--step S] [--sag S]\n"
                 "                 [--output FILE.obj|.ply] [--json]\n"
                 "  Each polyline of CURVES (OBJ l records, PLY edges, or lines of x y z with blank lines\n"
                 "  between polylines) is sampled (--step, default 5 % of its length; --sag, default 20 %\n"
                 "  of the step) and each sample projected onto the nearest of the meshes (ids 1, 2, ...\n"
                 "  in order): by closest point, or along --direction (the hit nearest to the sample, or\n"
                 "  with --furthest the one furthest along the direction). Transitions are refined by up\n"
                 "  to 20 trial samples and their ends snapped onto the meshes' hole borders. Runs of\n"
                 "  support -1 are samples no mesh took. --output writes the runs on meshes as polylines.\n"
                 "  moxmesh project MESH  projects a helix around the mesh along -z and by closest point.",
                 "json furthest", RunProject, 62);
