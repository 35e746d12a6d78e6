// The curve-bounded seed fill on small grids: crossing counts, the seed
// search, validation, the fatal preconditions, and the three faults of the
// first design (seeds on curve vertices, a run after a failed run, a curve
// that leaves a vertex and comes back to it).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveSeedFillOper.h"
#include "MoxCldPolyEdgeList.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldTopologyUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMeshFixtures.h"
#include "MoxRef.h"
#include "MoxTestAllocationFailure.h"
#include "MoxTestLists.h"
#include "MoxTestMeshPoints.h"
#include "MoxTestPlanarSection.h"

namespace {
// The protected steps, for the tests.
class Probe : public MoxCldMeshCurveSeedFillOper {
 public:
  using MoxCldMeshCurveSeedFillOper::CurveBacksUp;
  using MoxCldMeshCurveSeedFillOper::FilterEdgePoints;
  using MoxCldMeshCurveSeedFillOper::FilterFacePoints;
  using MoxCldMeshCurveSeedFillOper::Flood;
  using MoxCldMeshCurveSeedFillOper::NumEdgeCrossings;
  using MoxCldMeshCurveSeedFillOper::Reorder;
  using MoxCldMeshCurveSeedFillOper::SameSet;
  using MoxCldMeshCurveSeedFillOper::SetupEdgeData;
  // The count of edge (a, b) in the edge-crossing list of grouped curve k.
  int Count(int iCurve, int iVertexA, int iVertexB) const {
    return NumEdgeCrossings(static_cast<const MoxCldPolyEdgeList*>(_EdgeCrossingLists[iCurve]), iVertexA, iVertexB);
  }
  const MoxRawCollint& Selected() const { return _SelectedVertices; }
};

// The 4 x 4 grid; vertex (i, j) is V(i, j). Square (i, j) has the diagonal
// (i, j)-(i+1, j+1), so an inner vertex has the six neighbours E, NE, N, W,
// SW, S, counter-clockwise.
constexpr int kN = 4;
int V(int i, int j) { return MoxGridVertex(kN, i, j); }

// The midpoints of the spokes of iCenter towards iRing, in order, closed.
std::vector<MoxCldMeshPoint> AroundVertex(MoxCldPolygon* iMesh, int iCenter, const std::vector<int>& iRing) {
  std::vector<MoxCldMeshPoint> points;
  for (int w : iRing) points.push_back(MoxTestEdgePoint(iMesh, iCenter, w));
  points.push_back(points.front());
  return points;
}

// The six neighbours of inner vertex (i, j), counter-clockwise from E.
std::vector<int> Ring(int i, int j) {
  return {V(i + 1, j), V(i + 1, j + 1), V(i, j + 1), V(i - 1, j), V(i - 1, j - 1), V(i, j - 1)};
}

// Every vertex of the grid but those given.
std::set<int> AllBut(const std::set<int>& iLeftOut) {
  std::set<int> vertices;
  for (int v = 1; v <= (kN + 1) * (kN + 1); ++v)
    if (!iLeftOut.count(v)) vertices.insert(v);
  return vertices;
}

std::set<int> AsSet(const MoxRawCollint& iList) { return std::set<int>(iList.begin(), iList.end()); }

struct Fill {
  MoxMeshPtr mesh{MoxMakeGrid(kN, kN)};
  MoxRef<Probe> oper{new Probe};
  MoxListPtrMoxCldMeshCurve curves;
  std::vector<MoxRef<MoxCldMeshCurve>> held;
  MoxCldPolygon* Mesh() const { return mesh.Get(); }
  void Add(const std::vector<MoxCldMeshPoint>& iPoints) {
    held.emplace_back(MoxTestCurveOf(Mesh(), iPoints));
    curves.Append(held.back().Get());
  }
};

TEST(MoxCldMeshCurveSeedFillOper, ALoopAroundAVertexSelectsItAloneAndTheOutsideWithoutIt) {
  Fill fill;
  fill.Add(AroundVertex(fill.Mesh(), V(2, 2), Ring(2, 2)));
  MoxRawCollint inside, outside;
  ASSERT_TRUE(fill.oper->Run(fill.curves, V(2, 2), inside));
  EXPECT_EQ(MoxValues(inside), std::vector<int>{V(2, 2)});
  EXPECT_EQ(AsSet(fill.oper->GetRejectedVertices()),
            AsSet(MoxList({V(3, 2), V(3, 3), V(2, 3), V(1, 2), V(1, 1), V(2, 1)})));
  ASSERT_TRUE(fill.oper->Run(fill.curves, V(0, 0), outside));
  EXPECT_EQ(AsSet(outside), AllBut({V(2, 2)}));
  EXPECT_EQ(outside.Size(), static_cast<int>(AsSet(outside).size())) << "each vertex once";
  EXPECT_EQ(outside[1], V(0, 0)) << "the seed first";
}

TEST(MoxCldMeshCurveSeedFillOper, ATouchAndReturnPointCountsTwoAndTheFloodPassesItsEdge) {
  Fill fill;
  MoxCldPolygon* mesh = fill.Mesh();
  std::vector<MoxCldMeshPoint> loop = AroundVertex(mesh, V(2, 2), Ring(2, 2));
  // In triangle (c, E, NE) the loop touches edge E-NE and turns back.
  loop.insert(loop.begin() + 1, MoxTestEdgePoint(mesh, V(3, 2), V(3, 3), 0.5));
  fill.Add(loop);
  MoxRawCollint outside;
  ASSERT_TRUE(fill.oper->Run(fill.curves, V(3, 2), outside));
  EXPECT_EQ(fill.oper->Count(1, V(3, 2), V(3, 3)), 2);
  EXPECT_EQ(fill.oper->Count(1, V(2, 2), V(3, 2)), 1);
  EXPECT_TRUE(fill.oper->SameSet(V(3, 3), V(3, 2)));
  EXPECT_FALSE(fill.oper->SameSet(V(2, 2), V(3, 3)));
  EXPECT_EQ(AsSet(outside), AllBut({V(2, 2)}));
}

// One loop around c = (2, 1) and d = (1, 2), which share no edge: it runs
// around c, crosses the diagonal a-b = (1, 1)-(2, 2) near b into the other
// triangle of that diagonal, around d, and back across the diagonal near a.
std::vector<MoxCldMeshPoint> AroundTwoVertices(MoxCldPolygon* iMesh) {
  const int c = V(2, 1), d = V(1, 2), a = V(1, 1), b = V(2, 2);
  return {MoxTestEdgePoint(iMesh, c, V(3, 1)), MoxTestEdgePoint(iMesh, c, V(3, 2)),
          MoxTestEdgePoint(iMesh, c, b),       MoxTestEdgePoint(iMesh, a, b, 0.75),
          MoxTestEdgePoint(iMesh, d, b),       MoxTestEdgePoint(iMesh, d, V(2, 3)),
          MoxTestEdgePoint(iMesh, d, V(1, 3)), MoxTestEdgePoint(iMesh, d, V(0, 2)),
          MoxTestEdgePoint(iMesh, d, V(0, 1)), MoxTestEdgePoint(iMesh, d, a),
          MoxTestEdgePoint(iMesh, a, b, 0.25), MoxTestEdgePoint(iMesh, c, a),
          MoxTestEdgePoint(iMesh, c, V(1, 0)), MoxTestEdgePoint(iMesh, c, V(2, 0)),
          MoxTestEdgePoint(iMesh, c, V(3, 1))};
}

TEST(MoxCldMeshCurveSeedFillOper, ACurveCrossingAnEdgeTwiceLetsTheFloodPassIt) {
  Fill fill;
  fill.Add(AroundTwoVertices(fill.Mesh()));
  ASSERT_TRUE(fill.curves[1]->IsRegular());
  MoxRawCollint outside, inside;
  // The seed's first flood meets b across the doubly crossed diagonal.
  ASSERT_TRUE(fill.oper->Run(fill.curves, V(1, 1), outside));
  EXPECT_EQ(fill.oper->Count(1, V(1, 1), V(2, 2)), 2);
  EXPECT_EQ(AsSet(outside), AllBut({V(2, 1), V(1, 2)}));
  ASSERT_TRUE(fill.oper->Run(fill.curves, V(2, 1), inside));
  EXPECT_EQ(MoxValues(inside), std::vector<int>{V(2, 1)});
}

TEST(MoxCldMeshCurveSeedFillOper, AVertexRejectedOnceIsNeverSelected) {
  Fill fill;
  // One point on edge (1,1)-(2,1): an open curve that blocks that edge only,
  // so (2, 1) is reachable around it, but the seed rejects it first.
  fill.Add({MoxTestEdgePoint(fill.Mesh(), V(1, 1), V(2, 1))});
  MoxRawCollint selected;
  ASSERT_TRUE(fill.oper->Run(fill.curves, V(1, 1), selected));
  EXPECT_EQ(MoxValues(fill.oper->GetRejectedVertices()), std::vector<int>{V(2, 1)});
  EXPECT_EQ(AsSet(selected), AllBut({V(2, 1)}));
}

TEST(MoxCldMeshCurveSeedFillOper, ASeedListWithZeroOrADeletedVertexAnswersFalseWithNothingSelected) {
  Fill fill;
  fill.Add(AroundVertex(fill.Mesh(), V(2, 2), Ring(2, 2)));
  MoxRawCollint selected;
  EXPECT_FALSE(fill.oper->Run(fill.curves, MoxList({V(0, 0), 0}), selected));
  // The two triangles of the corner square (3, 3) go, and (4, 4) with them.
  ASSERT_TRUE(fill.mesh->RemoveTriangle(31) && fill.mesh->RemoveTriangle(32));
  ASSERT_FALSE(fill.mesh->IsAVertex(V(4, 4)));
  EXPECT_FALSE(fill.oper->Run(fill.curves, MoxList({V(0, 0), V(4, 4)}), selected));
  EXPECT_EQ(selected.Size(), 0);
  EXPECT_EQ(fill.oper->Selected().Size(), 0);
}

TEST(MoxCldMeshCurveSeedFillOper, InvalidCurvesAnswerFalse) {
  MoxMeshPtr other(MoxMakeGrid(kN, kN));
  Fill fill;
  MoxCldPolygon* mesh = fill.Mesh();
  MoxRawCollint selected;
  EXPECT_FALSE(fill.oper->Run(fill.curves, V(0, 0), selected)) << "no curve";
  fill.curves.Append(nullptr);
  EXPECT_FALSE(fill.oper->Run(fill.curves, V(0, 0), selected)) << "a null first curve";
  fill.curves.RemoveAll();
  MoxRef<MoxCldMeshCurve> meshless(new MoxCldMeshCurve());
  fill.curves.Append(meshless.Get());
  EXPECT_FALSE(fill.oper->Run(fill.curves, V(0, 0), selected)) << "a first curve without mesh";
  fill.curves.RemoveAll();
  fill.Add({MoxTestEdgePoint(mesh, V(0, 0), V(1, 0)), MoxTestEdgePoint(mesh, V(3, 3), V(4, 3))});
  EXPECT_FALSE(fill.oper->Run(fill.curves, V(0, 0), selected)) << "an irregular curve";
  fill.curves.RemoveAll();
  fill.Add(AroundVertex(mesh, V(2, 2), Ring(2, 2)));
  MoxRef<MoxCldMeshCurve> elsewhere(MoxTestCurveOf(other.Get(), AroundVertex(other.Get(), V(2, 2), Ring(2, 2))));
  fill.curves.Append(elsewhere.Get());
  EXPECT_FALSE(fill.oper->Run(fill.curves, V(0, 0), selected)) << "a curve on another mesh";
  EXPECT_EQ(selected.Size(), 0);
}

TEST(MoxCldMeshCurveSeedFillOper, SidesSeedOppositeCornersOfTheFirstCrossedTriangle) {
  MoxMeshPtr triangle(MoxMakeSingleTriangle());
  MoxCldPolygon* mesh = triangle.Get();
  // Enters through edge (c0, c1) and leaves through (c1, c2).
  MoxRef<MoxCldMeshCurve> curve(MoxTestCurveOf(mesh, {MoxTestEdgePoint(mesh, 1, 2), MoxTestEdgePoint(mesh, 2, 3)}));
  MoxListPtrMoxCldMeshCurve curves;
  curves.Append(curve.Get());
  MoxRef<Probe> oper(new Probe);
  MoxRawCollint left, right;
  ASSERT_TRUE(oper->Run(curves, left, TRUE));
  EXPECT_EQ(MoxValues(oper->GetSeeds()), std::vector<int>{1});
  EXPECT_EQ(MoxValues(left), (std::vector<int>{1, 3}));
  ASSERT_TRUE(oper->Run(curves, right, FALSE));
  EXPECT_EQ(MoxValues(oper->GetSeeds()), std::vector<int>{2});
  EXPECT_EQ(MoxValues(right), std::vector<int>{2});
  MoxCldMeshPoint first;
  curve->GetStartPoint(first);
  EXPECT_TRUE(first == MoxTestEdgePoint(mesh, 1, 2)) << "the caller's curve is not reversed";
}

TEST(MoxCldMeshCurveSeedFillOper, ACounterClockwiseLoopHasItsInsideOnTheLeft) {
  Fill fill;
  fill.Add(AroundTwoVertices(fill.Mesh()));
  MoxRawCollint left, right;
  ASSERT_TRUE(fill.oper->Run(fill.curves, left, TRUE));
  ASSERT_TRUE(fill.oper->Run(fill.curves, right, FALSE));
  EXPECT_EQ(MoxValues(left), std::vector<int>{V(2, 1)});
  EXPECT_EQ(AsSet(right), AllBut({V(2, 1), V(1, 2)}));
}

// ---- The three mends ----

// A closed vertex path around d = (1, 2) that starts with a detour over
// triangle (a, p, b) = ((1,1), (2,1), (2,2)): on its first two segments the
// corner to the left is a curve vertex, and a seed there would flood both
// sides of the loop.
std::vector<MoxCldMeshPoint> VertexLoopWithDetour(MoxCldPolygon* iMesh) {
  std::vector<MoxCldMeshPoint> points;
  for (int v : {V(1, 1), V(2, 1), V(2, 2), V(2, 3), V(1, 3), V(0, 2), V(0, 1), V(1, 1)})
    points.push_back(MoxTestVertexPoint(iMesh, v));
  return points;
}

TEST(MoxCldMeshCurveSeedFillOper, ASeedCandidateOnACurveVertexIsSkipped) {
  Fill fill;
  fill.Add(VertexLoopWithDetour(fill.Mesh()));
  MoxRawCollint left;
  ASSERT_TRUE(fill.oper->Run(fill.curves, left, TRUE));
  EXPECT_EQ(MoxValues(fill.oper->GetSeeds()), std::vector<int>{V(1, 2)});
  std::set<int> expected{V(1, 2)};
  for (int w : Ring(1, 2)) expected.insert(w);
  EXPECT_EQ(AsSet(left), expected) << "the inside and the curve vertices around it";
}

TEST(MoxCldMeshCurveSeedFillOper, ARunAfterARunThatRanOutOfMemoryWorks) {
  Fill fill;
  fill.Add(AroundVertex(fill.Mesh(), V(2, 2), Ring(2, 2)));
  // Keeps the mesh optimized, so that only the queue entries allocate
  // through the hook.
  MoxRef<MoxCldTopologyUtil> topology(new MoxCldTopologyUtil(fill.Mesh()));
  MoxRawCollint expected;
  ASSERT_TRUE(fill.oper->Run(fill.curves, V(0, 0), expected));
  int failures = 0;
  for (long allowed = 0; allowed < 100; ++allowed) {
    MoxRawCollint selected = MoxList({-1});
    MoxBoolean done = FALSE;
    {
      const MoxTestAllocationFailure outOfMemory(allowed);
      done = fill.oper->Run(fill.curves, V(0, 0), selected);
    }
    if (done) {
      EXPECT_EQ(MoxValues(selected), MoxValues(expected));
      break;
    }
    ++failures;
    EXPECT_EQ(MoxValues(selected), std::vector<int>{-1}) << "the output untouched";
    MoxRawCollint again;
    ASSERT_TRUE(fill.oper->Run(fill.curves, V(0, 0), again));
    EXPECT_EQ(MoxValues(again), MoxValues(expected));
    // A failed run followed by the destructor.
    MoxRef<Probe> dropped(new Probe);
    const MoxTestAllocationFailure outOfMemory(allowed);
    EXPECT_FALSE(dropped->Run(fill.curves, V(0, 0), again));
  }
  EXPECT_GT(failures, 5) << "every queue entry up to the last was made to fail";
}

TEST(MoxCldMeshCurveSeedFillOper, ACurveThatLeavesAVertexAndComesBackIsFilteredWithoutStopping) {
  Fill fill;
  MoxCldPolygon* mesh = fill.Mesh();
  // (1, 1), a face point of a triangle at (1, 1), (1, 1) again.
  std::vector<MoxCldMeshPoint> points = VertexLoopWithDetour(mesh);
  points.insert(points.begin() + 1, {MoxTestFacePoint(mesh, 2 * (1 + 1 * kN) + 1), MoxTestVertexPoint(mesh, V(1, 1))});
  fill.Add(points);
  ASSERT_TRUE(fill.curves[1]->IsRegular());
  MoxRawCollint left;
  ASSERT_TRUE(fill.oper->Run(fill.curves, left, TRUE));
  EXPECT_EQ(MoxValues(fill.oper->GetSeeds()), std::vector<int>{V(1, 2)});
  EXPECT_EQ(left.Size(), 7);

  MoxCldMeshCurve filtered(*fill.curves[1]);
  ASSERT_TRUE(fill.oper->FilterFacePoints(&filtered));
  ASSERT_TRUE(fill.oper->FilterEdgePoints(&filtered));
  MoxRef<MoxCldMeshCurve> expected(MoxTestCurveOf(mesh, VertexLoopWithDetour(mesh)));
  EXPECT_TRUE(filtered == *expected) << "the vertex kept once";
}

// ---- Filtering ----

TEST(MoxCldMeshCurveSeedFillOper, AClosedLoopIsRotatedToStartOnItsFirstEdgePoint) {
  Fill fill;
  MoxCldPolygon* mesh = fill.Mesh();
  const MoxCldMeshPoint v = MoxTestVertexPoint(mesh, V(1, 1)), e1 = MoxTestEdgePoint(mesh, V(1, 1), V(2, 1)),
                        e2 = MoxTestEdgePoint(mesh, V(2, 1), V(2, 2));
  MoxRef<MoxCldMeshCurve> loop(MoxTestCurveOf(mesh, {v, e1, e2, v}));
  ASSERT_TRUE(fill.oper->Reorder(loop.Get()));
  MoxRef<MoxCldMeshCurve> expected(MoxTestCurveOf(mesh, {e1, e2, v, e1}));
  EXPECT_TRUE(*loop == *expected);
  EXPECT_FALSE(fill.oper->Reorder(nullptr));
}

TEST(MoxCldMeshCurveSeedFillOper, EdgePointsOnOneEdgeAreMergedAndAnOpenResultOnOneEdgeIsClosed) {
  Fill fill;
  MoxCldPolygon* mesh = fill.Mesh();
  const int a = V(1, 1), b = V(2, 1), c = V(2, 2);
  // a-b twice at different points, then b-c, then a-b again where it began.
  MoxRef<MoxCldMeshCurve> curve(
      MoxTestCurveOf(mesh, {MoxTestEdgePoint(mesh, a, b, 0.3), MoxTestEdgePoint(mesh, b, a, 0.4),
                            MoxTestEdgePoint(mesh, b, c), MoxTestEdgePoint(mesh, a, b, 0.6)}));
  ASSERT_TRUE(fill.oper->FilterEdgePoints(curve.Get()));
  MoxRef<MoxCldMeshCurve> expected(
      MoxTestCurveOf(mesh, {MoxTestEdgePoint(mesh, a, b, 0.3), MoxTestEdgePoint(mesh, b, c),
                            MoxTestEdgePoint(mesh, a, b, 0.3)}));
  EXPECT_TRUE(*curve == *expected);
  EXPECT_TRUE(curve->IsClosedLoop());
}

// ---- Fatal preconditions ----

TEST(MoxCldMeshCurveSeedFillOperDeathTest, PreconditionsStopTheProcess) {
  MoxMeshPtr mesh(MoxMakeSingleTriangle());
  MoxRef<Probe> oper(new Probe);
  const MoxCldMeshPoint p = MoxTestEdgePoint(mesh.Get(), 1, 2), q = MoxTestEdgePoint(mesh.Get(), 2, 3);
  EXPECT_DEATH(oper->CurveBacksUp(p, q), "AssertionFailed:_Topo");
  EXPECT_DEATH(oper->Flood(1), "AssertionFailed:_Topo");
  EXPECT_DEATH(oper->SetupEdgeData(nullptr, 1, 2, 1), "AssertionFailed:edgeList");
  MoxRef<MoxCldMeshCurve> curve(MoxTestCurveOf(mesh.Get(), {p, q}));
  MoxListPtrMoxCldMeshCurve curves;
  curves.Append(curve.Get());
  MoxRawCollint selected;
  ASSERT_TRUE(oper->Run(curves, 1, selected));
  EXPECT_DEATH(oper->Flood(0), "AssertionFailed:iSeedVertex");
}
}  // namespace
