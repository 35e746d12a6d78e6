// Sliver removal: caps split in both triangles' own orientation, needles
// collapsed, counted independently in double precision on a real scan.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "MoxCldHoles.h"
#include "MoxCldMeshCurve.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldRemoveSliverTrianglesOper.h"
#include "MoxCldTriangleMap.h"
#include "MoxMeshFixtures.h"
#include "MoxMeshHash.h"
#include "MoxRef.h"
#include "MoxTestData.h"

namespace {

struct Census {
  int caps = 0, shortEdges = 0, shortFreeEdges = 0, directedRepeats = 0, holes = 0;
  long long euler = 0;
};

// Caps: an angle above iCapDegrees with the apex closer than iTol to the
// opposite edge; short edges: shorter than iTol (those on a free edge apart
// too: the collapse's topology checks refuse them).
Census Count(MoxCldPolygon* iMesh, double iCapDegrees, double iTol) {
  Census c;
  std::set<std::pair<int, int>> directed, edges;
  std::set<int> vertices;
  int triangles = 0;
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
    int v[3];
    if (!iMesh->GetTriangle(t, v)) continue;
    ++triangles;
    MoxMathPoint p[3];
    for (int k = 0; k < 3; ++k) {
      iMesh->GetPoint(v[k], p[k]);
      vertices.insert(v[k]);
      if (!directed.emplace(v[k], v[(k + 1) % 3]).second) ++c.directedRepeats;
      const std::pair<int, int> e(std::min(v[k], v[(k + 1) % 3]), std::max(v[k], v[(k + 1) % 3]));
      if (edges.insert(e).second) {
        MoxMathPoint a, b;
        iMesh->GetPoint(e.first, a);
        iMesh->GetPoint(e.second, b);
        if (a.DistanceTo(b) < iTol) {
          ++c.shortEdges;
          int t0 = 0, t1 = 0;
          if (iMesh->GetEdgeTriangles(e.first, e.second, t0, t1) < 2) ++c.shortFreeEdges;
        }
      }
    }
    for (int k = 0; k < 3; ++k) {
      const MoxMathVector u = p[(k + 1) % 3] - p[k], w = p[(k + 2) % 3] - p[k];
      if (!(u.Norm() > 0 && w.Norm() > 0)) continue;
      const double angle = std::acos(std::max(-1.0, std::min(1.0, u.Dot(w) / (u.Norm() * w.Norm())))) * 180 / M_PI;
      const MoxMathVector base = p[(k + 2) % 3] - p[(k + 1) % 3];
      const double height = (base ^ (p[k] - p[(k + 1) % 3])).Norm() / base.Norm();
      if (angle > iCapDegrees && height < iTol) ++c.caps;
    }
  }
  c.euler = static_cast<long long>(vertices.size()) - static_cast<long long>(edges.size()) + triangles;
  MoxRef<MoxCldHoles> holes(new MoxCldHoles(iMesh));
  c.holes = holes->GetNumberOfHoles();
  return c;
}

// Copies of the mesh's hole curves (closed vertex paths), owned by the list.
struct HoleCurves {
  MoxListPtrMoxCldMeshCurve list;
  explicit HoleCurves(MoxCldPolygon* iMesh) {
    MoxRef<MoxCldHoles> holes(new MoxCldHoles(iMesh));
    for (int h = 1; h <= holes->GetNumberOfHoles(); ++h) list.Append(new MoxCldMeshCurve(*holes->GetHoles()[h]));
  }
  ~HoleCurves() {
    for (int c = 1; c <= list.Size(); ++c) list[c]->Release();
  }
  // Curves that are no longer closed vertex paths over live vertices.
  int Broken(MoxCldPolygon* iMesh) const {
    int broken = 0;
    for (int c = 1; c <= list.Size(); ++c) {
      MoxRawCollint path;
      bool ok = list[c]->IsAVertexPath() && list[c]->IsClosedLoop() && list[c]->GetVertexPath(path);
      for (int v : path) ok = ok && iMesh->IsAVertex(v);
      broken += ok ? 0 : 1;
    }
    return broken;
  }
};

double Area(MoxCldPolygon* iMesh, int iTriangle) {
  int v[3];
  iMesh->GetTriangle(iTriangle, v);
  MoxMathPoint p[3];
  for (int k = 0; k < 3; ++k) iMesh->GetPoint(v[k], p[k]);
  return ((p[1] - p[0]) ^ (p[2] - p[0])).Norm() * 0.5;
}

}  // namespace

