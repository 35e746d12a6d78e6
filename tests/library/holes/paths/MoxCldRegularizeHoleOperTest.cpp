// Boundary paths along one hole, on small hand-made meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../extraction/MoxHoleTestMeshes.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldRegularizeHoleOper.h"
#include "MoxMeshFixtures.h"
#include "MoxTestCurves.h"
#include "MoxRef.h"

namespace {

using Oper = MoxRef<MoxCldRegularizeHoleOper>;

// The position is read from the mesh, so the point matches its vertex. The mesh must not be null
// and must contain iVertex.
MoxCldMeshPoint VertexPoint(MoxCldPolygon* iMesh, int iVertex) {
  MoxCldMeshPoint point;
  point.SetVertex(iVertex);
  MoxMathPoint position;
  iMesh->GetPoint(iVertex, position);
  point.SetPosition(position);
  return point;
}

// The point half way along edge (a, b).
MoxCldMeshPoint EdgePoint(MoxCldPolygon* iMesh, int iA, int iB) {
  MoxCldMeshPoint point;
  // The order of a and b has no effect on the midpoint, but it is kept in the point, and the
  // one-point Run test below expects the loop to leave through a.
  point.SetEdge(iA, iB);
  MoxMathPoint a, b;
  iMesh->GetPoint(iA, a);
  iMesh->GetPoint(iB, b);
  point.SetPosition(MoxMathPoint((a.GetX() + b.GetX()) / 2, (a.GetY() + b.GetY()) / 2, (a.GetZ() + b.GetZ()) / 2));
  return point;
}

// Vertex numbers of the curve's points; 0 stands for an edge point.
std::vector<int> Numbers(const MoxCldMeshCurve& iCurve) {
  std::vector<int> numbers;
  for (int i = 1; i <= iCurve.GetNumPoints(); ++i) {
    MoxCldMeshPoint point;
    iCurve.GetMeshPoint(i, point);
    int vertex = 0;
    // Vertex numbers start at 1, so 0 cannot be mistaken for a vertex.
    numbers.push_back(point.GetVertex(vertex) ? vertex : 0);
  }
  return numbers;
}

// TRUE when iLoop (n distinct vertices, in order round the loop) is iCycle
// read from some position, either way round.
bool SameCycle(std::vector<int> iLoop, const std::vector<int>& iCycle) {
  // Two empty lists do not count as a match, so a path that was never built cannot pass as the
  // hole.
  if (iLoop.size() != iCycle.size() || iLoop.empty()) return false;
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t shift = 0; shift < iLoop.size(); ++shift) {
      // Rotates before comparing, so the order as given is tried last, after a full turn. That
      // full turn also leaves the list as it was, ready to be reversed for the second pass.
      std::rotate(iLoop.begin(), iLoop.begin() + 1, iLoop.end());
      if (iLoop == iCycle) return true;
    }
    std::reverse(iLoop.begin(), iLoop.end());
  }
  return false;
}

// The inner hole of MoxMakeStripWithHole, in walking order.
int G(int i, int j) { return MoxGridVertex(3, i, j); }
// With four vertices to a row these are 7, 6, 10, 11. Each vertex is listed once, without the
// closing repeat, as SameCycle needs.
const std::vector<int> kInnerHole = {G(2, 1), G(1, 1), G(1, 2), G(2, 2)};

// Gives each test a fresh strip mesh, an operator on it and two empty curves for the paths. The
// mesh has an outer hole of 12 vertices and an inner one of 4.
class MoxCldRegularizeHoleOperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mesh.Reset(MoxMakeStripWithHole());
    oper.Reset(new MoxCldRegularizeHoleOper(mesh.Get()));
    path0 = new MoxCldMeshCurve(mesh.Get());
    path1 = new MoxCldMeshCurve(mesh.Get());
  }
  // The curves are plain pointers holding the reference from new, so they are released by hand.
  // The mesh and the operator release themselves.
  void TearDown() override {
    path0->Release();
    path1->Release();
  }
  MoxCldMeshPoint V(int iVertex) const { return VertexPoint(mesh.Get(), iVertex); }
  MoxCldMeshPoint E(int iA, int iB) const { return EdgePoint(mesh.Get(), iA, iB); }

  MoxMeshPtr mesh;
  // Declared after mesh, so it is destroyed first, while the fixture still holds the mesh.
  Oper oper;
  MoxCldMeshCurve* path0 = nullptr;
  MoxCldMeshCurve* path1 = nullptr;
};

