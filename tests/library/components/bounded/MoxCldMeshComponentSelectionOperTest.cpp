/*
 * Checks selection of the mesh region that surrounds a seed point and is bounded by curves. The
 * bunny test cuts the mesh with two crossing section loops, selects from one seed per quadrant and
 * requires the four regions to be disjoint, to cover the mesh and to border on the loops' edges.
 * The helpers supply loops, seeds and edge sets for it, and the set comparison works once the
 * loops are imprinted as vertex paths. Small grids then pin exact counts for an empty curve list,
 * a failed run, a null mesh and a seed with no triangle.
 */
#include "MoxCldMeshComponentSelectionOper.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "../../meshcurves/pieces/MoxPiecesTestCurves.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshSectionOper.h"
#include "MoxCldPolygon.h"
#include "MoxCldUtil.h"
#include "MoxMathBox.h"
#include "MoxMeshFixtures.h"
#include "MoxMeshSnapshot.h"
#include "MoxRef.h"
#include "MoxTestData.h"
#include "MoxTestPlaneCut.h"

namespace {

constexpr const char* kBunny = "cgal/data/meshes/bunny00.off";
using Edge = std::pair<int, int>;

// Puts the smaller vertex first, so an edge met from either of its triangles gives the same key:
// (5, 2) and (2, 5) both become (2, 5).
Edge Sorted(int a, int b) { return a < b ? Edge(a, b) : Edge(b, a); }

// Uses a fresh operator per call, so no earlier result can leak into the list. A failed run is
// reported with EXPECT, since ASSERT cannot be used in a function that returns a value.
MoxRawCollint Select(MoxCldPolygon* iMesh, const MoxListPtrMoxCldMeshCurve& iCurves, const MoxMathPoint& iPoint) {
  MoxRef<MoxCldMeshComponentSelectionOper> select(new MoxCldMeshComponentSelectionOper(iMesh));
  EXPECT_TRUE(select->Run(iCurves, iPoint));
  MoxRawCollint triangles;
  select->GetSelectedTriangles(triangles);
  return triangles;
}

// The edges of the region with one side outside it (or free).
std::set<Edge> Border(MoxCldPolygon* iMesh, const MoxRawCollint& iRegion) {
  std::map<Edge, int> uses;
  for (int t : iRegion) {
    int c[3];
    iMesh->GetTriangle(t, c);
    // The modulo closes the triangle: corners 4, 7, 9 give the edges 4-7, 7-9 and 4-9.
    for (int k = 0; k < 3; ++k) ++uses[Sorted(c[k], c[(k + 1) % 3])];
  }
  std::set<Edge> border;
  for (const auto& [edge, count] : uses) {
    int t0 = 0, t1 = 0;
    // An edge is on the border when the mesh has more triangles on it than the region does. The
    // test for 1 adds free edges, where region and mesh both count one. An inner edge counted 2 of
    // 2 stays out.
    if (count < iMesh->GetEdgeTriangles(edge.first, edge.second, t0, t1) || count == 1) border.insert(edge);
  }
  return border;
}

std::set<Edge> PathEdges(const MoxListPtrMoxCldMeshCurve& iPaths) {
  std::set<Edge> edges;
  for (const MoxCldMeshCurve* path : iPaths) {
    MoxRawCollint vertices;
    path->GetVertexPath(vertices);
    // Lists count from 1, so the pairs run from (1, 2) to (Size - 1, Size): five vertices give
    // four edges. The closing edge of a loop gets in when the path repeats its first vertex at the
    // end.
    for (int i = 1; i < vertices.Size(); ++i) edges.insert(Sorted(vertices[i], vertices[i + 1]));
  }
  return edges;
}

// The longest section loop of the plane through the box centre across iAxis.
MoxCldMeshCurve* CentreLoop(MoxCldPolygon* iMesh, int iAxis) {
  MoxListPtrMoxCldMeshCurve loops;
  MoxTestContours(iMesh, iAxis, 0.5, loops);
  MoxCldMeshCurve* best = nullptr;
  for (MoxCldMeshCurve* loop : loops)
    if (!best || loop->GetLength() > best->GetLength()) best = loop;
  // Copied before the release below, which takes the original along with the rest of the list. The
  // caller owns the copy and must expect null when the plane gives no loop.
  MoxCldMeshCurve* kept = best ? new MoxCldMeshCurve(*best) : nullptr;
  MoxCldUtil::ReleaseObjects(loops);
  return kept;
}

// The vertex farthest into each quadrant of the xy plane about the centre.
std::vector<MoxMathPoint> QuadrantPoints(MoxCldPolygon* iMesh) {
  MoxMathBox box;
  iMesh->GetBoundingBox(box);
  const MoxMathPoint centre = box.GetCenter();
  std::vector<MoxMathPoint> points(4, centre);
  // Depth must exceed zero to replace the start value, so a quadrant without such a vertex keeps
  // the box centre as its point.
  std::vector<double> best(4, 0.0);
  for (int v = 1; v <= iMesh->GetNbPoints(TRUE); ++v) {
    if (!iMesh->IsAVertex(v)) continue;
    MoxMathPoint p;
    iMesh->GetPoint(v, p);
    const double dx = p.GetX() - centre.GetX(), dy = p.GetY() - centre.GetY();
    // The side in x adds 0 or 1 and the side in y adds 0 or 2: dx = -1, dy = 2 gives quadrant 2.
    const size_t q = (dx < 0 ? 0u : 1u) + (dy < 0 ? 0u : 2u);
    // Depth is the distance to the nearer of the two centre planes, which keeps a seed well away
    // from both cuts: an offset of (3, 1) has depth 1 and beats (10, 0.5) with depth 0.5.
    const double depth = std::min(std::fabs(dx), std::fabs(dy));
    if (depth > best[q]) best[q] = depth, points[q] = p;
  }
  return points;
}

}  // namespace

