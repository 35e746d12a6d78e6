// moxmesh smooth: explicit smoothing (Laplacian or Coons) of a mesh or of the
// vertices inside a ball, a number of passes at an intensity, with the
// border fixed or not. Reports how far vertices moved and how much rougher
// or smoother the surface got.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "MoxCldCoonsSmoothOper.h"
#include "MoxCldLaplacianSmoothOper.h"
#include "MoxCldPolygon.h"
#include "MoxMathBox.h"
#include "MoxRawCollint.h"
#include "MoxTimer.h"
#include "MoxToolCommand.h"
#include "MoxToolMesh.h"
#include "MoxToolReport.h"
#include "MoxToolSelectionFiles.h"
#include "MoxToolTerminal.h"

namespace {
const char* kName = "smooth";

// Mean distance from each vertex to the mean of its ring, a roughness figure
// that smoothing lowers.
double Roughness(MoxCldPolygon* iMesh) {
  MoxRawCollint ring;
  double sum = 0.0;
  int count = 0;
  for (int v = 1; v <= iMesh->GetNbPoints(TRUE); ++v) {
    if (!iMesh->IsAVertex(v) || !iMesh->GetVertexRings(v, 1, nullptr, ring) || ring.Size() < 2) continue;
    MoxMathPoint mean, p, q;
    for (int k = 2; k <= ring.Size(); ++k) {
      iMesh->GetPoint(ring[k], q);
      mean += q;
    }
    mean /= ring.Size() - 1;
    iMesh->GetPoint(v, p);
    sum += p.DistanceTo(mean);
    ++count;
  }
  return count ? sum / count : 0.0;
}

// "x,y,z,r" into four numbers.
int RunSmooth(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  const std::string output = ioArgs.Get("output");
  const std::string kind = ioArgs.Get("operator", "laplacian");
  const std::string boundary = ioArgs.Get("boundary", "off");
  const std::string selection = ioArgs.Get("selection");
  double intensity = 0.0;
  int passes = 0;
  std::string error;
  if (!ioArgs.GetDouble("intensity", 50.0, intensity, error) || !ioArgs.GetInt("passes", 5, passes, error))
    return MoxToolFail(kName, error, 2);
  if (!MoxToolCheckUnknownOptions(kName, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kName, "expects one mesh file", 2);
  if (kind != "laplacian" && kind != "coons")
    return MoxToolFail(kName, "--operator is laplacian or coons, not '" + kind + "'", 2);
  if (boundary != "on" && boundary != "off") return MoxToolFail(kName, "--boundary is on or off", 2);
  if (intensity < 0.0 || intensity > 100.0) return MoxToolFail(kName, "--intensity is a percentage, 0 to 100", 2);
  if (passes < 0) return MoxToolFail(kName, "--passes cannot be negative", 2);
  double ball[4] = {0, 0, 0, 0};
  if (!selection.empty() && !MoxToolParseBall(selection, ball))
    return MoxToolFail(kName, "--selection expects X,Y,Z,RADIUS, got '" + selection + "'", 2);

  const std::string path = ioArgs.Positional()[0];
  MoxCldPolygon* mesh = MoxToolLoadMesh(kName, path);
  if (!mesh) return 1;
  MoxRawCollint vertices;
  const MoxMathPoint centre(ball[0], ball[1], ball[2]);
  for (int v = 1; v <= mesh->GetNbPoints(TRUE); ++v) {
    if (!mesh->IsAVertex(v)) continue;
    MoxMathPoint p;
    mesh->GetPoint(v, p);
    if (selection.empty() || p.SquareDistanceTo(centre) <= ball[3] * ball[3]) vertices.Append(v);
  }
  if (vertices.Size() == 0) {
    mesh->Release();
    return MoxToolFail(kName, selection.empty() ? "the mesh has no vertex" : "the selection holds no vertex");
  }

  int nbPoints = 0, nbTriangles = 0;
  double* before = nullptr;
  int* corners = nullptr;
  mesh->GetArrays(nbPoints, before, nbTriangles, corners);
  std::free(corners);
  const double roughnessBefore = Roughness(mesh);

  MoxCldLocalSmoothOper* oper = kind == "coons" ? static_cast<MoxCldLocalSmoothOper*>(new MoxCldCoonsSmoothOper())
                                                : static_cast<MoxCldLocalSmoothOper*>(new MoxCldLaplacianSmoothOper());
  oper->SetIntensity(intensity);
  oper->SetSmoothBoundary(boundary == "on" ? TRUE : FALSE);
  MoxToolProgressBar* bar = new MoxToolProgressBar("smooth");
  MoxTimer timer;
  timer.Start();
  int done = 0;
  bool interrupted = false;
  for (; done < passes; ++done) {
    if (!bar->SetProgress(done, passes)) {
      interrupted = true;
      break;
    }
    oper->RunOnSelectedVertices(mesh, vertices);
  }
  timer.Stop();
  bar->Finish();
  bar->Release();
  oper->Release();
  mesh->NotifyChanged();
  if (interrupted) {
    std::free(before);
    mesh->Release();
    return MoxToolFail(kName, "interrupted after " + std::to_string(done) + " passes; nothing written", 130);
  }

  double meanMove = 0.0, maxMove = 0.0;
  int moved = 0;
  for (int v : vertices) {
    MoxMathPoint p;
    mesh->GetPoint(v, p);
    const double d = p.DistanceTo(MoxMathPoint(&before[3 * (v - 1)]));
    if (d > 0.0) ++moved;
    meanMove += d;
    maxMove = std::max(maxMove, d);
  }
  std::free(before);
  meanMove /= vertices.Size();
  MoxMathBox box;
  mesh->GetBoundingBox(box);

  bool saved = true;
  if (!output.empty()) saved = MoxToolSaveMesh(kName, output, mesh);
  MoxToolReport report;
  report.Add("file", path);
  report.Add("operator", kind);
  report.Add("intensity_percent", intensity);
  report.Add("passes", static_cast<long long>(passes));
  report.Add("boundary", boundary);
  if (!selection.empty()) report.Add("selection", "ball " + selection);
  report.Add("vertices_listed", static_cast<long long>(vertices.Size()));
  report.Add("vertices_moved", static_cast<long long>(moved));
  report.Add("mean_move", meanMove);
  report.Add("max_move", maxMove);
  report.Add("box_diagonal", box.GetDiagonal());
  report.Add("roughness_before", roughnessBefore);
  report.Add("roughness_after", Roughness(mesh));
  report.Add("time_ms", timer.GetElapsed());
  if (passes > 0) report.Add("ms_per_pass", timer.GetElapsed() / passes);
  if (!output.empty() && saved) report.Add("output", output);
  report.Print(json);
  mesh->Release();
  return saved ? 0 : 1;
}
}  // namespace

MOX_TOOL_COMMAND(Smooth, "smooth", "explicit smoothing, Laplacian or Coons, of a mesh or a ball of it",
                 "  moxmesh smooth MESH [--output FILE] [--operator laplacian|coons] [--intensity PERCENT]\n"
                 "                [--passes N] [--boundary on|off] [--selection X,Y,Z,RADIUS] [--json]\n"
                 "  defaults: laplacian, intensity 50, 5 passes, boundary off (vertices on free edges stay)",
                 "json", RunSmooth, 40);