TEST_F(MoxCldRegularizeHoleOperTest, TwoVerticesGiveTwoPathsRoundTheHole) {
  const int n = 4;
  for (int from = 0; from < n; ++from)
    for (int k = 1; k < n; ++k) {
      // The modulo wraps past the end of the list: from = 3 and k = 2 give index 1. As k stays
      // between 1 and 3, start and end always differ.
      const int start = kInnerHole[from], end = kInnerHole[(from + k) % n];
      ASSERT_TRUE(oper->Run(V(start), V(end), path0, path1)) << start << " to " << end;
      std::vector<int> sizes = {path0->GetNumPoints(), path1->GetNumPoints()};
      std::sort(sizes.begin(), sizes.end());
      // k = 1 or 3 gives paths of 2 and 4 points, k = 2 gives 3 and 3. Which path takes which way
      // round is left open, hence the sort.
      EXPECT_EQ(sizes, (std::vector<int>{std::min(k, n - k) + 1, std::max(k, n - k) + 1}));
      EXPECT_TRUE(path0->IsRegular() && path1->IsRegular());
      const std::vector<int> a = Numbers(*path0), b = Numbers(*path1);
      EXPECT_EQ(a.front(), start);
      EXPECT_EQ(b.front(), start);
      EXPECT_EQ(a.back(), end);
      EXPECT_EQ(b.back(), end);
      std::vector<int> loop(a.begin(), a.end() - 1);
      // Path 0 has given up its end, and path 1 is read backwards without its start, so each hole
      // vertex appears once. From 6 to 11, paths 6, 10, 11 and 6, 7, 11 join to 6, 10, 11, 7.
      loop.insert(loop.end(), b.rbegin(), b.rend() - 1);
      EXPECT_TRUE(SameCycle(loop, kInnerHole)) << start << " to " << end;
    }
}

TEST_F(MoxCldRegularizeHoleOperTest, PathPointsCarryTheMeshPositions) {
  // Opposite corners of the hole, so both paths also pass through a vertex that the caller did not
  // supply.
  ASSERT_TRUE(oper->Run(V(G(1, 1)), V(G(2, 2)), path0, path1));
  for (MoxCldMeshCurve* path : {path0, path1}) MoxExpectPointsOnTheirVertices(path, mesh.Get());
}

TEST_F(MoxCldRegularizeHoleOperTest, EdgePointEndsBelongToBothPaths) {
  struct Case {
    MoxCldMeshPoint start, end;
    bool edgeStart;
  };
  const Case cases[] = {
      {V(G(1, 1)), E(G(2, 2), G(2, 1)), false},
      {E(G(1, 1), G(1, 2)), V(G(2, 2)), true},
      {E(G(1, 1), G(1, 2)), E(G(2, 2), G(2, 1)), true},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(oper->Run(c.start, c.end, path0, path1));
    const bool edgeEnd = c.end.GetType() == MoxCldMeshPoint::eEdgePoint;
    // Every hole vertex once, a vertex start or end twice (it is on both
    // paths), and an edge point once per path: a vertex and an edge point
    // give the hole's vertices + 3.
    const int expected = 4 + (c.edgeStart ? 2 : 1) + (edgeEnd ? 2 : 1);
    // The cases give 7, 7 and 8. In the first, one path is (1, 1), (1, 2), (2, 2), edge point and
    // the other (1, 1), (2, 1), edge point: 4 + 3 = 7.
    EXPECT_EQ(path0->GetNumPoints() + path1->GetNumPoints(), expected);
    for (MoxCldMeshCurve* path : {path0, path1}) {
      MoxCldMeshPoint first, last;
      path->GetStartPoint(first);
      path->GetEndPoint(last);
      // Both paths run from start to end. The second is not the rest of the loop read onwards from
      // the end.
      EXPECT_TRUE(first == c.start);
      EXPECT_TRUE(last == c.end);
      EXPECT_TRUE(path->IsRegular());
    }
  }
}

