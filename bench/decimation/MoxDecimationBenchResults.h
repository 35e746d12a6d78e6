#pragma once
// What mox_bench_decimation gathers on one input mesh: for each target ratio
// and each decimator (ours first, the peers after it, in table order), the
// child's run and the measures of its result.

#include <string>

#include "MoxBenchChildRun.h"
#include "MoxBenchMeshQuality.h"
#include "MoxSampledSurface.h"
#include "MoxDecimationBenchDecimators.h"
#include "MoxMeshArrays.h"

struct MoxBenchMethod {
  const char* name;
  const char* option;           // its name for --only
  MoxBenchDecimator decimator;  // null: not built into this program
};

inline constexpr MoxBenchMethod kMoxBenchMethods[] = {
    {"ours", "ours", DecimateWithMox},
    {"meshoptimizer", "meshoptimizer", DecimateWithMeshoptimizer},
    {"OpenMesh", "openmesh", DecimateWithOpenMesh},
    {"CGAL GH", "cgal", DecimateWithCgal},
};
constexpr int kMoxBenchNbMethods = sizeof kMoxBenchMethods / sizeof kMoxBenchMethods[0];
enum { kMoxBenchOurs = 0, kMoxBenchMeshoptimizer = 1, kMoxBenchOpenMesh = 2, kMoxBenchCgal = 3 };

inline constexpr double kMoxBenchKeepRatios[] = {0.10, 0.01};
constexpr int kMoxBenchNbRatios = sizeof kMoxBenchKeepRatios / sizeof kMoxBenchKeepRatios[0];

struct MoxBenchResult {
  bool measured = false;
  std::string status;  // "not built", "skipped", or the child's failure
  MoxBenchChildRun run;
  MoxSurfaceDistances distances;  // absolute; the report divides by the input's diagonal
  MoxBenchMeshQuality quality;
};

struct MoxBenchInput {
  char letter = 'a';
  std::string title, path;
  MoxMeshArrays arrays;
  MoxBenchMeshQuality quality;
  double diagonal = 0.0;
  MoxBenchResult results[kMoxBenchNbRatios][kMoxBenchNbMethods];
};
