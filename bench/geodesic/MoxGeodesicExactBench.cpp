// How long the regularised curves are against the exact geodesic: on 20
// random vertex pairs of bunny00 (or the mesh files given), the length of
//   regularised  MoxCldRegularizeOper's curve between the two vertices
//                (section, hole or shortest-path joins);
//   vertex path  MoxPolyMeshGeodesicOperator's shortest vertex path;
//   exact        CGAL's Surface_mesh_shortest_path (the exact geodesic on
//                the triangles, from the first vertex as its source);
// each with its time, and the ratios to the exact length, none of which may
// be below 1. Without CGAL only the first two run.
// Usage: mox_bench_geodesic_exact [mesh files]. Build in Release.

#ifdef MOX_BENCH_HAVE_CGAL
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/Surface_mesh_shortest_path.h>

#include "MoxBenchSurfaceMesh.h"
#endif

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "MoxBenchMeshFiles.h"
#include "MoxBenchTiming.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldRegularizeOper.h"
#include "MoxCldUtil.h"
#include "MoxIPolyMesh.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMeshArrays.h"
#include "MoxPolyMeshGeodesicOperator.h"
#include "MoxRawCollint.h"
#include "MoxRef.h"

namespace {
// Draws random vertex pairs on each mesh and sends every pair through the regularising operator,
// the vertex path operator and, when CGAL is built in, the exact solver. Both operators and the
// CGAL surface are made once per mesh, outside the timed spans, and reused for all its pairs.
// Vertex numbers are 1-based everywhere except inside the CGAL surface. A length of -1 means no
// result, and the ratios are averaged only over pairs that have a positive exact and regularised
// length.
const int kPairs = 20;

#ifdef MOX_BENCH_HAVE_CGAL
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using SurfaceMesh = CGAL::Surface_mesh<Kernel::Point_3>;
using ShortestPath = CGAL::Surface_mesh_shortest_path<CGAL::Surface_mesh_shortest_path_traits<Kernel, SurfaceMesh>>;

// Builds a new path object for each pair, so the caller's timing includes the set-up for source iA
// as well as the query at iB. Mesh vertex v is taken as index v - 1, for instance 1 becomes 0,
// which needs the surface to hold its points in array order.
double ExactLength(const SurfaceMesh& iMesh, int iA, int iB) {
  ShortestPath paths(iMesh);
  paths.add_source_point(SurfaceMesh::Vertex_index(static_cast<SurfaceMesh::size_type>(iA - 1)));
  return paths.shortest_distance_to_source_points(SurfaceMesh::Vertex_index(static_cast<SurfaceMesh::size_type>(iB - 1))).first;
}
#endif

MoxCldMeshPoint VertexPoint(const MoxCldPolygon& iMesh, int iVertex) {
  MoxMathPoint p;
  iMesh.GetPoint(iVertex, p);
  MoxCldMeshPoint point;
  point.SetVertex(iVertex);
  point.SetPosition(p);
  return point;
}

// Adds up all the curves handed back, since a join may come in several pieces, and returns -1 when
// the run fails. An empty list would give 0, which Bench leaves out of its ratios just like -1.
double RegularisedLength(MoxCldRegularizeOper& ioOper, const MoxCldPolygon& iMesh, int iA, int iB) {
  MoxListPtrMoxCldMeshCurve curves;
  if (!ioOper.Run(VertexPoint(iMesh, iA), VertexPoint(iMesh, iB), curves)) return -1.0;
  double length = 0.0;
  for (MoxCldMeshCurve* curve : curves) length += curve->GetLength();
  // The list holds plain pointers, so the curves are released here, once their lengths have been
  // read.
  MoxCldUtil::ReleaseObjects(curves);
  return length;
}

// The operator is shared between pairs, so both ends are set again before each run. Run reports
// success with 0; on another value the length stays -1.
double VertexPathLength(MoxPolyMeshGeodesicOperator& ioOper, int iA, int iB) {
  ioOper.SetStartExtremity(iA);
  ioOper.SetEndExtremity(iB);
  MoxRawCollint path;
  double length = -1.0;
  if (ioOper.Run() == 0) ioOper.GetShortestPath(path, &length);
  return length;
}

void Bench(const std::string& iPath) {
  MoxMeshArrays arrays;
  if (!MoxBenchLoad("mox_bench_geodesic_exact", iPath, arrays)) return;
  MoxRef<MoxCldPolygonQal> mesh(MoxCldPolygonQal::CreateFromArrays(
      arrays.GetNbPoints(), arrays.xyz.data(), arrays.GetNbTriangles(), arrays.corners.data()));
  MoxRef<MoxCldRegularizeOper> regularize(new MoxCldRegularizeOper(mesh.Get()));
  MoxRef<MoxIPolyMesh> view;
  mesh->GetPolyMesh(view.Out());
  MoxRef<MoxPolyMeshGeodesicOperator> geodesic(new MoxPolyMeshGeodesicOperator(view.Get()));
#ifdef MOX_BENCH_HAVE_CGAL
  const SurfaceMesh surface = MoxBenchSurfaceMesh<SurfaceMesh>(arrays);
#endif
  std::mt19937 random(2027);
  std::uniform_int_distribution<int> pick(1, mesh->GetNbPoints(TRUE));
  // Draws again until the number belongs to a real vertex, so the mesh must have at least one.
  auto vertex = [&] {
    int v = pick(random);
    while (!mesh->IsAVertex(v)) v = pick(random);
    return v;
  };
  const std::string name = MoxBenchInputName(iPath);
  std::printf("%s: %d pairs\n%6s %6s %12s %12s %12s %9s %9s\n", name.c_str(), kPairs, "a", "b", "regularised",
              "vertex path", "exact", "reg/ex", "path/ex");
  double timeOurs = 0.0, timePath = 0.0, timeExact = 0.0, sumRegular = 0.0, sumPath = 0.0, lowest = 1e300;
  int compared = 0;
  for (int k = 0; k < kPairs; ++k) {
    // The two draws are independent and may coincide; the exact length is then 0 and the pair is
    // kept out of the ratios.
    const int a = vertex(), b = vertex();
    auto start = std::chrono::steady_clock::now();
    const double regular = RegularisedLength(*regularize, *mesh, a, b);
    timeOurs += MoxBenchSeconds(start);
    start = std::chrono::steady_clock::now();
    const double path = VertexPathLength(*geodesic, a, b);
    timePath += MoxBenchSeconds(start);
    double exact = -1.0;
#ifdef MOX_BENCH_HAVE_CGAL
    start = std::chrono::steady_clock::now();
    exact = ExactLength(surface, a, b);
    timeExact += MoxBenchSeconds(start);
#endif
    std::printf("%6d %6d %12.6g %12.6g %12.6g", a, b, regular, path, exact);
    // Dividing by the exact length needs it to be positive. With exact 2, regularised 2.1 and
    // vertex path 2.3, the ratios are 1.05 and 1.15, and lowest becomes at most 1.05.
    if (exact > 0.0 && regular > 0.0) {
      ++compared;
      sumRegular += regular / exact;
      sumPath += path / exact;
      lowest = std::min(lowest, std::min(regular, path) / exact);
      std::printf(" %9.4f %9.4f", regular / exact, path / exact);
    }
    std::printf("\n");
  }
  std::printf("  per pair: regularised %.4f s, vertex path %.5f s, exact %.3f s\n", timeOurs / kPairs,
              timePath / kPairs, timeExact / kPairs);
  if (compared > 0)
    std::printf("  mean ratio to exact: regularised %.4f, vertex path %.4f; lowest ratio %.4f (%s)\n",
                sumRegular / compared, sumPath / compared, lowest, lowest >= 1.0 ? "none below 1" : "BELOW 1");
  // Without CGAL timeExact stays 0, and -1 is passed in place of a time.
  MoxBenchSummary("regularise_pair", name.c_str(), timeOurs / kPairs,
                  {{"cgal-exact", timeExact > 0.0 ? timeExact / kPairs : -1.0}}, 0.0);
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> paths;
  if (!MoxBenchInputPaths(argc, argv, "mox_bench_geodesic_exact", {"cgal/data/meshes/bunny00.off"}, paths)) return 1;
  for (const std::string& path : paths) Bench(path);
  return 0;
}
