// moxmesh offset: the surface at a distance from a mesh, built on a voxel
// grid: a closed shell around an open scan (unsigned distance), or the
// outward or inward offset of a closed mesh (signed distance).
#include <algorithm>
#include <cmath>
#include <string>

#include "MoxCldFuzzyOffsetOper.h"
#include "MoxCldPolygon.h"
#include "MoxCldPolygonQal.h"
#include "MoxMathBox.h"
#include "MoxPolyMeshOffset.h"
#include "MoxRef.h"
#include "MoxTimer.h"
#include "MoxToolCommand.h"
#include "MoxToolMesh.h"
#include "MoxToolMeshStats.h"
#include "MoxToolReport.h"
#include "MoxToolTerminal.h"

namespace {
const char* const kCommand = "offset";

// Mode 0 falls to the default; RunOffset has refused anything outside 0 to 2 before it asks for a
// name.
const char* ModeName(int iMode) {
  switch (iMode) {
    case 1: return "signed, small pieces dropped";
    case 2: return "unsigned, small pieces dropped";
    default: return "unsigned";
  }
}

// Gives the message for a failed run. eNoOperator covers two causes, told apart by IsAvailable:
// with the engine built in, the voxel is below the minimum size; without it, no offset can be
// computed at all.
std::string ErrorText(MoxFuzError::ErrorCode iError) {
  switch (iError) {
    case MoxFuzError::eNoOperator:
      return MoxPolyMeshOffset::IsAvailable() ? "the voxel size is finer than the minimum size (grid too large)"
                                              : "this build has no voxel engine (OpenVDB)";
    case MoxFuzError::eBadParameter: return "the voxel size must be positive and finite";
    case MoxFuzError::eStopped: return "interrupted; nothing written";
    case MoxFuzError::eOutOfMemory: return "out of memory; try a larger --voxel";
    case MoxFuzError::eEmptyResult: return "the offset is empty (an inward offset larger than the part is thick?)";
    case MoxFuzError::eEngineFailure: return "the voxel engine failed";
    case MoxFuzError::eEmptyInput: return "the mesh has no triangle";
    case MoxFuzError::eOpenInput: return "--mode 1 (signed) needs a closed mesh; this one has free edges (use --mode 0)";
    default: return "the offset failed (error " + std::to_string(static_cast<int>(iError)) + ")";
  }
}

// Smallest and largest distance of iMesh's vertices to iReference, by
// closest-point queries.
void VertexDistances(MoxCldPolygon* iMesh, MoxCldPolygon* iReference, double& oLow, double& oHigh) {
  // The first distance measured replaces both start values.
  oLow = INFINITY;
  oHigh = 0.0;
  // Pairs with ReleaseProjection after the loop, so no return may come between them.
  iReference->PrepareProjection();
  for (int v = 1; v <= iMesh->GetNbPoints(TRUE); ++v) {
    if (!iMesh->IsAVertex(v)) continue;
    MoxMathPoint p, closest;
    iMesh->GetPoint(v, p);
    int kind = 0, e1 = 0, e2 = 0;
    // A vertex without a closest point is passed over and affects neither bound.
    if (!iReference->ProjectPoint(closest, p, kind, e1, e2, 0.0)) continue;
    const double d = p.DistanceTo(closest);
    oLow = std::min(oLow, d);
    oHigh = std::max(oHigh, d);
  }
  iReference->ReleaseProjection();
  // Holds when no vertex was measured: oLow is still infinite and oHigh 0, and both are then
  // reported as 0.
  if (oLow > oHigh) oLow = 0.0;
}

// The advised voxel, made finer when the offset would span fewer than two
// voxels, but never finer than the minimum.
double DefaultVoxel(double iDistance, double iAdvised, double iMinimum) {
  // For a distance of -2, an advised size of 1.5 and a minimum of 0.1, half the distance wins and
  // the voxel is 1. For a distance of 0.1, half is 0.05 and the minimum raises it to 0.1. The max
  // has to stay outermost, or a small distance would give a voxel below the minimum, which makes
  // the run fail.
  return std::max(std::min(iAdvised, std::fabs(iDistance) / 2.0), iMinimum);
}

// Checks the whole command line before loading the mesh, so a usage mistake answers 2 at once.
// Later failures answer 1, and an interrupted run 130.
int RunOffset(MoxToolArgs& ioArgs) {
  const bool json = ioArgs.Has("json");
  const std::string output = ioArgs.Get("output");
  // Presence is kept apart from the value, since an absent option and one given as 0 are treated
  // differently.
  const bool hasDistance = ioArgs.Has("distance"), hasPercent = ioArgs.Has("percent"), hasVoxel = ioArgs.Has("voxel");
  double distance = 0.0, percent = 0.0, voxel = 0.0;
  int mode = 0, threads = 1;
  std::string error;
  if (!ioArgs.GetDouble("distance", 0.0, distance, error) || !ioArgs.GetDouble("percent", 1.0, percent, error) ||
      !ioArgs.GetDouble("voxel", 0.0, voxel, error) || !ioArgs.GetInt("mode", 0, mode, error) ||
      !ioArgs.GetInt("threads", 1, threads, error))
    return MoxToolFail(kCommand, error, 2);
  if (!MoxToolCheckUnknownOptions(kCommand, ioArgs)) return 2;
  if (ioArgs.Positional().size() != 1) return MoxToolFail(kCommand, "expects one mesh file", 2);
  if (hasDistance && hasPercent) return MoxToolFail(kCommand, "give --distance or --percent, not both", 2);
  // An absent --distance leaves 0, which is accepted here because the percentage then sets the
  // distance. percent is checked in every case, and its default of 1 passes.
  if (!std::isfinite(distance) || !std::isfinite(percent) || (hasDistance && distance == 0.0) || percent == 0.0)
    return MoxToolFail(kCommand, "the distance must be finite and not 0", 2);
  if (hasVoxel && !(voxel > 0.0 && std::isfinite(voxel)))
    return MoxToolFail(kCommand, "--voxel must be positive", 2);
  if (mode < 0 || mode > 2) return MoxToolFail(kCommand, "--mode is 0 (unsigned), 1 (signed) or 2", 2);
  if (threads < 1) return MoxToolFail(kCommand, "--threads must be at least 1", 2);

  const std::string path = ioArgs.Positional()[0];
  MoxRef<MoxCldPolygon> mesh(MoxToolLoadMesh(kCommand, path));
  if (!mesh) return 1;
  MoxMathBox box;
  mesh->GetBoundingBox(box);
  // The sign carries over: -1 percent of a diagonal of 200 is a distance of -2.
  if (!hasDistance) distance = percent / 100.0 * box.GetDiagonal();

  MoxRef<MoxCldPolygonQal> result(new MoxCldPolygonQal());
  MoxRef<MoxCldFuzzyOffsetOper> op(new MoxCldFuzzyOffsetOper(mesh.Get(), result.Get()));
  op->SetOffsetSize(distance);
  // Both sizes are read with the offset already set on op, and both go into the report even when
  // --voxel overrides the advice.
  const double advised = op->GetVoxelAdvisedSize(), minimum = op->GetVoxelMinSize();
  if (!hasVoxel) voxel = DefaultVoxel(distance, advised, minimum);
  op->SetVoxelSize(voxel);
  MoxPolyMeshOffset::SetThreadLimit(threads);
  MoxRef<MoxToolProgressBar> bar(new MoxToolProgressBar("offset"));
  op->SetCallback(bar.Get());
  MoxTimer timer;
  timer.Start();
  const MoxBoolean done = op->Run(mode);
  timer.Stop();
  bar->Finish();
  // Locals are released in reverse order, bar before op, so op is detached from the bar first.
  op->SetCallback(nullptr);
  // 130 is the shell's convention for a program ended by Ctrl-C: 128 plus signal number 2.
  if (!done) return MoxToolFail(kCommand, ErrorText(op->GetError()), op->GetError() == MoxFuzError::eStopped ? 130 : 1);

  double nearest = 0.0, farthest = 0.0;
  // Measured from the result's vertices to the input mesh. These distances carry no sign, so for
  // an inward offset they compare with the absolute value of distance.
  VertexDistances(result.Get(), mesh.Get(), nearest, farthest);
  MoxToolReport report;
  report.Add("file", path);
  report.Add("mode", std::string(ModeName(mode)));
  report.Add("distance", distance);
  report.Add("voxel", voxel);
  report.Add("advised voxel", advised);
  report.Add("minimum voxel", minimum);
  report.Add("threads", static_cast<long long>(threads));
  report.Add("triangles before", static_cast<long long>(mesh->GetNbTriangles(FALSE)));
  report.Add("vertices after", static_cast<long long>(result->GetNbVertices()));
  report.Add("triangles after", static_cast<long long>(result->GetNbTriangles(FALSE)));
  const MoxToolMeshStats stats = MoxToolMeshStats::Compute(result.Get());
  report.Add("free edges", static_cast<long long>(stats.freeEdges));
  report.Add("non-manifold edges", static_cast<long long>(stats.nonManifoldEdges));
  report.Add("seconds", timer.GetElapsed() / 1000.0);
  report.Add("nearest distance", nearest);
  report.Add("farthest distance", farthest);
  bool saved = true;
  if (!output.empty()) {
    // A failed save does not stop the report: it is printed without the written entry, and the
    // status is 1.
    saved = MoxToolSaveMesh(kCommand, output, result.Get());
    if (saved) report.Add("written", output);
  }
  report.Print(json);
  return saved ? 0 : 1;
}
}  // namespace

MOX_TOOL_COMMAND(Offset, "offset", "the surface at a distance from a mesh, on a voxel grid (--distance, --percent)",
                 "  moxmesh offset MESH [--distance D | --percent P] [--voxel V] [--mode 0|1|2]\n"
                 "                 [--threads N] [--output FILE] [--json]\n"
                 "  Builds the surface at distance D (or P percent of the box diagonal, default 1)\n"
                 "  from the mesh. Mode 0 (default): unsigned distance, a closed shell at |D| on both\n"
                 "  sides, which works on open scans; 1: signed distance of a closed mesh, outwards\n"
                 "  for D > 0, inwards for D < 0; 2: as 0. Modes 1 and 2 drop pieces holding under\n"
                 "  1% of the triangles. --voxel is the grid's cell size (default: the advised size,\n"
                 "  finer when D spans fewer than two cells, never under the minimum); the result's\n"
                 "  vertices lie within one voxel of the distance. --threads lets the voxel engine\n"
                 "  use N threads (default 1). Ctrl-C stops with nothing written.",
                 // Builds without the voxel engine leave the demo step out.
                 "json", RunOffset, MoxPolyMeshOffset::IsAvailable() ? 20 : 0);
