// Scaling of MoxCldMeshCurveSeedFillOper on bunny00 (75k triangles) and its
// Loop subdivision bunny00-loop2 (1.2M triangles), at resolution 1e-6 of the
// box diagonal:
//   half    the loop of the plane y = middle of bunny00's extent (the same
//           plane on both meshes), flooded from the highest vertex, best of
//           three runs of a fresh operator (so each run also sizes its marks
//           and optimizes the mesh): the time must grow no faster than n log n in the
//           triangle count (goal: the ratio of the two times over the ratio
//           of n log n at most 1);
//   small   the loop of a plane near the bottom that leaves about 1,000
//           vertices below it, flooded from the lowest vertex, 200 runs of
//           one operator: the time per run must be the same on both meshes
//           within 2x (the marks are reset through the vertices a run
//           touched, and the kept topology keeps the mesh optimized).
// Usage: mox_bench_curvefill [coarse mesh] [fine mesh]. Build in Release.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "MoxBenchMeshFiles.h"
#include "MoxBenchTiming.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveSeedFillOper.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMathBox.h"
#include "MoxMeshArrays.h"
#include "MoxRef.h"
#include "MoxToolPlaneSlicer.h"

namespace {
const char* kName = "mox_bench_curvefill";
const int kAxis = 1;
const int kSmallRuns = 200;
const int kSmallRegion = 1000;

// The section curves of the plane y = iValue, appended to oCurves.
void Section(MoxCldPolygon* iMesh, double iValue, MoxListPtrMoxCldMeshCurve& oCurves) {
  MoxToolPlaneSlicer(iMesh, kAxis).Curves(iMesh, iValue, oCurves);
}

double Y(const MoxCldPolygon& iMesh, int iVertex) {
  MoxMathPoint p;
  iMesh.GetPoint(iVertex, p);
  return p.GetY();
}

// The vertices by increasing y.
std::vector<int> ByHeight(const MoxCldPolygon& iMesh) {
  std::vector<int> vertices;
  for (int v = 1; v <= iMesh.GetNbPoints(TRUE); ++v)
    if (iMesh.IsAVertex(v)) vertices.push_back(v);
  std::sort(vertices.begin(), vertices.end(), [&](int a, int b) { return Y(iMesh, a) < Y(iMesh, b); });
  return vertices;
}

struct Timing {
  int triangles = 0, points = 0, selected = 0;
  double seconds = 0.0;
};

int Points(const MoxListPtrMoxCldMeshCurve& iCurves) {
  int points = 0;
  for (const MoxCldMeshCurve* curve : iCurves) points += curve->GetNumPoints();
  return points;
}

Timing Half(MoxCldPolygon* iMesh, double iValue) {
  MoxListPtrMoxCldMeshCurve loops;
  Section(iMesh, iValue, loops);
  Timing timing;
  timing.triangles = iMesh->GetNbTriangles(FALSE);
  timing.points = Points(loops);
  MoxRawCollint selected;
  const int top = ByHeight(*iMesh).back();
  timing.seconds = MoxBenchBestOf(3, [&] {
    MoxRef<MoxCldMeshCurveSeedFillOper> fill(new MoxCldMeshCurveSeedFillOper);
    fill->Run(loops, top, selected);
  });
  timing.selected = selected.Size();
  MoxCldUtil::ReleaseObjects(loops);
  return timing;
}

Timing Small(MoxCldPolygon* iMesh) {
  const std::vector<int> sorted = ByHeight(*iMesh);
  const size_t k = std::min(sorted.size() - 1, static_cast<size_t>(kSmallRegion));
  const double value = 0.5 * (Y(*iMesh, sorted[k - 1]) + Y(*iMesh, sorted[k]));
  MoxListPtrMoxCldMeshCurve loops;
  Section(iMesh, value, loops);
  Timing timing;
  timing.triangles = iMesh->GetNbTriangles(FALSE);
  timing.points = Points(loops);
  MoxRef<MoxCldMeshCurveSeedFillOper> fill(new MoxCldMeshCurveSeedFillOper);
  MoxRawCollint selected;
  fill->Run(loops, sorted[0], selected);  // sizes the marks, optimizes the mesh
  const auto start = std::chrono::steady_clock::now();
  for (int run = 0; run < kSmallRuns; ++run) fill->Run(loops, sorted[0], selected);
  timing.seconds = MoxBenchSeconds(start) / kSmallRuns;
  timing.selected = selected.Size();
  MoxCldUtil::ReleaseObjects(loops);
  return timing;
}

void Print(const char* iJob, const std::string& iMesh, const Timing& iTiming) {
  std::printf("%-6s %-16s %10d %8d %9d %12.3f\n", iJob, iMesh.c_str(), iTiming.triangles, iTiming.points,
              iTiming.selected, 1e3 * iTiming.seconds);
}

double NLogN(double iN) { return iN * std::log(iN); }
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> paths;
  if (!MoxBenchInputPaths(argc, argv, kName, {"cgal/data/meshes/bunny00.off", "cgal/data/meshes/bunny00-loop2.ply"},
                          paths))
    return 1;
  if (paths.size() != 2) {
    std::fprintf(stderr, "%s: needs a coarse and a fine mesh of one shape\n", kName);
    return 1;
  }
  MoxMeshArrays arrays[2];
  for (int m = 0; m < 2; ++m)
    if (!MoxBenchLoad(kName, paths[static_cast<size_t>(m)], arrays[m])) return 1;
  MoxRef<MoxCldPolygonQal> coarse(MoxBenchBuildCurveMesh(arrays[0])), fine(MoxBenchBuildCurveMesh(arrays[1]));
  MoxMathBox box;
  coarse->GetBoundingBox(box);
  const double middle = 0.5 * (box.GetYMin() + box.GetYMax());
  const std::string names[2] = {MoxBenchInputName(paths[0]), MoxBenchInputName(paths[1])};

  std::printf("%-6s %-16s %10s %8s %9s %12s\n", "job", "mesh", "triangles", "points", "selected", "ms per run");
  const Timing half[2] = {Half(coarse.Get(), middle), Half(fine.Get(), middle)};
  Print("half", names[0], half[0]);
  Print("half", names[1], half[1]);
  const Timing small[2] = {Small(coarse.Get()), Small(fine.Get())};
  Print("small", names[0], small[0]);
  Print("small", names[1], small[1]);

  const double growth = half[1].seconds / half[0].seconds;
  const double allowed = NLogN(half[1].triangles) / NLogN(half[0].triangles);
  const double exponent = std::log(growth) / std::log(static_cast<double>(half[1].triangles) / half[0].triangles);
  std::printf("\nhalf: time x%.2f for triangles x%.2f (n log n allows x%.2f; time ~ n^%.2f)\n", growth,
              static_cast<double>(half[1].triangles) / half[0].triangles, allowed, exponent);
  std::printf("small: %.3f ms on %s, %.3f ms on %s (ratio %.2f, goal within 2)\n", 1e3 * small[0].seconds,
              names[0].c_str(), 1e3 * small[1].seconds, names[1].c_str(), small[1].seconds / small[0].seconds);
  // The "peers" are the bounds: the coarse time grown as n log n, and the
  // coarse time of the small region.
  MoxBenchSummary("curvefill-half", names[1].c_str(), half[1].seconds, {{"coarse-nlogn", half[0].seconds * allowed}},
                  1.0);
  MoxBenchSummary("curvefill-small", names[1].c_str(), small[1].seconds, {{"coarse", small[0].seconds}}, 2.0);
  return 0;
}
