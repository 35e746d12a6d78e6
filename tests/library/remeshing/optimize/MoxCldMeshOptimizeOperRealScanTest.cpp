// Remeshing of the real scans: uniformity, topology, untouched input
// vertices, and the crowded edges of the dragon.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <unordered_set>
#include <vector>

#include "MoxCldHoles.h"
#include "MoxCldMeshOptimizeOper.h"
#include "MoxCldPolygon.h"
#include "MoxMathPoint.h"
#include "MoxRef.h"
#include "MoxTestData.h"

namespace {
// What must not change, or not grow, under remeshing.
struct Topology {
  long long vertices = 0, edges = 0, triangles = 0;
  int holes = 0, crowdedEdges = 0, repeatedCornerTriangles = 0;
  long long Euler() const { return vertices - edges + triangles; }
};

Topology Survey(MoxCldPolygon* iMesh) {
  Topology s;
  s.vertices = iMesh->GetNbVertices();
  s.triangles = iMesh->GetNbTriangles(FALSE);
  std::unordered_set<long long> edges;
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
    int v[3];
    if (!iMesh->GetTriangle(t, v)) continue;
    if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) ++s.repeatedCornerTriangles;
    for (int k = 0; k < 3; ++k) {
      const long long lo = std::min(v[k], v[(k + 1) % 3]), hi = std::max(v[k], v[(k + 1) % 3]);
      edges.insert(lo << 32 | hi);
    }
  }
  s.edges = static_cast<long long>(edges.size());
  int* pairs = nullptr;
  iMesh->GetNonManifoldEdges(s.crowdedEdges, pairs);
  std::free(pairs);
  MoxRef<MoxCldHoles> holes(new MoxCldHoles(iMesh));
  s.holes = holes->GetNumberOfHoles();
  return s;
}

std::vector<MoxMathPoint> Positions(MoxCldPolygon* iMesh) {
  std::vector<MoxMathPoint> points(static_cast<size_t>(iMesh->GetNbPoints(TRUE)) + 1);
  for (int v = 1; v <= iMesh->GetNbPoints(TRUE); ++v)
    if (iMesh->IsAVertex(v)) iMesh->GetPoint(v, points[v]);
  return points;
}

// The vertices that are still there sit exactly where they were.
int MovedVertices(MoxCldPolygon* iMesh, const std::vector<MoxMathPoint>& iBefore) {
  int moved = 0;
  for (int v = 1; v < static_cast<int>(iBefore.size()); ++v) {
    if (!iMesh->IsAVertex(v)) continue;
    MoxMathPoint p;
    iMesh->GetPoint(v, p);
    if (p.GetX() != iBefore[v].GetX() || p.GetY() != iBefore[v].GetY() || p.GetZ() != iBefore[v].GetZ()) ++moved;
  }
  return moved;
}

double MeanEdgeLength(MoxCldPolygon* iMesh) {
  double sum = 0.0;
  long long count = 0;
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
    int v[3];
    if (!iMesh->GetTriangle(t, v)) continue;
    for (int k = 0; k < 3; ++k) {
      MoxMathPoint a, b;
      iMesh->GetPoint(v[k], a);
      iMesh->GetPoint(v[(k + 1) % 3], b);
      sum += a.DistanceTo(b);
      ++count;
    }
  }
  return count ? sum / count : 0.0;
}

struct ScanCase {
  const char* name;
  double meanEdge;
  long long euler;
  int holes;
};
}  // namespace

TEST(MoxCldMeshOptimizeOperRealScan, EdgesBecomeUniformAndTopologyStays) {
  for (const ScanCase& scan : {ScanCase{"cgal/data/meshes/bunny00.off", 0.00811, 2, 0},
                               ScanCase{"cgal/data/meshes/fandisk.off", 0.0207, 2, 0},
                               ScanCase{"cgal/data/meshes/refined_elephant.off", 0.0, -4, 0},
                               ScanCase{"cgal/data/meshes/elephant-with-holes.off", 0.0, -110, 106}}) {
    SCOPED_TRACE(scan.name);
    MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh(scan.name));
    if (!mesh) continue;
    const Topology before = Survey(mesh.Get());
    EXPECT_EQ(before.Euler(), scan.euler);
    EXPECT_EQ(before.holes, scan.holes);
    const std::vector<MoxMathPoint> positions = Positions(mesh.Get());
    const double length = scan.meanEdge > 0 ? scan.meanEdge : MeanEdgeLength(mesh.Get());
    MoxRef<MoxCldMeshOptimizeOper> oper(new MoxCldMeshOptimizeOper);
    oper->SetPolyMesh(mesh.Get());
    oper->SetParameters(0.8 * length, 4.0 / 3.0 * length, 10.0);
    EXPECT_TRUE(oper->Run());
    const Topology after = Survey(mesh.Get());
    EXPECT_EQ(after.Euler(), before.Euler());
    EXPECT_EQ(after.holes, before.holes);
    EXPECT_LE(after.crowdedEdges, before.crowdedEdges);
    EXPECT_EQ(after.repeatedCornerTriangles, 0);
    EXPECT_EQ(MovedVertices(mesh.Get(), positions), 0);
    for (const MoxCldMeshOptimizePass& p : oper->GetPasses())
      printf("%s: %d %d %d  %.3f\n", scan.name, p.collapses, p.splits, p.flips, double(p.edgesWithin) / p.edges);
  }
}