// Equal ends do not mean a full turn here; the whole loop comes from the Run that takes a single
// point.
TEST_F(MoxCldRegularizeHoleOperTest, StartEqualToEndGivesOnePointEach) {
  ASSERT_TRUE(oper->Run(V(G(1, 1)), V(G(1, 1)), path0, path1));
  EXPECT_EQ(Numbers(*path0), (std::vector<int>{G(1, 1)}));
  EXPECT_EQ(Numbers(*path1), (std::vector<int>{G(1, 1)}));
}

TEST_F(MoxCldRegularizeHoleOperTest, FailuresLeaveTheCallersCurvesAlone) {
  // Curves a run would never build: not regular, so the failures must not
  // check them.
  path0->AppendPoint(V(G(0, 0)));
  path0->AppendPoint(V(G(3, 3)));
  path1->AppendPoint(V(G(3, 0)));
  path1->AppendPoint(V(G(0, 3)));
  // Taken before the runs, so that any cleared, added or changed point shows up in the
  // comparisons.
  const MoxCldMeshCurve copy0(*path0), copy1(*path1);
  MoxCldMeshPoint face;
  // A point inside a triangle names neither a vertex nor an edge, so it lies on no hole, whether
  // given as start or as end.
  face.SetTriangle(1);
  const MoxCldMeshPoint cases[][2] = {
      {V(G(1, 1)), V(G(0, 0))},  // inner and outer hole
      {V(G(0, 2)), E(G(1, 2), G(1, 1))},
      {face, V(G(1, 1))},
      {V(G(1, 1)), face},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(oper->Run(c[0], c[1], path0, path1));
    // SameHole must agree with Run: both say FALSE for points on different holes and for a point
    // on none.
    EXPECT_FALSE(oper->SameHole(c[0], c[1]));
    EXPECT_TRUE(*path0 == copy0);
    EXPECT_TRUE(*path1 == copy1);
  }
  // The positive cases: opposite corners of the outer boundary, then a vertex and an edge point of
  // the inner hole.
  EXPECT_TRUE(oper->SameHole(V(G(0, 0)), V(G(3, 3))));
  EXPECT_TRUE(oper->SameHole(V(G(1, 1)), E(G(2, 2), G(2, 1))));
}

TEST(MoxCldRegularizeHoleOper, InteriorPointsAreOnNoHole) {
  MoxMeshPtr mesh(MoxMakeFan(6));
  Oper oper(new MoxCldRegularizeHoleOper(mesh.Get()));
  MoxCldMeshCurve path0(mesh.Get()), path1(mesh.Get());
  // Vertex 1 is the centre of the fan with triangles all round it. Vertex 4 is on the ring and so
  // on the hole, which means each failure below comes from the other point.
  const MoxCldMeshPoint center = VertexPoint(mesh.Get(), 1), ring = VertexPoint(mesh.Get(), 4);
  EXPECT_FALSE(oper->Run(center, ring, &path0, &path1));
  EXPECT_FALSE(oper->Run(ring, center, &path0, &path1));
  // Edge 1-3 is a spoke between two triangles. One of its ends is on the ring, but that does not
  // put the edge on the boundary.
  EXPECT_FALSE(oper->Run(EdgePoint(mesh.Get(), 1, 3), ring, &path0, &path1));
  EXPECT_FALSE(oper->Run(center, &path0));
  EXPECT_EQ(path0.GetNumPoints(), 0);
}

