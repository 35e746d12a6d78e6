// The hole set: closed free-edge loops running with their triangles.

#include <gtest/gtest.h>

#include <set>
#include <algorithm>
#include <utility>

#include "MoxCldMeshHoleSet.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldScan.h"
#include "MoxMeshFixtures.h"
#include "MoxMeshReferenceChecks.h"
#include "MoxTestData.h"

namespace {

// Every step of every hole is a free edge in the direction its triangle
// runs it, each free edge is stepped once, and each point carries its
// vertex's position.
void ExpectHolesRunWithTheirTriangles(const MoxCldPolygon& iMesh, const MoxCldMeshHoleSet& iHoles) {
  std::multiset<std::pair<int, int>> steps;
  for (int k = 1; k <= iHoles.GetNbHoles(); ++k) {
    const MoxCldMeshHole& hole = iHoles.GetHole(k);
    EXPECT_TRUE(hole.IsValid());
    EXPECT_TRUE(hole.IsClosed());
    for (int i = 1; i < hole.GetNbPoints(); ++i) {
      steps.insert({hole.GetVertex(i), hole.GetVertex(i + 1)});
      MoxMathPoint p;
      iMesh.GetPoint(hole.GetVertex(i), p);
      EXPECT_EQ(p, hole.GetPoint(i));
    }
  }
  EXPECT_EQ(steps, MoxMeshReference::FreeEdgeSet(iMesh));
}

// The hole set finds its loops on its own; they must be the mesh's scans
// read backwards, the same loops in the same order from the same point.
void ExpectTheScansReversed(const MoxCldPolygon& iMesh) {
  const MoxCldMeshHoleSet holes(iMesh);
  const MoxRawCollPV& scans = iMesh.GetScans();
  ASSERT_EQ(holes.GetNbHoles(), scans.Size());
  for (int k = 1; k <= scans.Size(); ++k) {
    const MoxCldScan* scan = static_cast<const MoxCldScan*>(scans[k]);
    const MoxCldMeshHole& hole = holes.GetHole(k);
    ASSERT_EQ(hole.GetNbPoints(), scan->GetNbPoints());
    for (int i = 1; i <= hole.GetNbPoints(); ++i)
      EXPECT_EQ(hole.GetVertex(i), scan->GetPointIndex(scan->GetNbPoints() + 1 - i)) << "hole " << k << " point " << i;
  }
}

TEST(MoxCldMeshHoleSet, LoopsAreTheScansReversed) {
  MoxMeshPtr strip(MoxMakeStripWithHole());
  ExpectTheScansReversed(*strip);
  const MoxCldMeshHoleSet holes(*strip);
  ASSERT_EQ(holes.GetNbHoles(), 2);
  EXPECT_EQ(holes.GetHole(1).GetNbPoints(), 13);
  EXPECT_EQ(holes.GetHole(2).GetNbPoints(), 5);
  ExpectHolesRunWithTheirTriangles(*strip, holes);
}

TEST(MoxCldMeshHoleSet, OddMeshesGiveTheScansReversedToo) {
  // Bow-tie (a loop through one vertex twice), an edge with three triangles,
  // a triangle flipped against its neighbours, degenerate triangles.
  MoxMeshPtr bowTie(MoxMakeBowTie());
  MoxMeshPtr threeOnEdge(MoxMakeThreeTrianglesOnEdge());
  MoxMeshPtr flipped(MoxMakeGrid(3, 2));
  int c[3];
  flipped->GetTriangle(4, c);
  std::swap(c[0], c[2]);
  flipped->SetTriangle(4, c);
  MoxMeshPtr degenerate(MoxMakeGrid(2, 2));
  const int spike[3] = {1, 2, 2}, fold[3] = {5, 5, 9};
  degenerate->AddTriangle(spike);
  degenerate->AddTriangle(fold);
  MoxMeshPtr holed(MoxMakeGrid(4, 4));
  for (int t : {7, 8, 11, 22, 23}) holed->RemoveTriangle(t);
  for (MoxCldPolygonQal* mesh : {bowTie.Get(), threeOnEdge.Get(), flipped.Get(), degenerate.Get(), holed.Get()}) {
    SCOPED_TRACE(mesh->GetNbTriangles(TRUE));
    ExpectTheScansReversed(*mesh);
  }
}

TEST(MoxCldMeshHoleSet, RealScansGiveTheScansReversed) {
  for (const char* name : {"cgal/data/meshes/elephant-with-holes.off", "cgal/data/meshes/mech-holes-shark.off",
                           "cgal/data/meshes/corner_with_sharp_edge.off"}) {
    SCOPED_TRACE(name);
    MoxMeshPtr mesh(static_cast<MoxCldPolygonQal*>(MoxLoadTestMesh(name)));
    if (!mesh) continue;
    ExpectTheScansReversed(*mesh);
  }
}

TEST(MoxCldMeshHoleSet, ClosedMeshesHaveNoHoleAndTheSetIsASnapshot) {
  MoxMeshPtr octahedron(MoxMakeOctahedron());
  EXPECT_EQ(MoxCldMeshHoleSet(*octahedron).GetNbHoles(), 0);

  MoxMeshPtr fan(MoxMakeFan(6));
  const MoxCldMeshHoleSet before(*fan);
  fan->RemoveTriangle(1);
  ASSERT_EQ(before.GetNbHoles(), 1);
  EXPECT_EQ(before.GetHole(1).GetNbPoints(), 7);
  const MoxCldMeshHoleSet after(*fan);
  ASSERT_EQ(after.GetNbHoles(), 1);
  EXPECT_EQ(after.GetHole(1).GetNbPoints(), 8);  // the centre joins the loop
  ExpectHolesRunWithTheirTriangles(*fan, after);
}

TEST(MoxCldMeshHoleSet, ElephantHolesRunWithTheirTriangles) {
  MoxMeshPtr elephant(static_cast<MoxCldPolygonQal*>(MoxLoadTestMesh("cgal/data/meshes/elephant-with-holes.off")));
  if (!elephant) GTEST_SKIP() << "elephant-with-holes.off not fetched";
  const MoxCldMeshHoleSet holes(*elephant);
  EXPECT_GT(holes.GetNbHoles(), 0);
  ExpectHolesRunWithTheirTriangles(*elephant, holes);
}

TEST(MoxCldMeshHoleSetDeathTest, HoleNumbersOutOfRangeAreFatal) {
  MoxMeshPtr fan(MoxMakeFan(4));
  const MoxCldMeshHoleSet holes(*fan);
  EXPECT_DEATH(holes.GetHole(2), "AssertionFailed:k >= 1 && k <= GetNbHoles\\(\\)");
  EXPECT_DEATH(holes.GetHole(1).GetVertex(0), "AssertionFailed:i >= 1 && i <= GetNbPoints\\(\\)");
}

}  // namespace