TEST(MoxCldMeshComponentSelectionOper, CrossingLoopsOnBunnyPartitionItInFour) {
  MOX_REQUIRE_TEST_FILE(path, kBunny);
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh(kBunny));
  ASSERT_TRUE(mesh);
  MoxTestSetScanResolution(mesh.Get());
  MoxListPtrMoxCldMeshCurve loops;
  loops.Append(CentreLoop(mesh.Get(), 0));
  loops.Append(CentreLoop(mesh.Get(), 1));
  ASSERT_TRUE(loops[1] && loops[2]);
  // Taken before a selection changes the mesh. They are coordinates, not vertex numbers, so they
  // serve the second mesh as well.
  const std::vector<MoxMathPoint> points = QuadrantPoints(mesh.Get());

  // The first selection imprints the loops; the caller's curves stay as
  // they were, so the others get the loops as the imprint made them.
  const MoxRawCollint first = Select(mesh.Get(), loops, points[0]);
  // Loaded afresh because the selection above has already imprinted the first mesh. Imprinting
  // this one explicitly must lead to the same snapshot.
  MoxRef<MoxCldPolygon> copy(MoxLoadTestMesh(kBunny));
  MoxTestSetScanResolution(copy.Get());
  MoxListPtrMoxCldMeshCurve copyLoops;
  copyLoops.Append(CentreLoop(copy.Get(), 0));
  copyLoops.Append(CentreLoop(copy.Get(), 1));
  MoxRef<MoxCldMeshSectionOper> imprint(new MoxCldMeshSectionOper(copy.Get()));
  ASSERT_TRUE(imprint->Run(copyLoops));
  EXPECT_TRUE(MoxMeshSnapshot(*copy) == MoxMeshSnapshot(*mesh)) << "the same imprint as the selection's";

  const std::set<Edge> walls = PathEdges(copyLoops);
  // Triangle numbers start at 1, hence the extra entry. 0 means not selected yet, which is why
  // region q is stored as q + 1.
  std::vector<int> owner(static_cast<size_t>(copy->GetNbTriangles(TRUE)) + 1, 0);
  int selected = 0;
  for (size_t q = 0; q < 4; ++q) {
    const MoxMeshSnapshot before(*copy);
    const MoxRawCollint region = Select(copy.Get(), copyLoops, points[q]);
    EXPECT_TRUE(MoxMeshSnapshot(*copy) == before) << "vertex paths need no imprint";
    if (q == 0) {
      EXPECT_EQ(region.Size(), first.Size());
    }
    ASSERT_GT(region.Size(), 0);
    for (int t : region) {
      EXPECT_EQ(owner[static_cast<size_t>(t)], 0) << "triangle " << t << " in two regions";
      owner[static_cast<size_t>(t)] = static_cast<int>(q) + 1;
    }
    selected += region.Size();
    for (const Edge& edge : Border(copy.Get(), region))
      EXPECT_TRUE(walls.count(edge)) << "border edge " << edge.first << "-" << edge.second << " of region " << q;
  }
  // No triangle was met twice, so a sum equal to the number of remaining triangles means that none
  // was left out.
  EXPECT_EQ(selected, copy->GetNbTriangles(FALSE)) << "the four regions cover the mesh";
  MoxCldUtil::ReleaseObjects(loops);
  MoxCldUtil::ReleaseObjects(copyLoops);
}