TEST(MoxCldRemoveSliverTrianglesOper, PlantedCapAndNeedleGoInOneRun) {
  // A 4 x 2 grid of unit squares with a cap and a needle planted far apart.
  std::vector<double> xyz;
  std::vector<int> corners;
  for (int j = 0; j <= 2; ++j)
    for (int i = 0; i <= 4; ++i) xyz.insert(xyz.end(), {double(i), double(j), 0.0});
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 4; ++i) {
      const int v00 = 1 + i + j * 5, v10 = v00 + 1, v01 = v00 + 5, v11 = v01 + 1;
      corners.insert(corners.end(), {v00, v10, v11, v00, v11, v01});
    }
  MoxRef<MoxCldPolygonQal> mesh(MoxCldPolygonQal::CreateFromArrays(static_cast<int>(xyz.size() / 3), xyz.data(),
                                                                    static_cast<int>(corners.size() / 3), corners.data()));
  // Triangle 1 = (1, 2, 7): move vertex 2 = (1, 0) to the midpoint of 1-7
  // plus 1e-5 sideways: a cap with apex 2 over edge 7-1.
  mesh->SetPoint(2, MoxMathPoint(0.5 + 1e-5, 0.5 - 1e-5, 0.0));
  // Vertex 5 = (4, 0) moves to 1e-4 below vertex 10 = (4, 1): a needle.
  mesh->SetPoint(5, MoxMathPoint(4.0, 1.0 - 1e-4, 0.0));
  const Census before = Count(mesh.Get(), 170.0, 0.001);
  ASSERT_GE(before.caps, 1);
  ASSERT_EQ(before.shortEdges, 1);
  const HoleCurves curves(mesh.Get());  // the outline runs through the needle
  ASSERT_EQ(curves.list.Size(), 1);
  const int outline = curves.list[1]->GetNumPoints();
  MoxRef<MoxCldRemoveSliverTrianglesOper> op(new MoxCldRemoveSliverTrianglesOper(mesh.Get()));
  op->SetCapAngle(170.0);
  MoxRef<MoxCldTriangleMap> map(new MoxCldTriangleMap);
  ASSERT_TRUE(op->Run(curves.list, map.Get()));
  const Census after = Count(mesh.Get(), 170.0, 0.001);
  EXPECT_EQ(after.caps, 0);
  EXPECT_EQ(after.shortEdges, 0);
  EXPECT_EQ(curves.Broken(mesh.Get()), 0);
  EXPECT_EQ(curves.list[1]->GetNumPoints(), outline - 1);  // the needle's end dropped
  EXPECT_EQ(HoleCurves(mesh.Get()).list[1]->GetNumPoints(), outline - 1);
  EXPECT_EQ(after.directedRepeats, 0);
  EXPECT_GE(op->GetNbCapsSplit(), 1);
  EXPECT_GE(op->GetNbCollapses(), 1);
  // Children of a split triangle tile it; a collapsed one maps to nothing.
  MoxRawCollint refined;
  map->GetRefinedTriangles(refined);
  EXPECT_GE(refined.Size(), 2);
}

TEST(MoxCldRemoveSliverTrianglesOper, DefaultCapAngleSplitsNothing) {
  std::vector<double> xyz = {0, 0, 0, 2, 0, 0, 1, 1e-6, 0, 1, 1, 0};
  std::vector<int> corners = {1, 3, 2, 1, 2, 4};
  MoxRef<MoxCldPolygonQal> mesh(MoxCldPolygonQal::CreateFromArrays(4, xyz.data(), 2, corners.data()));
  {
    MoxRef<MoxCldRemoveSliverTrianglesOper> op(new MoxCldRemoveSliverTrianglesOper(mesh.Get()));
    ASSERT_TRUE(op->Run(nullptr));
    EXPECT_EQ(op->GetNbCapsSplit(), 0);
    EXPECT_EQ(mesh->GetNbTriangles(FALSE), 2);
  }
  // With 170 degrees the cap (1, 3, 2) is split on its long edge 2-1, and
  // the neighbour (1, 2, 4) in its own order.
  MoxRef<MoxCldRemoveSliverTrianglesOper> op(new MoxCldRemoveSliverTrianglesOper(mesh.Get()));
  op->SetCapAngle(170.0);
  MoxRef<MoxCldTriangleMap> map(new MoxCldTriangleMap);
  ASSERT_TRUE(op->Run(map.Get()));
  EXPECT_EQ(op->GetNbCapsSplit(), 1);
  const Census after = Count(mesh.Get(), 170.0, 0.001);
  EXPECT_EQ(after.directedRepeats, 0);
  EXPECT_EQ(after.caps, 0);
  MoxRawCollint children;
  ASSERT_TRUE(map->GetChildren(2, children));
  double sum = 0.0;
  for (int c : children) sum += mesh->IsTriangleValid(c) ? Area(mesh.Get(), c) : 0.0;
  EXPECT_NEAR(sum, 1.0, 1e-5);  // the needle left by the split is collapsed
}

