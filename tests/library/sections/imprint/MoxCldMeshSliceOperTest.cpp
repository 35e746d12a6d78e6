/*
 * Cuts meshes open along vertex paths and checks the result by counting. Each test takes a census
 * of vertices, triangles, pieces and holes, slices, takes a second census and compares the two.
 * The expected numbers follow one pattern: a vertex inside a cut is doubled, while the end of an
 * open cut stays shared. Holes are compared by sorted positions, so those present before the cut
 * drop out and only the new ones remain.
 */
#include "MoxCldMeshSliceOper.h"

#include <gtest/gtest.h>

#include "../../meshcurves/pieces/MoxPiecesTestCurves.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldPolygon.h"
#include "MoxCldTopologyUtil.h"
#include "MoxImprintTestChecks.h"
#include "MoxMeshFixtures.h"
#include "MoxMeshHalves.h"
#include "MoxRef.h"
#include "MoxTestData.h"

namespace {

// Grid vertices (i, j) of an n-wide grid as a vertex path.
MoxRef<MoxCldMeshCurve> GridPath(MoxCldPolygon* iMesh, int iNx, std::initializer_list<std::pair<int, int>> iPoints) {
  // Consecutive vertices are not checked for a common edge, which lets a test build a path that
  // the operator has to refuse.
  std::vector<int> vertices;
  for (const auto& ij : iPoints) vertices.push_back(MoxGridVertex(iNx, ij.first, ij.second));
  return MoxRef<MoxCldMeshCurve>(MoxPiecesVertexPath(iMesh, vertices));
}

// The square loop of an 8 x 8 grid through (2, 2) and (6, 6).
MoxRef<MoxCldMeshCurve> SquareLoop(MoxCldPolygon* iMesh) {
  std::vector<int> vertices;
  // The four runs go round the square without repeating a corner, except that the last one runs
  // down to j = 2 and adds (2, 2) again to close the loop. That makes 17 entries for 16 distinct
  // vertices.
  for (int i = 2; i < 6; ++i) vertices.push_back(MoxGridVertex(8, i, 2));
  for (int j = 2; j < 6; ++j) vertices.push_back(MoxGridVertex(8, 6, j));
  for (int i = 6; i > 2; --i) vertices.push_back(MoxGridVertex(8, i, 6));
  for (int j = 6; j >= 2; --j) vertices.push_back(MoxGridVertex(8, 2, j));
  return MoxRef<MoxCldMeshCurve>(MoxPiecesVertexPath(iMesh, vertices));
}

MoxBoolean Slice(MoxCldPolygon* iMesh, const MoxListPtrMoxCldMeshCurve& iCurves) {
  MoxRef<MoxCldMeshSliceOper> slice(new MoxCldMeshSliceOper(iMesh));
  return slice->Run(iCurves);
}

MoxBoolean Slice(MoxCldPolygon* iMesh, MoxCldMeshCurve* iCurve) {
  MoxRef<MoxCldMeshSliceOper> slice(new MoxCldMeshSliceOper(iMesh));
  return slice->Run(iCurve);
}

void ExpectManifoldAndOriented(const MoxImprintCensus& iCensus) {
  EXPECT_EQ(iCensus.closedness.nonManifoldEdges, 0);
  EXPECT_EQ(iCensus.closedness.orientationConflicts, 0);
}

}  // namespace

TEST(MoxCldMeshSliceOper, ClosedLoopSeparatesTheRegionWithTwoCoincidingHoles) {
  MoxMeshPtr mesh(MoxMakeGrid(8, 8));
  const MoxImprintCensus before = MoxTakeImprintCensus(mesh.Get());
  MoxRef<MoxCldMeshCurve> loop = SquareLoop(mesh.Get());
  ASSERT_TRUE(Slice(mesh.Get(), loop.Get()));
  const MoxImprintCensus after = MoxTakeImprintCensus(mesh.Get());
  EXPECT_EQ(after.pieces, before.pieces + 1);
  // A closed loop has no ends, so all its 16 vertices are doubled and the inner region comes away
  // as a piece of its own.
  EXPECT_EQ(after.vertices, before.vertices + 16) << "every loop vertex doubled";
  EXPECT_EQ(after.triangles, before.triangles);
  ExpectManifoldAndOriented(after);
  const std::vector<MoxSortedPositions> added = MoxNewHoles(before, after);
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(added[0].size(), 16u);
  // The comparison is exact, without a tolerance, so each doubled vertex must have the same
  // coordinates as its original.
  EXPECT_EQ(added[0], added[1]) << "the two sides coincide point by point";
}