// Both seeds share x and y and differ in z, so it is the height that picks the piece: 2 * 4 * 4 =
// 32 triangles below, 2 * 2 * 2 = 8 in the copy at 5.
TEST(MoxCldMeshComponentSelectionOper, EmptyListSelectsTheWholeComponent) {
  MoxMeshPtr mesh(MoxMakeGrid(4, 4));
  MoxAppendCopy(*mesh, *MoxMeshPtr(MoxMakeGrid(2, 2)), 5.0);
  MoxListPtrMoxCldMeshCurve none;
  EXPECT_EQ(Select(mesh.Get(), none, MoxMathPoint(1.2, 1.1, 0)).Size(), 32);
  EXPECT_EQ(Select(mesh.Get(), none, MoxMathPoint(1.2, 1.1, 5)).Size(), 8);
}

TEST(MoxCldMeshComponentSelectionOper, FailingEmbeddingKeepsThePreviousResult) {
  MoxMeshPtr mesh(MoxMakeGrid(6, 6));
  MoxRef<MoxCldMeshCurve> wall(
      MoxPiecesVertexPath(mesh.Get(), {MoxGridVertex(6, 3, 0), MoxGridVertex(6, 3, 1), MoxGridVertex(6, 3, 2),
                                       MoxGridVertex(6, 3, 3), MoxGridVertex(6, 3, 4), MoxGridVertex(6, 3, 5),
                                       MoxGridVertex(6, 3, 6)}));
  MoxRef<MoxCldMeshComponentSelectionOper> select(new MoxCldMeshComponentSelectionOper(mesh.Get()));
  ASSERT_TRUE(select->Run(wall.Get(), MoxMathPoint(1.2, 2.1, 0)));
  MoxRawCollint triangles, vertices;
  select->GetSelectedTriangles(triangles);
  select->GetSelectedVertices(vertices);
  // Three of the six columns, six squares each, two triangles per square: 3 * 6 * 2 = 36.
  EXPECT_EQ(triangles.Size(), 36) << "the half left of x = 3";
  // The columns x = 0, 1 and 2 with seven vertices each. The seven vertices of the wall itself are
  // not counted as selected.
  EXPECT_EQ(vertices.Size(), 3 * 7);
  // The two vertices lie at opposite ends of the grid and share no edge, so the path cannot be
  // followed along the mesh and the run has to fail.
  MoxRef<MoxCldMeshCurve> jump(MoxPiecesVertexPath(mesh.Get(), {MoxGridVertex(6, 0, 0), MoxGridVertex(6, 5, 5)}));
  EXPECT_FALSE(select->Run(jump.Get(), MoxMathPoint(5.2, 2.1, 0)));
  MoxRawCollint still;
  select->GetSelectedTriangles(still);
  // With four iterators the lengths are compared too, so a shortened or emptied list would not
  // pass.
  EXPECT_TRUE(std::equal(still.begin(), still.end(), triangles.begin(), triangles.end()));
}

// Without a mesh the run succeeds with an empty selection; the seed point is not looked up, unlike
// in the death test below.
TEST(MoxCldMeshComponentSelectionOper, WithoutAMeshSelectsNothing) {
  MoxRef<MoxCldMeshComponentSelectionOper> select(new MoxCldMeshComponentSelectionOper(nullptr));
  MoxListPtrMoxCldMeshCurve none;
  EXPECT_TRUE(select->Run(none, MoxMathPoint(0, 0, 0)));
  MoxRawCollint triangles;
  select->GetSelectedTriangles(triangles);
  EXPECT_EQ(triangles.Size(), 0);
}

TEST(MoxCldMeshComponentSelectionOperDeathTest, PointOnNoTriangle) {
  MoxMeshPtr mesh(MoxMakeSingleTriangle());
  // Takes away the one triangle there is, so the seed point has nothing to land on and the run
  // stops at its assertion.
  mesh->RemoveTriangle(1);
  MoxRef<MoxCldMeshComponentSelectionOper> select(new MoxCldMeshComponentSelectionOper(mesh.Get()));
  MoxListPtrMoxCldMeshCurve none;
  EXPECT_DEATH(select->Run(none, MoxMathPoint(0.2, 0.2, 0)), "AssertionFailed:_polygon->IsTriangleValid\\(iSeedTri\\)");
}