TEST(MoxCldRemoveSliverTrianglesOperRealScan, SnowdenLosesItsCapsAndShortEdges) {
  MOX_REQUIRE_TEST_FILE(path, "snowden/snowden-hi.off");
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh("snowden/snowden-hi.off"));
  ASSERT_TRUE(mesh.Get());
  const Census before = Count(mesh.Get(), 170.0, 0.001);
  std::printf("snowden: %d caps, %d short edges before\n", before.caps, before.shortEdges);
  EXPECT_EQ(before.caps, 28);
  EXPECT_EQ(before.shortEdges, 7);
  const HoleCurves curves(mesh.Get());
  MoxRef<MoxCldRemoveSliverTrianglesOper> op(new MoxCldRemoveSliverTrianglesOper(mesh.Get()));
  op->SetCapAngle(170.0);
  MoxRef<MoxCldTriangleMap> map(new MoxCldTriangleMap);
  EXPECT_TRUE(op->Run(curves.list, map.Get()));
  EXPECT_EQ(curves.Broken(mesh.Get()), 0);
  const Census after = Count(mesh.Get(), 170.0, 0.001);
  std::printf("snowden: %d caps split, %d collapses, %d iterations; %d caps, %d short edges left\n",
              op->GetNbCapsSplit(), op->GetNbCollapses(), op->GetNbIterations(), after.caps, after.shortEdges);
  // Free short edges (two tiny loose triangles, one edge on a hole) are
  // refused by the topology checks; anything else left means the five
  // rounds ran out, the collapses of each round having made a few caps.
  EXPECT_LE(after.shortFreeEdges, before.shortFreeEdges);
  if (after.caps > 0 || after.shortEdges > after.shortFreeEdges) {
    EXPECT_EQ(op->GetNbIterations(), 5);
  }
  EXPECT_LE(after.caps + after.shortEdges - after.shortFreeEdges, 5);
  EXPECT_EQ(after.directedRepeats, before.directedRepeats);
  EXPECT_EQ(after.euler, before.euler);
  EXPECT_EQ(after.holes, before.holes);
}

TEST(MoxCldRemoveSliverTrianglesOper, CapOnACrowdedEdgeIsLeftAlone) {
  // Three triangles on edge 1-2; the first one's apex 3 sits 1e-5 above the
  // edge: splitting one neighbour would leave the other with a vertex inside
  // its edge.
  MoxMeshPtr mesh(MoxMakeThreeTrianglesOnEdge());
  mesh->SetPoint(3, MoxMathPoint(0.5, 1e-5, 0.0));
  MoxRef<MoxCldRemoveSliverTrianglesOper> op(new MoxCldRemoveSliverTrianglesOper(mesh.Get()));
  op->SetCapAngle(170.0);
  ASSERT_TRUE(op->Run(nullptr));
  EXPECT_EQ(op->GetNbCapsSplit(), 0);
  EXPECT_EQ(mesh->GetNbTriangles(TRUE), 3);
}

// The triangles made, their numbering and the map are those recorded before
// the operator was sped up.
TEST(MoxCldRemoveSliverTrianglesOperRealScan, SnowdenResultIsTheRecordedOne) {
  MOX_REQUIRE_TEST_FILE(path, "snowden/snowden-hi.off");
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh("snowden/snowden-hi.off"));
  ASSERT_TRUE(mesh.Get());
  const HoleCurves curves(mesh.Get());
  MoxRef<MoxCldRemoveSliverTrianglesOper> op(new MoxCldRemoveSliverTrianglesOper(mesh.Get()));
  op->SetCapAngle(170.0);
  MoxRef<MoxCldTriangleMap> map(new MoxCldTriangleMap);
  EXPECT_TRUE(op->Run(curves.list, map.Get()));
  EXPECT_EQ(MoxHashMeshAndMap(*mesh.Get(), map.Get()), 0x8d926ec3ac925ff8ULL);
}