TEST_F(MoxCldRegularizeHoleOperTest, LoopThroughAPointIsAppended) {
  MoxCldMeshCurve loop(mesh.Get());
  loop.AppendPoint(V(G(0, 0)));  // kept: the loop is appended
  ASSERT_TRUE(oper->Run(V(G(1, 2)), &loop));
  std::vector<int> numbers = Numbers(loop);
  // The point already there, then the four hole vertices with the starting one repeated to close
  // the loop.
  ASSERT_EQ(numbers.size(), 1u + 5u);
  EXPECT_EQ(numbers[0], G(0, 0));
  EXPECT_EQ(numbers[1], G(1, 2));
  EXPECT_EQ(numbers[5], G(1, 2));
  // Drops the kept point and the closing repeat, since SameCycle expects each vertex once.
  EXPECT_TRUE(SameCycle(std::vector<int>(numbers.begin() + 1, numbers.end() - 1), kInnerHole));

  // Run with one point appends, so the curve must be emptied before its size can be checked again.
  loop.RemoveAllPoints();
  const MoxCldMeshPoint edge = E(G(2, 2), G(2, 1));
  ASSERT_TRUE(oper->Run(edge, &loop));
  // Four hole vertices between two copies of the edge point, which Numbers shows as 0: 0, 11, 10,
  // 6, 7, 0.
  ASSERT_EQ(loop.GetNumPoints(), 4 + 2);
  MoxCldMeshPoint first, last;
  loop.GetStartPoint(first);
  loop.GetEndPoint(last);
  EXPECT_TRUE(first == edge);
  EXPECT_TRUE(last == edge);
  numbers = Numbers(loop);
  EXPECT_EQ(numbers[1], G(2, 2));  // leaves a away from b
  EXPECT_EQ(numbers[4], G(2, 1));  // and comes back from b's side
  EXPECT_TRUE(SameCycle(std::vector<int>(numbers.begin() + 1, numbers.end() - 1), kInnerHole));
  EXPECT_TRUE(loop.IsRegular());

  // A missing curve is an ordinary failure for the one-point Run, while the two-path Run stops the
  // process.
  EXPECT_FALSE(oper->Run(edge, nullptr));
}

TEST(MoxCldRegularizeHoleOper, OptimizesTheMeshForItsLifeOnly) {
  MoxMeshPtr mesh(MoxMakeStripWithHole());
  // The mesh must start out not optimized, or the check after the Release would say nothing about
  // the operator undoing its own change.
  ASSERT_FALSE(mesh->IsOptimized());
  const unsigned long before = mesh->GetRefCount();
  MoxCldRegularizeHoleOper* oper = new MoxCldRegularizeHoleOper(mesh.Get());
  EXPECT_TRUE(mesh->IsOptimized());
  EXPECT_STREQ(oper->MetaObject()->GetParentName(), "MoxCldOper");
  EXPECT_TRUE(oper->IsAKindOf("MoxCldOper"));
  oper->Release();
  EXPECT_FALSE(mesh->IsOptimized());
  EXPECT_EQ(mesh->GetRefCount(), before);
}

// ---- Damaged boundaries: the walks stop with FALSE ----

