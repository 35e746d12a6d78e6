#pragma once
// Shared pieces of the decimation benchmark: a plain triangle soup, the
// decimators under test and the measures taken on their results.

#include <string>
#include <vector>

struct MoxBenchMesh {
  std::vector<double> xyz;        // 3 per vertex
  std::vector<unsigned> corners;  // 3 per triangle, 0-based
  size_t NbTriangles() const { return corners.size() / 3; }
};

struct MoxBenchRun {
  bool ok = false;
  std::string note;        // anything the method could not take or reach
  double buildSeconds = 0;  // input arrays to the method's own mesh
  double seconds = 0;       // the decimation alone
  MoxBenchMesh result;
};

// Each decimates to iTargetTriangles; the result is compacted.
MoxBenchRun MoxBenchRunLibrary(const MoxBenchMesh& iMesh, size_t iTargetTriangles);
MoxBenchRun MoxBenchRunMeshoptimizer(const MoxBenchMesh& iMesh, size_t iTargetTriangles);
MoxBenchRun MoxBenchRunOpenMesh(const MoxBenchMesh& iMesh, size_t iTargetTriangles);
MoxBenchRun MoxBenchRunCgal(const MoxBenchMesh& iMesh, size_t iTargetTriangles);

struct MoxBenchMeasures {
  double hausdorff = 0;   // two-way, percent of the input's bounding-box diagonal
  double rms = 0;         // both ways pooled, same unit
  double slivers = 0;     // percent of triangles with an angle under 10 degrees
  long nonManifoldEdges = 0;
  long holes = 0;         // loops of free edges (components of the free-edge graph)
};

// iSamples random points on each surface, by area, fixed seed.
MoxBenchMeasures MoxBenchMeasure(const MoxBenchMesh& iInput, const MoxBenchMesh& iOutput, size_t iSamples);
// Defects only (for the input).
void MoxBenchCountDefects(const MoxBenchMesh& iMesh, long& oNonManifoldEdges, long& oHoles);