// A single edge has no interior vertex that could be doubled, so the cut has to split the edge at
// its middle before it can open.
TEST(MoxCldMeshSliceOper, InteriorEdgeBecomesAnOrientedSlit) {
  MoxMeshPtr mesh(MoxMakeGrid(8, 8));
  const MoxImprintCensus before = MoxTakeImprintCensus(mesh.Get());
  // Both orders: the two triangles run the edge opposite ways.
  MoxRef<MoxCldMeshCurve> first = GridPath(mesh.Get(), 8, {{3, 3}, {4, 3}});
  MoxRef<MoxCldMeshCurve> second = GridPath(mesh.Get(), 8, {{5, 5}, {5, 4}});
  ASSERT_TRUE(Slice(mesh.Get(), first.Get()));
  ASSERT_TRUE(Slice(mesh.Get(), second.Get()));
  const MoxImprintCensus after = MoxTakeImprintCensus(mesh.Get());
  EXPECT_EQ(after.vertices, before.vertices + 4) << "two mid vertices per slit";
  // Each slit splits the two triangles beside its edge, which adds two triangles per slit.
  EXPECT_EQ(after.triangles, before.triangles + 4);
  // Each slit is bordered by four half edges, two on either side, so two slits add 8 free edges.
  EXPECT_EQ(after.closedness.freeEdges, before.closedness.freeEdges + 8);
  EXPECT_EQ(after.pieces, before.pieces);
  ExpectManifoldAndOriented(after);
  const std::vector<MoxSortedPositions> added = MoxNewHoles(before, after);
  ASSERT_EQ(added.size(), 2u);
  // The positions are in sorted order, as the census stores them. The middle (3.5, 3, 0) appears
  // twice, once for each side, and the shared ends once.
  const MoxSortedPositions slit = {{3, 3, 0}, {3.5, 3, 0}, {3.5, 3, 0}, {4, 3, 0}};
  EXPECT_NE(std::find(added.begin(), added.end(), slit), added.end());
}

TEST(MoxCldMeshSliceOper, BoundaryEdgeSplitsItsSingleTriangle) {
  MoxMeshPtr mesh(MoxMakeGrid(4, 4));
  const MoxImprintCensus before = MoxTakeImprintCensus(mesh.Get());
  MoxRef<MoxCldMeshCurve> path = GridPath(mesh.Get(), 4, {{0, 0}, {1, 0}});
  ASSERT_TRUE(Slice(mesh.Get(), path.Get()));
  const MoxImprintCensus after = MoxTakeImprintCensus(mesh.Get());
  // Only one triangle lies on this edge, so one middle vertex and one more triangle are enough.
  // There is no second side to separate.
  EXPECT_EQ(after.vertices, before.vertices + 1);
  EXPECT_EQ(after.triangles, before.triangles + 1);
  ExpectManifoldAndOriented(after);
}

TEST(MoxCldMeshSliceOper, OpenPathOpensASlitClosedAtItsEnds) {
  MoxMeshPtr mesh(MoxMakeGrid(8, 8));
  const MoxImprintCensus before = MoxTakeImprintCensus(mesh.Get());
  // The first step runs along the diagonal of a square, which is a mesh edge like the others.
  MoxRef<MoxCldMeshCurve> path = GridPath(mesh.Get(), 8, {{2, 2}, {3, 3}, {4, 3}, {5, 3}, {5, 4}});
  ASSERT_TRUE(Slice(mesh.Get(), path.Get()));
  const MoxImprintCensus after = MoxTakeImprintCensus(mesh.Get());
  // Of the five vertices the three inner ones are doubled. The ends (2, 2) and (5, 4) stay whole
  // and keep the mesh in one piece.
  EXPECT_EQ(after.vertices, before.vertices + 3) << "the interior vertices only";
  EXPECT_EQ(after.triangles, before.triangles);
  EXPECT_EQ(after.pieces, before.pieces);
  ExpectManifoldAndOriented(after);
  const std::vector<MoxSortedPositions> added = MoxNewHoles(before, after);
  ASSERT_EQ(added.size(), 1u);
  // Five vertices on the way there and the three inner ones on the way back make 8.
  EXPECT_EQ(added[0].size(), 8u) << "the path there and back";
}

TEST(MoxCldMeshSliceOper, CrossingPathsAreCutAtTheirCommonVertex) {
  MoxMeshPtr mesh(MoxMakeGrid(8, 8));
  const MoxImprintCensus before = MoxTakeImprintCensus(mesh.Get());
  MoxRef<MoxCldMeshCurve> across = GridPath(mesh.Get(), 8, {{2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}});
  MoxRef<MoxCldMeshCurve> up = GridPath(mesh.Get(), 8, {{4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}});
  MoxListPtrMoxCldMeshCurve curves;
  curves.Append(across.Get());
  curves.Append(up.Get());
  // Both paths go into one run, so the operator can find the vertex (4, 4) that they share. Broken
  // there, each path gives two pieces of three vertices, whose middles are (3, 4), (5, 4), (4, 3)
  // and (4, 5).
  ASSERT_TRUE(Slice(mesh.Get(), curves));
  const MoxImprintCensus after = MoxTakeImprintCensus(mesh.Get());
  // Four pieces meeting at the centre, which ends each of them: the one
  // interior vertex of each is doubled.
  EXPECT_EQ(after.vertices, before.vertices + 4);
  ExpectManifoldAndOriented(after);
}

