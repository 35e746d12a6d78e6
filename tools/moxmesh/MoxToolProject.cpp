// moxmesh project: projects the polylines of a curve file onto one or more
// meshes, by closest point or along a direction. Each curve is reported
// with its samples, its runs (support, first and last point; support -1
// where no mesh took the samples), the samples no mesh took and the trial
// samples inserted around transitions; --output writes the runs that lie
// on a mesh as polylines. Without a curve file a helix around the mesh's
// box is projected along -z and by closest point (the demo's form).
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "MoxCldCurveProjectionOper.h"
#include "MoxCldPolygon.h"
#include "MoxCurveFileReader.h"
#include "MoxGeoFactory.h"
#include "MoxMathBox.h"
#include "MoxMathConstants.h"
#include "MoxMathDirection.h"
#include "MoxMeshCurveWriter.h"
#include "MoxNurbsCurve.h"
#include "MoxRef.h"
#include "MoxTimer.h"
#include "MoxToolArgs.h"
#include "MoxToolCommand.h"
#include "MoxToolCurves.h"
#include "MoxToolMesh.h"
#include "MoxToolReport.h"

namespace {
const char* const kName = "project";

struct Mode {
  bool alongDirection = false;
  MoxMathDirection direction{0, 0, -1};
  bool furthest = false;
  std::string Name() const {
    if (!alongDirection) return "closest point";
    char text[96];
    std::snprintf(text, sizeof text, "direction %g,%g,%g%s", direction.GetX(), direction.GetY(), direction.GetZ(),
                  furthest ? " furthest" : "");
    return text;
  }
};

struct Run {
  int support = -1, first = 0, last = 0;
};

struct Projection {
  int curve = 0;
  std::string mode;
  int samples = 0, unsupported = 0, trials = 0;
  std::vector<Run> runs;
  std::vector<MoxMathSetOfPoints> onMeshes;  // the points of each run on a mesh
};

// Three turns around the box's vertical axis, from its bottom to its top.
MoxMathSetOfPoints Helix(const MoxMathBox& iBox) {
  const MoxMathPoint centre = iBox.GetCenter();
  const double radius = 0.35 * std::min(iBox.GetLength(0), iBox.GetLength(1));
  const int n = 240;
  MoxMathSetOfPoints points;
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, angle = 6.0 * MoxPI * t;
    points.Append(MoxMathPoint(centre.GetX() + radius * std::cos(angle), centre.GetY() + radius * std::sin(angle),
                               iBox.GetZMin() + t * iBox.GetLength(2)));
  }
  return points;
}

Projection ProjectOne(MoxGeoFactory* iFactory, const Mode& iMode, std::vector<MoxCldPolygon*>& iMeshes,
                      const MoxMathSetOfPoints& iCurve, int iNumber, double iStep, double iSag) {
  std::vector<int> ids;
  for (size_t m = 0; m < iMeshes.size(); ++m) ids.push_back(static_cast<int>(m) + 1);
  MoxRef<MoxNurbsCurve> curve(new MoxNurbsCurve(iFactory, iCurve));
  MoxRef<MoxCldCurveProjectionOper> projection(
      new MoxCldCurveProjectionOper(iFactory, iMode.alongDirection ? 2 : 1,
                                    iMode.alongDirection ? &iMode.direction : nullptr, iMode.furthest ? TRUE : FALSE));
  projection->SetMeshes(static_cast<int>(iMeshes.size()), iMeshes.data(), ids.data());
  Projection result;
  result.curve = iNumber;
  result.mode = iMode.Name();
  MoxMathSetOfPoints points;
  MoxRawCollint runs;
  if (!projection->SetProjectionCurve(curve.Get(), iStep, iSag) || !projection->Run() ||
      !projection->GetResults(points, runs))
    return result;
  result.samples = points.GetNumberOfPoints();
  result.trials = projection->GetNumberOfTrials();
  for (int r = 1; r + 1 <= runs.Size(); r += 2) {
    Run run;
    run.first = runs[r];
    run.support = runs[r + 1];
    run.last = r + 2 <= runs.Size() ? runs[r + 2] - 1 : result.samples - 1;
    if (run.support < 0) result.unsupported += run.last - run.first + 1;
    if (run.support > 0) {
      MoxMathSetOfPoints onMesh;
      for (int i = run.first; i <= run.last; ++i) onMesh.Append(points[i]);
      result.onMeshes.push_back(onMesh);
    }
    result.runs.push_back(run);
  }
  return result;
}

