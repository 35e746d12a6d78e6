// Scans: the closed free-edge loops, run against their triangles' direction.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "MoxCldPolygonQal.h"
#include "MoxCldScan.h"
#include "MoxMeshFixtures.h"
#include "MoxMeshReferenceChecks.h"

namespace {

std::vector<std::vector<int>> Scans(const MoxCldPolygon& iMesh) {
  std::vector<std::vector<int>> out;
  const MoxRawCollPV& scans = iMesh.GetScans();
  for (int i = 1; i <= scans.Size(); ++i) {
    const MoxCldScan* scan = static_cast<const MoxCldScan*>(scans[i]);
    EXPECT_TRUE(scan->IsClosed());
    std::vector<int> points;
    for (int k = 1; k <= scan->GetNbPoints(TRUE); ++k) points.push_back(scan->GetPointIndex(k));
    out.push_back(points);
  }
  return out;
}

// Every step p -> q of every scan is a free edge whose triangle runs q -> p,
// every free edge is stepped over exactly once, and points are live vertices.
void ExpectScansCoverFreeEdgesBackwards(const MoxCldPolygon& iMesh) {
  std::multiset<std::pair<int, int>> steps;
  for (const auto& scan : Scans(iMesh)) {
    ASSERT_GE(scan.size(), 4u);
    EXPECT_EQ(scan.front(), scan.back());
    for (size_t i = 0; i + 1 < scan.size(); ++i) {
      EXPECT_TRUE(iMesh.IsAVertex(iMesh.GetVertexOfPointIndex(scan[i])));
      steps.insert({scan[i + 1], scan[i]});  // as the triangle runs it
    }
  }
  EXPECT_EQ(steps, MoxMeshReference::FreeEdgeSet(iMesh));
}

double SignedAreaXY(const MoxCldPolygon& iMesh, const std::vector<int>& iScan) {
  double area = 0.0;
  for (size_t i = 0; i + 1 < iScan.size(); ++i) {
    MoxMathPoint p, q;
    iMesh.GetPoint(iScan[i], p);
    iMesh.GetPoint(iScan[i + 1], q);
    area += p.GetX() * q.GetY() - q.GetX() * p.GetY();
  }
  return area / 2.0;
}

TEST(MoxCldPolygonQalScans, ASingleTriangleGivesOneClockwiseLoopWithItsFirstPointRepeated) {
  MoxMeshPtr mesh(MoxMakeSingleTriangle());
  EXPECT_EQ(Scans(*mesh), (std::vector<std::vector<int>>{{1, 3, 2, 1}}));
}

TEST(MoxCldPolygonQalScans, OuterBoundaryAndHoleRunOppositeWays) {
  MoxMeshPtr mesh(MoxMakeStripWithHole());
  const auto scans = Scans(*mesh);
  ASSERT_EQ(scans.size(), 2u);
  // The loop through triangle 1 (the outer one) comes first.
  EXPECT_EQ(scans[0].size(), 13u);
  EXPECT_EQ(scans[1].size(), 5u);
  EXPECT_LT(SignedAreaXY(*mesh, scans[0]), 0.0);  // outer: clockwise
  EXPECT_GT(SignedAreaXY(*mesh, scans[1]), 0.0);  // hole: counter-clockwise
  EXPECT_EQ(std::set<int>(scans[1].begin(), scans[1].end()), (std::set<int>{6, 7, 10, 11}));
  ExpectScansCoverFreeEdgesBackwards(*mesh);
}

TEST(MoxCldPolygonQalScans, ClosedMeshesHaveNoneAndScansFollowEdits) {
  MoxMeshPtr closed(MoxMakeOctahedron());
  EXPECT_EQ(closed->GetScans().Size(), 0);
  closed->RemoveTriangle(1);
  // Starts at the free edge of the lowest triangle: 5 -> 3 in triangle 2.
  EXPECT_EQ(Scans(*closed), (std::vector<std::vector<int>>{{5, 1, 3, 5}}));
  const int back[3] = {1, 3, 5};
  closed->AddTriangle(back);
  EXPECT_EQ(closed->GetScans().Size(), 0);

  MoxMeshPtr fan(MoxMakeFan(6));
  ASSERT_EQ(Scans(*fan).size(), 1u);
  EXPECT_EQ(Scans(*fan)[0].size(), 7u);
  fan->RemoveTriangle(3);  // the centre joins the boundary
  const auto scans = Scans(*fan);
  ASSERT_EQ(scans.size(), 1u);
  EXPECT_EQ(scans[0].size(), 8u);
  ExpectScansCoverFreeEdgesBackwards(*fan);
}

TEST(MoxCldPolygonQalScans, NonManifoldBoundariesStillGiveClosedLoops) {
  MoxMeshPtr bowTie(MoxMakeBowTie());
  const auto scans = Scans(*bowTie);
  ASSERT_EQ(scans.size(), 2u);
  for (const auto& scan : scans) EXPECT_EQ(scan.size(), 5u);
  ExpectScansCoverFreeEdgesBackwards(*bowTie);

  MoxMeshPtr grid(MoxMakeGrid(3, 3));
  for (int t : {3, 4, 9, 10, 13, 14}) grid->RemoveTriangle(t);  // holes meeting at corners
  ExpectScansCoverFreeEdgesBackwards(*grid);
}

}  // namespace