TEST(MoxCldRegularizeHoleOper, WalkStopsWhereTheBoundaryDoesNotGoOn) {
  // After 4 -> 1 the boundary of the pillow mesh has no next vertex.
  MoxMeshPtr mesh = MoxMakeHoleTestMesh(MoxOneWayPillowCorners());
  Oper oper(new MoxCldRegularizeHoleOper(mesh.Get()));
  MoxCldMeshCurve path0(mesh.Get()), path1(mesh.Get()), loop(mesh.Get());
  // Vertices 4 and 2 are linked through 5, but the walk from 4 goes to 1 and stops there, so no
  // pair of paths can be made.
  EXPECT_FALSE(oper->Run(VertexPoint(mesh.Get(), 4), VertexPoint(mesh.Get(), 2), &path0, &path1));
  EXPECT_FALSE(oper->SameHole(VertexPoint(mesh.Get(), 4), VertexPoint(mesh.Get(), 2)));
  // From 2 the walk goes 5, 4, 1 and stops without coming back to 2.
  EXPECT_FALSE(oper->Run(VertexPoint(mesh.Get(), 2), &loop));
  EXPECT_FALSE(oper->Run(VertexPoint(mesh.Get(), 4), &loop));
  // One sum covers all three curves: a walk that breaks off must not leave the points it had
  // already passed.
  EXPECT_EQ(path0.GetNumPoints() + path1.GetNumPoints() + loop.GetNumPoints(), 0);
}

TEST(MoxCldRegularizeHoleOper, WalkStopsOnABoundaryThatCycles) {
  // From vertex 1 towards 2 the boundary runs 2, 3, 4, 2, 3, 4, ... and
  // meets neither 1 nor 7 again.
  MoxMeshPtr mesh = MoxMakeHoleTestMesh(MoxBoundaryRhoCorners());
  Oper oper(new MoxCldRegularizeHoleOper(mesh.Get()));
  MoxCldMeshCurve path0(mesh.Get()), path1(mesh.Get()), loop(mesh.Get());
  // The walk must notice that it is going round 2, 3, 4 without meeting its target. A search that
  // waited only for 7 or 1 would never end.
  EXPECT_FALSE(oper->Run(VertexPoint(mesh.Get(), 1), VertexPoint(mesh.Get(), 7), &path0, &path1));
  // Edge 1-7 is a free edge, so the point is on the boundary, and the failure comes from the walk
  // not returning to it.
  EXPECT_FALSE(oper->Run(EdgePoint(mesh.Get(), 1, 7), &loop));
  EXPECT_EQ(path0.GetNumPoints() + path1.GetNumPoints() + loop.GetNumPoints(), 0);
  // The cycle itself closes.
  EXPECT_TRUE(oper->Run(VertexPoint(mesh.Get(), 3), &loop));
  // The failed run left loop empty, so the appended points are all it holds: 3, 4, 2 and the
  // closing 3.
  EXPECT_EQ(Numbers(loop), (std::vector<int>{3, 4, 2, 3}));
}

// ---- Fatal preconditions ----

TEST(MoxCldRegularizeHoleOperDeathTest, MissingCurvesAndMeshStopTheProcess) {
  MoxMeshPtr mesh(MoxMakeStripWithHole());
  const MoxCldMeshPoint a = VertexPoint(mesh.Get(), G(1, 1)), b = VertexPoint(mesh.Get(), G(2, 2));
  Oper oper(new MoxCldRegularizeHoleOper(mesh.Get()));
  MoxCldMeshCurve curve(mesh.Get());
  // The death test runs the call in a child process, so curve and oper stay usable here. The
  // expected text names the missing curve, which shows which check stopped it.
  EXPECT_DEATH(oper->Run(a, b, nullptr, &curve), "AssertionFailed:meshCurve0\n");
  EXPECT_DEATH(oper->Run(a, b, &curve, nullptr), "AssertionFailed:meshCurve1\n");
  // An operator can be built without a mesh; it is the later calls that stop the process.
  Oper empty(new MoxCldRegularizeHoleOper(nullptr));
  EXPECT_DEATH(empty->Run(a, b, &curve, &curve), "AssertionFailed:_topologyUtil\n");
  // The one-point Run stops on a different member from the two-path Run and SameHole, so the
  // expected text differs.
  EXPECT_DEATH(empty->Run(a, &curve), "AssertionFailed:_geometryUtil\n");
  EXPECT_DEATH(empty->SameHole(a, b), "AssertionFailed:_topologyUtil\n");
}

}  // namespace