std::string JsonProjection(const Projection& iProjection) {
  std::string runs;
  for (const Run& run : iProjection.runs)
    runs += std::string(runs.empty() ? "" : ", ") + "{\"support\": " + std::to_string(run.support) +
            ", \"first\": " + std::to_string(run.first) + ", \"last\": " + std::to_string(run.last) + "}";
  return "{\"curve\": " + std::to_string(iProjection.curve) + ", \"mode\": " + MoxToolReport::Quote(iProjection.mode) +
         ", \"samples\": " + std::to_string(iProjection.samples) + ", \"unsupported\": " +
         std::to_string(iProjection.unsupported) + ", \"trials\": " + std::to_string(iProjection.trials) +
         ", \"runs\": [" + runs + "]}";
}

void PrintTable(const std::vector<Projection>& iProjections) {
  std::printf("\n%6s  %-28s %8s %12s %7s   %s\n", "curve", "mode", "samples", "unsupported", "trials",
              "runs (support: first-last)");
  for (const Projection& p : iProjections) {
    std::string runs;
    for (size_t r = 0; r < p.runs.size() && r < 6; ++r)
      runs += std::to_string(p.runs[r].support) + ": " + std::to_string(p.runs[r].first) + "-" +
              std::to_string(p.runs[r].last) + "  ";
    if (p.runs.size() > 6) runs += "... (" + std::to_string(p.runs.size()) + " runs)";
    std::printf("%6d  %-28s %8d %12d %7d   %s\n", p.curve, p.mode.c_str(), p.samples, p.unsupported, p.trials,
                runs.c_str());
  }
}

bool ParseMode(const MoxToolArgs& iArgs, Mode& oMode, std::string& oError) {
  oMode.furthest = iArgs.Has("furthest");
  if (!iArgs.Has("direction")) {
    if (oMode.furthest) oError = "--furthest needs --direction";
    return !oMode.furthest;
  }
  std::vector<double> xyz;
  if (!MoxToolArgs::ParseNumbers(iArgs.Get("direction"), ',', 3, xyz) ||
      !oMode.direction.Set(MoxMathVector(xyz[0], xyz[1], xyz[2]))) {
    oError = "--direction expects three numbers X,Y,Z, not all zero";
    return false;
  }
  oMode.alongDirection = true;
  return true;
}

int RunProject(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  const std::string output = ioArgs.Get("output");
  double step = 0.0, sag = -1.0;
  std::string error;
  Mode mode;
  if (!ioArgs.GetDouble("step", 0.0, step, error) || !ioArgs.GetDouble("sag", -1.0, sag, error) ||
      !ParseMode(ioArgs, mode, error))
    return MoxToolFail(kName, error, 2);
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  const std::vector<std::string>& words = ioArgs.Positional();
  if (words.empty()) return MoxToolFail(kName, "expects MESH... CURVES (or one mesh for the helix)", 2);
  const bool helix = words.size() == 1;
  const size_t nbMeshes = helix ? 1 : words.size() - 1;

  std::vector<MoxRef<MoxCldPolygon>> meshes;
  std::vector<MoxCldPolygon*> raw;
  MoxMathBox box;
  for (size_t m = 0; m < nbMeshes; ++m) {
    meshes.emplace_back(MoxToolLoadMesh(kName, words[m]));
    if (!meshes.back()) return 1;
    MoxToolSetCurveResolution(meshes.back().Get(), 0.0);
    raw.push_back(meshes.back().Get());
    MoxMathBox meshBox;
    meshes.back()->GetBoundingBox(meshBox);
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
  std::vector<Mode> modes = {mode};
  if (helix && !ioArgs.Has("direction")) {
    Mode down;
    down.alongDirection = true;
    modes = {down, Mode()};
  }

  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory(box.GetDiagonal() > 0.0 ? 1e-6 * box.GetDiagonal() : 0.001));
  MoxTimer timer;
  timer.Start();
  std::vector<Projection> projections;
  for (const Mode& m : modes)
    for (size_t c = 0; c < curves.size(); ++c)
      projections.push_back(ProjectOne(factory.Get(), m, raw, curves[c], static_cast<int>(c) + 1, step, sag));
  timer.Stop();

  std::vector<MoxMathSetOfPoints> onMeshes;
  long long samples = 0, unsupported = 0, trials = 0;
  std::vector<std::string> items;
  for (const Projection& p : projections) {
    onMeshes.insert(onMeshes.end(), p.onMeshes.begin(), p.onMeshes.end());
    samples += p.samples;
    unsupported += p.unsupported;
    trials += p.trials;
    items.push_back(JsonProjection(p));
  }
  if (!output.empty()) {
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
