// The directional projector on hand-made layers and grids, and on a scan
// against an independent double-precision line-triangle count.

#include "MoxCldProjCrv2MeshDirOper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "MoxCldPolygonQal.h"
#include "MoxMathBox.h"
#include "MoxMathVector.h"
#include "MoxMeshFixtures.h"
#include "MoxRef.h"
#include "MoxTestData.h"

namespace {
// The zeros are what a miss must leave behind: the tests on misses expect found 0 and triangle 0,
// and the grid test also expects the point to stay at the origin.
struct Hit {
  int found = 0, triangle = 0;
  float point[3] = {0, 0, 0};
};

// Narrows the query to float, which is what the projector takes. The callers hold doubles, so they
// compare x and y within a tolerance. For example, 0.7 is not exactly representable and comes back
// slightly off.
Hit Project(const MoxCldProjCrv2MeshDirOper* iProjector, double iX, double iY, double iZ) {
  const float p[3] = {static_cast<float>(iX), static_cast<float>(iY), static_cast<float>(iZ)};
  Hit hit;
  iProjector->Proj_Dire_Proj_Pnt(p, hit.point, hit.found, hit.triangle);
  return hit;
}

// Takes the direction by reference, so a projector without a direction cannot be made here. The
// test for that case calls the constructor itself.
MoxRef<MoxCldProjCrv2MeshDirOper> Projector(MoxCldPolygon* iMesh, const MoxMathVector& iDirection) {
  return MoxRef<MoxCldProjCrv2MeshDirOper>(new MoxCldProjCrv2MeshDirOper(iMesh, &iDirection));
}

// Two unit squares, at z = 0 (triangles 1, 2) and z = 2 (triangles 3, 4).
MoxCldPolygonQal* MakeTwoLayers() {
  // Vertices 1 to 4 form the lower square and 5 to 8 the upper one, with corner ids counted from
  // 1. Both squares are split along the diagonal from (0, 0) to (1, 1), so a point with y < x,
  // such as (0.6, 0.3), falls in triangle 1 or 3.
  const double xyz[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 2, 1, 0, 2, 1, 1, 2, 0, 1, 2};
  const int corners[] = {1, 2, 3, 1, 3, 4, 5, 6, 7, 5, 7, 8};
  return MoxCldPolygonQal::CreateFromArrays(8, xyz, 4, corners);
}

TEST(MoxCldProjCrv2MeshDirOperTest, AFlatGridIsHitStraightBelowThePoint) {
  MoxMeshPtr grid(MoxMakeGrid(4, 4));
  MoxRef<MoxCldProjCrv2MeshDirOper> projector = Projector(grid.Get(), MoxMathVector(0, 0, 1));
  ASSERT_TRUE(projector->IsReady());
  struct Case {
    double x, y;
    int triangle;  // 0: no hit
  };
  // Square (i, j) holds triangles 2 (i + 4 j) + 1 (below its diagonal) and + 2.
  const Case cases[] = {{0.7, 0.2, 1}, {0.2, 0.7, 2}, {3.5, 2.2, 2 * (3 + 8) + 1}, {1.1, 3.9, 2 * (1 + 12) + 2},
                        {-0.5, 2.0, 0}, {2.0, 4.5, 0}, {9.0, 9.0, 0}, {-9.0, -9.0, 0}};
  // The queries start at z = 5 with direction +z, so the grid at z = 0 lies behind them. A hit is
  // still expected, because the line counts in both senses. As a worked case, (3.5, 2.2) is in
  // square (3, 2), below its diagonal since 0.2 < 0.5, which gives triangle 2 * 11 + 1 = 23.
  for (const Case& c : cases) {
    const Hit hit = Project(projector.Get(), c.x, c.y, 5.0);
    EXPECT_EQ(hit.triangle, c.triangle) << c.x << " " << c.y;
    EXPECT_EQ(hit.found, c.triangle ? 1 : 0);
    const double expected[3] = {c.triangle ? c.x : 0.0, c.triangle ? c.y : 0.0, 0.0};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(hit.point[k], expected[k], 1e-6) << c.x << " " << c.y;
  }
}

TEST(MoxCldProjCrv2MeshDirOperTest, TheNearestLayerOrTheOneFurthestAlongTheDirection) {
  MoxMeshPtr layers(MakeTwoLayers());
  struct Case {
    double z, dz;
    MoxBoolean closestPt;
    float hitZ;
  };
  // With FALSE the layer nearest to the query wins: from z = 1.5 the distances are 1.5 and 0.5, so
  // the hit is at 2. With TRUE the start height does not matter: +z gives the layer at 2 even from
  // z = 0.4, where the layer at 0 is nearer, and -z gives the one at 0.
  const Case cases[] = {{1.5, 1, FALSE, 2.0f}, {0.4, 1, FALSE, 0.0f}, {-3.0, 1, FALSE, 0.0f}, {5.0, -1, FALSE, 2.0f},
                        {0.4, 1, TRUE, 2.0f},  {3.0, 1, TRUE, 2.0f},  {1.5, -1, TRUE, 0.0f},  {-1.0, -1, TRUE, 0.0f}};
  for (const Case& c : cases) {
    MoxRef<MoxCldProjCrv2MeshDirOper> projector = Projector(layers.Get(), MoxMathVector(0, 0, c.dz));
    projector->SetClosestPt(c.closestPt);
    const Hit hit = Project(projector.Get(), 0.6, 0.3, c.z);
    ASSERT_EQ(hit.found, 1) << c.z;
    // Compared exactly, without a tolerance, because both layer heights have an exact float value.
    EXPECT_EQ(hit.point[2], c.hitZ) << c.z << " " << c.dz << " " << int(c.closestPt);
    EXPECT_EQ(hit.triangle, c.hitZ == 0.0f ? 1 : 3);
  }
}

// On the diagonal both triangles of the square contain the point: the first
// one listed (the lower number) keeps it, since only a strictly better
// score replaces a hit.
TEST(MoxCldProjCrv2MeshDirOperTest, APointOnASharedEdgeGetsTheFirstTriangleListed) {
  MoxMeshPtr grid(MoxMakeGrid(2, 2));
  MoxRef<MoxCldProjCrv2MeshDirOper> projector = Projector(grid.Get(), MoxMathVector(0, 0, 1));
  EXPECT_EQ(Project(projector.Get(), 0.5, 0.5, 0.0).triangle, 1);
  // Square (1, 1) of the 2 x 2 grid holds triangles 2 * (1 + 2 * 1) + 1 = 7 and 8, and its centre
  // lies on the diagonal between them.
  EXPECT_EQ(Project(projector.Get(), 1.5, 1.5, 1.0).triangle, 7);
  EXPECT_EQ(Project(projector.Get(), 1.0, 0.25, 1.0).triangle, 1);  // edge between squares (0,0) and (1,0)
}

TEST(MoxCldProjCrv2MeshDirOperTest, GridSizeFollowsTheTriangleCountWithinItsBounds) {
  struct Case {
    int squares, grid;
  };
  // The expected sizes agree with the truncated square root of the triangle count, held between 5
  // and 150: 8 gives 2 and is raised to 5, 800 gives 28, and 24200 gives 155 and is lowered to
  // 150.
  const Case cases[] = {{2, 5}, {20, 28}, {110, 150}};  // 8, 800 and 24200 triangles
  for (const Case& c : cases) {
    MoxMeshPtr grid(MoxMakeGrid(c.squares, c.squares));
    MoxRef<MoxCldProjCrv2MeshDirOper> projector = Projector(grid.Get(), MoxMathVector(0, 0, 1));
    EXPECT_EQ(projector->GetGridSize(), c.grid) << c.squares;
    // Chosen to fall inside a triangle, off the grid lines and diagonals, for all three sizes.
    // With 110 squares it is (40.71, 67.12).
    const double x = c.squares * 0.37 + 0.01, y = c.squares * 0.61 + 0.02;
    const Hit hit = Project(projector.Get(), x, y, -1.0);
    ASSERT_EQ(hit.found, 1);
    // Wider than the 1e-6 used on the small grid, since floats near 67 are about 7.6e-6 apart.
    EXPECT_NEAR(hit.point[0], x, 1e-4);
    EXPECT_NEAR(hit.point[1], y, 1e-4);
  }
}

TEST(MoxCldProjCrv2MeshDirOperTest, InactiveTrianglesAreNeverHit) {
  MoxMeshPtr layers(MakeTwoLayers());
  for (int v = 5; v <= 8; ++v) layers->DeactivateVertex(v);
  MoxRef<MoxCldProjCrv2MeshDirOper> projector = Projector(layers.Get(), MoxMathVector(0, 0, 1));
  projector->SetClosestPt(TRUE);
  // From z = 1.9 the upper layer would win both as the nearest and as the furthest along +z, so
  // getting triangle 1 shows that triangles 3 and 4 were left out.
  const Hit hit = Project(projector.Get(), 0.6, 0.3, 1.9);
  EXPECT_EQ(hit.triangle, 1);
}

// Every projected triangle is degenerate and one range has no width: no
// hit, and no cell index computed from 0 / 0 (the sanitizers watch).
TEST(MoxCldProjCrv2MeshDirOperTest, AFlatMeshSeenEdgeOnFindsNothing) {
  MoxMeshPtr grid(MoxMakeGrid(3, 3));
  // All three directions lie in the plane of the grid. The query at z = 0 then runs within the
  // mesh itself and must still count as a miss. The projector reports ready all the same, unlike
  // in the next test.
  for (const MoxMathVector& d : {MoxMathVector(1, 0, 0), MoxMathVector(0, 1, 0), MoxMathVector(1, 1, 0)}) {
    MoxRef<MoxCldProjCrv2MeshDirOper> projector = Projector(grid.Get(), d);
    EXPECT_TRUE(projector->IsReady());
    for (double z : {0.0, 0.5, -2.0}) EXPECT_EQ(Project(projector.Get(), 1.5, 1.5, z).found, 0);
  }
}

TEST(MoxCldProjCrv2MeshDirOperTest, NoMeshContentOrNoDirectionLeavesItUnprepared) {
  MoxMeshPtr grid(MoxMakeGrid(2, 2));
  MoxRef<MoxCldProjCrv2MeshDirOper> zero = Projector(grid.Get(), MoxMathVector(0, 0, 0));
  EXPECT_FALSE(zero->IsReady());
  // Querying an unprepared projector is allowed and answers with a plain miss.
  EXPECT_EQ(Project(zero.Get(), 0.5, 0.5, 0.0).found, 0);
  MoxRef<MoxCldProjCrv2MeshDirOper> none(new MoxCldProjCrv2MeshDirOper(grid.Get(), nullptr));
  EXPECT_FALSE(none->IsReady());
  MoxMeshPtr empty(MoxCldPolygonQal::CreateFromArrays(0, nullptr, 0, nullptr));
  ASSERT_TRUE(empty);
  MoxRef<MoxCldProjCrv2MeshDirOper> unprepared = Projector(empty.Get(), MoxMathVector(0, 0, 1));
  EXPECT_FALSE(unprepared->IsReady());
  const Hit hit = Project(unprepared.Get(), 0.0, 0.0, 0.0);
  EXPECT_EQ(hit.found, 0);
  EXPECT_EQ(hit.triangle, 0);
}

TEST(MoxCldProjCrv2MeshDirOperDeathTest, ANullMeshIsFatal) {
  const MoxMathVector up(0, 0, 1);
  // A missing direction only leaves the projector unprepared, but a missing mesh ends the process.
  // The statement runs in a child process, so nothing allocated here stays in this one.
  EXPECT_DEATH(new MoxCldProjCrv2MeshDirOper(nullptr, &up), "AssertionFailed:_CldPolygon");
}

// ---- On a scan ----

// The z of every crossing of the vertical line through (x, y) with the
// mesh's triangles, in double precision, and how close (x, y) came to a
// triangle's edge among those it crosses or nearly crosses.
struct LineCrossings {
  // Holds one entry per triangle containing the point, in triangle order. A line exactly through a
  // shared edge is therefore entered once for each of the two triangles.
  std::vector<double> z;
  // Keeps its huge start value when no triangle comes near, so such a line never passes as close
  // to an edge.
  double nearestEdge = 1e300;
};

// Twice the signed area of triangle a, b, p, positive when p is to the left of the way from a to
// b. For a = (0, 0), b = (1, 0), p = (0, 1) it is 1.
double Orient(double ax, double ay, double bx, double by, double px, double py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Brute force over triangles binned by the grid columns and rows they cover.
std::vector<LineCrossings> CountCrossings(const MoxCldPolygon& iMesh, const std::vector<double>& iXs,
                                          const std::vector<double>& iYs) {
  const int n = static_cast<int>(iXs.size());
  std::vector<LineCrossings> lines(static_cast<size_t>(n) * n);
  // The spacing is read from the first two entries, so both lists need the same length, at least
  // two values, and even ascending steps.
  const double x0 = iXs[0], dx = iXs[1] - iXs[0], y0 = iYs[0], dy = iYs[1] - iYs[0];
  for (int t = 1; t <= iMesh.GetNbTriangles(); ++t) {
    int c[3];
    if (!iMesh.GetTriangle(t, c) || c[0] == 0 || !iMesh.IsTriangleActive(t)) continue;
    MoxMathPoint p[3];
    for (int k = 0; k < 3; ++k) iMesh.GetPoint(c[k], p[k]);
    const double xmin = std::min({p[0].GetX(), p[1].GetX(), p[2].GetX()}), xmax = std::max({p[0].GetX(), p[1].GetX(), p[2].GetX()});
    const double ymin = std::min({p[0].GetY(), p[1].GetY(), p[2].GetY()}), ymax = std::max({p[0].GetY(), p[1].GetY(), p[2].GetY()});
    // The range is one column wider on each side than the triangle, to catch lines that just miss
    // it. If it spans 3.2 to 5.7 steps, columns 3 to 6 are tried although only 4 and 5 can cross
    // it. The clamps keep the indices within the grid.
    const int i0 = std::max(0, static_cast<int>(std::ceil((xmin - x0) / dx)) - 1), i1 = std::min(n - 1, static_cast<int>((xmax - x0) / dx) + 1);
    const int j0 = std::max(0, static_cast<int>(std::ceil((ymin - y0) / dy)) - 1), j1 = std::min(n - 1, static_cast<int>((ymax - y0) / dy) + 1);
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) {
        const double x = iXs[i], y = iYs[j];
        double w[3], edge = 1e300;
        for (int k = 0; k < 3; ++k) {
          const MoxMathPoint &a = p[(k + 1) % 3], &b = p[(k + 2) % 3];
          // The weight of corner k comes from the edge opposite to it. Divided by that edge's
          // length, it is the distance used below.
          w[k] = Orient(a.GetX(), a.GetY(), b.GetX(), b.GetY(), x, y);
          const double len = std::hypot(b.GetX() - a.GetX(), b.GetY() - a.GetY());
          if (len > 0) edge = std::min(edge, std::fabs(w[k]) / len);
        }
        const double area = w[0] + w[1] + w[2];
        LineCrossings& line = lines[static_cast<size_t>(j) * n + i];
        // Either sign is accepted as long as the three agree, since triangles seen along z can
        // wind both ways. A zero area is excluded here, which also protects the division below.
        const bool inside = area != 0 && ((w[0] >= 0 && w[1] >= 0 && w[2] >= 0) || (w[0] <= 0 && w[1] <= 0 && w[2] <= 0));
        if (inside || edge < 1e-5) line.nearestEdge = std::min(line.nearestEdge, edge);
        if (!inside) continue;
        line.z.push_back((w[0] * p[0].GetZ() + w[1] * p[1].GetZ() + w[2] * p[2].GetZ()) / area);
      }
  }
  return lines;
}

class MoxCldProjCrv2MeshDirOperScanTest : public ::testing::TestWithParam<MoxBoolean> {};

// Lines through the cell centres of a 100 x 100 grid over the scan's xy
// box, queried at mid-height along +z. A difference from the independent
// count is allowed only for a line within float rounding of an edge.
TEST_P(MoxCldProjCrv2MeshDirOperScanTest, Bunny00LinesAlongZ) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/bunny00.off");
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh("cgal/data/meshes/bunny00.off"));
  ASSERT_TRUE(mesh);
  MoxMathBox box;
  mesh->GetBoundingBox(box);
  const int n = 100;
  std::vector<double> xs(n), ys(n);
  for (int i = 0; i < n; ++i) {
    // The half step keeps the lines off the border of the box: the first lies at 0.5% of its
    // length and the last at 99.5%.
    xs[i] = box.GetXMin() + (i + 0.5) * box.GetLength(0) / n;
    ys[i] = box.GetYMin() + (i + 0.5) * box.GetLength(1) / n;
  }
  const double zMid = 0.5 * (box.GetZMin() + box.GetZMax());
  const std::vector<LineCrossings> lines = CountCrossings(*mesh, xs, ys);
  int hitLines = 0, histogram[8] = {0};
  for (const LineCrossings& line : lines) {
    if (line.z.empty()) continue;
    ++hitLines;
    // The last bin gathers all lines with seven or more crossings.
    ++histogram[std::min<size_t>(line.z.size(), 7)];
  }
  EXPECT_EQ(hitLines, 6094);
  EXPECT_EQ(histogram[2], 5908);
  EXPECT_EQ(histogram[4], 145);
  // The three bins add up to the 6094 lines hit, so no line has an odd number of crossings, as
  // expected of a closed surface.
  EXPECT_EQ(histogram[6], 41);

  MoxRef<MoxCldProjCrv2MeshDirOper> projector = Projector(mesh.Get(), MoxMathVector(0, 0, 1));
  projector->SetClosestPt(GetParam());
  const double edgeRounding = 1e-5 * std::max(box.GetLength(0), box.GetLength(1));
  int found = 0;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const LineCrossings& line = lines[static_cast<size_t>(j) * n + i];
      const Hit hit = Project(projector.Get(), xs[i], ys[j], zMid);
      found += hit.found;
      const bool nearEdge = line.nearestEdge < edgeRounding;
      // With a miss on either side there is no height to compare. Both must miss, unless the line
      // is near an edge.
      if (line.z.empty() || hit.found == 0) {
        EXPECT_TRUE(nearEdge || (line.z.empty() && hit.found == 0))
            << "line (" << i << ", " << j << "): " << line.z.size() << " crossings, found " << hit.found;
        continue;
      }
      double expected = line.z[0];
      for (double z : line.z)
        if (GetParam() ? z > expected : std::fabs(z - zMid) < std::fabs(expected - zMid)) expected = z;
      EXPECT_TRUE(nearEdge || std::fabs(hit.point[2] - expected) < 1e-5)
          << "line (" << i << ", " << j << "): hit z " << hit.point[2] << ", expected " << expected;
      EXPECT_NEAR(hit.point[0], xs[i], 1e-5);
      EXPECT_NEAR(hit.point[1], ys[j], 1e-5);
    }
  // Lines near an edge may differ one by one without failing above, so this limits how far the
  // totals may drift apart.
  EXPECT_NEAR(found, hitLines, 3);
}

INSTANTIATE_TEST_SUITE_P(NearestAndHighest, MoxCldProjCrv2MeshDirOperScanTest, ::testing::Values(FALSE, TRUE));
}  // namespace
