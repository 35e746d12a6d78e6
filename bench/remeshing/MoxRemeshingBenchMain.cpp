// Remeshing side by side in one run: this library's collapse-split-flip
// optimiser (input vertices never move) and CGAL 5.5's isotropic_remeshing
// (5 iterations, with tangential relaxation) take bunny00 after two Loop
// rounds (1,206,528 triangles) to edges of L = 0.008106, bunny00's mean
// edge (about 100k triangles). Each runs in a child process of its own
// ("time" the remeshing alone, "peak" its resident memory above the input);
// each result is then measured by the decimation benchmark's sampler and
// counts: triangles, edges within [0.8 L, 4/3 L], smallest angle, share of
// triangles with an angle under 10 degrees, valence-6 vertices, two-way
// Hausdorff distance in % of the box diagonal, non-manifold edges, holes.
//
// Usage: mox_bench_remeshing [--scale S] [--samples N] [--length L] [MESH]
//   --scale   our lengths times S (default 1), to bring our triangle count
//             next to CGAL's
// Build in Release. Times vary on a shared machine: compare within a run.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "MoxBenchChildRun.h"
#include "MoxBenchInputs.h"
#include "MoxBenchMeshFiles.h"
#include "MoxBenchMeshQuality.h"
#include "MoxSampledSurface.h"
#include "MoxRemeshingBenchMethods.h"
#include "MoxRemeshingBenchShape.h"

namespace {
struct Options {
  double length = 0.008106;
  int samples = 300000;
  std::string path;
};

bool Parse(int argc, char** argv, Options& oOptions) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--scale" && i + 1 < argc) {
      MoxBenchOursScale = std::atof(argv[++i]);
    } else if (a == "--samples" && i + 1 < argc) {
      oOptions.samples = std::atoi(argv[++i]);
    } else if (a == "--length" && i + 1 < argc) {
      oOptions.length = std::atof(argv[++i]);
    } else if (!a.empty() && a[0] != '-') {
      oOptions.path = a;
    } else {
      std::fprintf(stderr, "usage: mox_bench_remeshing [--scale S] [--samples N] [--length L] [MESH]\n");
      return false;
    }
  }
  if (!oOptions.path.empty()) return true;
  std::string problem;
  oOptions.path = MoxBenchLoopSubdivided(MoxBenchTestDataPath("cgal/data/meshes/bunny00.off"), 2, problem);
  if (oOptions.path.empty()) std::fprintf(stderr, "mox_bench_remeshing: no input (%s)\n", problem.c_str());
  return !oOptions.path.empty();
}

void Report(const char* iName, const MoxBenchChildRun& iRun, const MoxMeshArrays& iInput, double iLength,
            int iSamples) {
  if (!iRun.done) {
    std::printf("%-8s failed: %s\n", iName, iRun.failure.c_str());
    return;
  }
  const MoxBenchMeshQuality quality = MoxBenchMeasureQuality(iRun.result);
  const MoxRemeshingShape shape = MoxRemeshingMeasureShape(iRun.result, iLength);
  const MoxSampledSurface input(iInput), result(iRun.result);
  std::vector<double> a, b;
  size_t nbA = 0, nbB = 0;
  input.Sample(iSamples, 1, a, nbA);
  result.Sample(iSamples, 2, b, nbB);
  const int threads = std::max(1, std::min(8, static_cast<int>(std::thread::hardware_concurrency())));
  const MoxSurfaceDistances d = MoxMeasureSurfaceDistances(input, a, nbA, result, b, nbB, threads);
  std::printf("%-8s %8.2f s %8.0f MB %9d tri  within %5.1f%%  min angle %6.2f  <10deg %5.2f%%  val6 %5.1f%%"
              "  Hausdorff %.4f%%  non-manifold %ld  holes %d%s%s\n",
              iName, iRun.seconds, iRun.peakMegabytes, quality.nbTriangles, 100 * shape.shareWithin,
              shape.smallestAngle, 100 * quality.smallAngleShare, 100 * shape.valence6Share,
              100 * d.hausdorff / input.GetDiagonal(), quality.nbNonManifoldEdges, quality.nbHoles,
              iRun.note.empty() ? "" : "  ", iRun.note.c_str());
}
}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) return 1;
  MoxMeshArrays input;
  if (!MoxBenchLoad("mox_bench_remeshing", options.path, input)) return 1;
  std::printf("%s: %d triangles, target edge %g, our lengths x %g\n", options.path.c_str(), input.GetNbTriangles(),
              options.length, MoxBenchOursScale);
  const MoxBenchMeshQuality before = MoxBenchMeasureQuality(input);
  std::printf("input    non-manifold %ld  holes %d\n", before.nbNonManifoldEdges, before.nbHoles);
  const MoxBenchLimits limits;
  const MoxBenchChildRun ours = MoxBenchRunInChild(RemeshWithMox, input, options.length, limits);
  Report("ours", ours, input, options.length, options.samples);
  if (!kMoxBenchHaveCgalRemeshing) {
    std::printf("cgal     not built\n");
    return 0;
  }
  const MoxBenchChildRun cgal = MoxBenchRunInChild(RemeshWithCgal, input, options.length, limits);
  Report("cgal", cgal, input, options.length, options.samples);
  if (ours.done && cgal.done)
    std::printf("time ours / cgal: %.2f, triangles ours / cgal: %.3f\n", ours.seconds / cgal.seconds,
                static_cast<double>(ours.result.GetNbTriangles()) / cgal.result.GetNbTriangles());
  return 0;
}
