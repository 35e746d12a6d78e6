// moxmesh smooth-implicit: implicit smoothing (uniform umbrella or mean-
// curvature flow) of a whole mesh in one solve per coordinate, holes held or
// smoothed along their loops, optionally keeping the enclosed volume.
// Reports the solver's iterations, how far vertices moved and the volumes.
#include <cstdlib>
#include <string>

#include "MoxCldImplicitCurvatureFlowSmoothOper.h"
#include "MoxCldImplicitLaplacianSmoothOper.h"
#include "MoxCldPolygon.h"
#include "MoxMathBox.h"
#include "MoxTimer.h"
#include "MoxToolCommand.h"
#include "MoxToolMesh.h"
#include "MoxToolReport.h"
#include "MoxToolTerminal.h"

namespace {
// Smooths a whole mesh in place with one of two implicit operators and reports what the solve did.
// RunImplicitSmooth checks the options, loads the mesh, sets up the operator from MakeOperator,
// runs it with a progress bar attached and saves the result if asked. Mesh, operator and bar are
// held as raw pointers here, so each way out has to release what it has taken. A run that fails or
// is interrupted returns before the save.
const char* kName = "smooth-implicit";

// The caller owns the returned operator and must release it. A kind other than "curvature-flow"
// gives the Laplacian one, so the name has to be checked beforehand, as RunImplicitSmooth does.
MoxCldImplicitSmoothOper* MakeOperator(const std::string& iKind) {
  if (iKind == "curvature-flow") return new MoxCldImplicitCurvatureFlowSmoothOper();
  return new MoxCldImplicitLaplacianSmoothOper();
}

int RunImplicitSmooth(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  const bool keepVolume = ioArgs.Has("volume-preserve");
  const std::string output = ioArgs.Get("output");
  const std::string kind = ioArgs.Get("operator", "implicit");
  const std::string boundary = ioArgs.Get("boundary", "off");
  double intensity = 0.0;
  int timeStep = 0;
  std::string error;
  // The fallbacks 100 and 10 apply when an option is absent; text that cannot be read as a number
  // ends the run with status 2.
  if (!ioArgs.GetDouble("intensity", 100.0, intensity, error) || !ioArgs.GetInt("time-step", 10, timeStep, error))
    return MoxToolFail(kName, error, 2);
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kName, "expects one mesh file", 2);
  if (kind != "implicit" && kind != "curvature-flow")
    return MoxToolFail(kName, "--operator is implicit or curvature-flow, not '" + kind + "'", 2);
  if (boundary != "on" && boundary != "off") return MoxToolFail(kName, "--boundary is on or off", 2);
  if (intensity < 0.0 || intensity > 100.0) return MoxToolFail(kName, "--intensity is a percentage, 0 to 100", 2);
  if (timeStep < 0) return MoxToolFail(kName, "--time-step cannot be negative", 2);

  const std::string path = ioArgs.Positional()[0];
  MoxCldPolygon* mesh = MoxToolLoadMesh(kName, path);
  if (!mesh) return 1;
  // Leaves before the operator exists, so the mesh is the one thing to release.
  if (mesh->GetNbVertices() == 0) {
    mesh->Release();
    return MoxToolFail(kName, "the mesh has no vertex");
  }
  MoxCldImplicitSmoothOper* oper = MakeOperator(kind);
  // The option is a percentage while the operator gets a fraction: 25 becomes 0.25. The report
  // repeats the percentage.
  oper->SetIntensity(intensity / 100.0);
  oper->SetTimeStep(timeStep);
  oper->SetSmoothHoles(boundary == "on" ? TRUE : FALSE);
  oper->SetVolumePreserve(keepVolume ? TRUE : FALSE);
  // Must be measured before Run, which moves the vertices of this same mesh.
  const double volumeBefore = oper->Volume(mesh);
  MoxToolProgressBar* bar = new MoxToolProgressBar(kName);
  oper->SetCallback(bar);
  MoxTimer timer;
  timer.Start();
  const bool done = oper->Run(mesh) == TRUE;
  timer.Stop();
  bar->Finish();
  // Has to be read while the bar is still held. It matters just when Run failed: a stop request
  // that comes too late to prevent success does not discard the result.
  const bool interrupted = bar->IsStopRequested();
  // Detached before the release, so the operator, which is used further on, does not keep a
  // pointer to the bar.
  oper->SetCallback(nullptr);
  bar->Release();
  if (!done) {
    oper->Release();
    mesh->Release();
    // 130 is the shell convention for a program ended by Ctrl-C: 128 plus signal number 2.
    if (interrupted) return MoxToolFail(kName, "interrupted; nothing written", 130);
    return MoxToolFail(kName, "the solver did not converge within 500 iterations; nothing written");
  }
  MoxMathBox box;
  // Taken after the run, so box_diagonal describes the smoothed mesh; it gives max_deviation a
  // scale.
  mesh->GetBoundingBox(box);
  bool saved = true;
  if (!output.empty()) saved = MoxToolSaveMesh(kName, output, mesh);
  MoxToolReport report;
  report.Add("file", path);
  report.Add("operator", kind);
  report.Add("intensity_percent", intensity);
  report.Add("time_step", static_cast<long long>(timeStep));
  report.Add("boundary", boundary);
  report.Add("volume_preserve", keepVolume ? "on" : "off");
  report.Add("vertices", static_cast<long long>(oper->GetSystemVertices().size()));
  // The indices 0, 1 and 2 are x, y and z, each with a solve of its own and thus its own count.
  report.Add("iterations_x", static_cast<long long>(oper->GetIterations(0)));
  report.Add("iterations_y", static_cast<long long>(oper->GetIterations(1)));
  report.Add("iterations_z", static_cast<long long>(oper->GetIterations(2)));
  report.Add("max_deviation", oper->GetMaxDeviation());
  report.Add("box_diagonal", box.GetDiagonal());
  report.Add("volume_before", volumeBefore);
  // The same measure as volume_before, now on the moved vertices. It still needs the operator, as
  // do the counts above, so the releases come last.
  report.Add("volume_after", oper->Volume(mesh));
  report.Add("time_ms", timer.GetElapsed());
  if (!output.empty() && saved) report.Add("output", output);
  report.Print(json);
  oper->Release();
  mesh->Release();
  return saved ? 0 : 1;
}
}  // namespace

// json and volume-preserve, named before RunImplicitSmooth, are the switches without a value;
// --boundary is not among them because it takes on or off.
MOX_TOOL_COMMAND(ImplicitSmooth, "smooth-implicit",
                 "implicit smoothing, umbrella or curvature flow, in one solve per coordinate",
                 "  moxmesh smooth-implicit MESH [--output FILE] [--operator implicit|curvature-flow]\n"
                 "                [--time-step N] [--intensity PERCENT] [--boundary on|off]\n"
                 "                [--volume-preserve] [--json]\n"
                 "  defaults: implicit (umbrella), time step 10, intensity 100, boundary off (hole\n"
                 "  vertices stay; on: they move along their hole loop)",
                 "json volume-preserve", RunImplicitSmooth, 42);