TEST(MoxCldMeshSliceOper, PathTouchingAHoleIsBrokenThere) {
  MoxMeshPtr mesh(MoxMakeGrid(6, 6));
  // Open square (2, 2) as a hole; (2, 3) is one of its corners.
  const int square = 2 * (2 + 2 * 6) + 1;
  // Each square holds two triangles, numbered row by row from 1, so square (2, 2) of the 6-wide
  // grid owns 2 * 14 + 1 = 29 and 30.
  mesh->RemoveTriangle(square);
  mesh->RemoveTriangle(square + 1);
  // The census comes after the removal, so the hole made here belongs to the state before the cut.
  const MoxImprintCensus before = MoxTakeImprintCensus(mesh.Get());
  MoxRef<MoxCldMeshCurve> path = GridPath(mesh.Get(), 6, {{0, 3}, {1, 3}, {2, 3}, {2, 4}, {2, 5}});
  ASSERT_TRUE(Slice(mesh.Get(), path.Get()));
  const MoxImprintCensus after = MoxTakeImprintCensus(mesh.Get());
  // Broken at (2, 3), the path leaves (1, 3) and (2, 4) as the only inner vertices, one in each
  // piece.
  EXPECT_EQ(after.vertices, before.vertices + 2) << "(2, 3) on the hole is an end of both pieces, not doubled";
  ExpectManifoldAndOriented(after);
}

TEST(MoxCldMeshSliceOper, RefusesCurvesThatAreNoVertexPaths) {
  MoxMeshPtr mesh(MoxMakeGrid(4, 4));
  // (1, 1) and (3, 3) are not joined by an edge, so there is nothing to cut along.
  MoxRef<MoxCldMeshCurve> path = GridPath(mesh.Get(), 4, {{1, 1}, {3, 3}});
  const MoxImprintCensus before = MoxTakeImprintCensus(mesh.Get());
  EXPECT_FALSE(Slice(mesh.Get(), path.Get()));
  // The cast states that the overload for a single curve is meant, not the one for a list.
  EXPECT_FALSE(Slice(mesh.Get(), static_cast<MoxCldMeshCurve*>(nullptr)));
  EXPECT_EQ(MoxTakeImprintCensus(mesh.Get()).vertices, before.vertices);
}

TEST(MoxCldMeshSliceOperDeathTest, WithoutAMesh) {
  // As the list is empty, the assertion shows that the mesh is required even when there is nothing
  // to cut.
  MoxRef<MoxCldMeshSliceOper> slice(new MoxCldMeshSliceOper(nullptr));
  MoxListPtrMoxCldMeshCurve none;
  EXPECT_DEATH(slice->Run(none), "AssertionFailed:_polygon");
}

TEST(MoxCldMeshSliceOper, SeamLoopOnBunnyCutsItInTwo) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/bunny00.off");
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh("cgal/data/meshes/bunny00.off"));
  ASSERT_TRUE(mesh);
  const MoxMeshHalves halves = MoxCutAtMedianY(*mesh);
  // The seam is closed and names its first vertex twice, so 307 entries stand for 306 distinct
  // vertices. The counts below rest on this number.
  ASSERT_EQ(halves.seam.Size(), 307);
  std::vector<int> seam(halves.seam.begin(), halves.seam.end());
  MoxRef<MoxCldMeshCurve> loop(MoxPiecesVertexPath(mesh.Get(), seam));
  const MoxImprintCensus before = MoxTakeImprintCensus(mesh.Get());
  ASSERT_TRUE(Slice(mesh.Get(), loop.Get()));
  const MoxImprintCensus after = MoxTakeImprintCensus(mesh.Get());
  // A closed seam around the model leaves no bridge between the halves, so exactly one piece is
  // added.
  EXPECT_EQ(after.pieces, before.pieces + 1);
  EXPECT_EQ(after.vertices, before.vertices + 306);
  ExpectManifoldAndOriented(after);
  const std::vector<MoxSortedPositions> added = MoxNewHoles(before, after);
  ASSERT_EQ(added.size(), 2u);
  // Both halves keep the whole seam as their border, at exactly the same positions.
  EXPECT_EQ(added[0], added[1]);
  EXPECT_EQ(added[0].size(), 306u);
}
