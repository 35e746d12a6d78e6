// Carrying curves across recorded edits on a 4 x 4 unit grid (vertex (i, j)
// is 1 + i + 5 j; square (0, 0) holds triangles 1 = (1, 2, 7) and
// 2 = (1, 7, 6)), with the edits of the test support.
#include "MoxCldMeshCurveUpdateOper.h"

#include <gtest/gtest.h>

#include <random>

#include "MoxCldMeshCurve.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldTriangleMap.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMeshFixtures.h"
#include "MoxRef.h"
#include "MoxTestCurveChecks.h"
#include "MoxTestEdits.h"

namespace {
// The position is read from the mesh, so it agrees with the vertex the point names.
MoxCldMeshPoint Vertex(MoxCldPolygon* iMesh, int iVertex) {
  MoxMathPoint p;
  iMesh->GetPoint(iVertex, p);
  MoxCldMeshPoint point;
  point.SetVertex(iVertex);
  point.SetPosition(p);
  return point;
}
// The position is taken as given: the caller must choose x and y inside iTriangle, as nothing here
// compares the two. In square (0, 0), for example, y < x belongs to triangle 1 and y > x to
// triangle 2.
MoxCldMeshPoint Face(int iTriangle, double x, double y) {
  MoxCldMeshPoint point;
  point.SetTriangle(iTriangle);
  point.SetPosition(MoxMathPoint(x, y, 0.0));
  return point;
}
// Here too the position is the caller's duty: (x, y) has to lie on the segment from a to b.
MoxCldMeshPoint Edge(int a, int b, double x, double y) {
  MoxCldMeshPoint point;
  point.SetEdge(a, b);
  point.SetPosition(MoxMathPoint(x, y, 0.0));
  return point;
}

class MoxCldMeshCurveUpdateOperTest : public ::testing::Test {
 protected:
  // The returned pointer is borrowed. The curve belongs to the list of owned references and stays
  // valid until the fixture is destroyed, so tests do not release it.
  MoxCldMeshCurve* Curve(std::initializer_list<MoxCldMeshPoint> iPoints) {
    MoxCldMeshCurve* curve = new MoxCldMeshCurve(grid.get());
    for (const MoxCldMeshPoint& p : iPoints) curve->AppendPoint(p);
    owned.emplace_back(curve);
    return curve;
  }
  // Binds iCurves, lets iEdit change the mesh, runs the update.
  template <class Edit>
  MoxBoolean Update(std::initializer_list<MoxCldMeshCurve*> iCurves, Edit iEdit) {
    MoxListPtrMoxCldMeshCurve curves;
    for (MoxCldMeshCurve* c : iCurves) curves.Append(c);
    MoxRef<MoxCldMeshCurveUpdateOper> update(new MoxCldMeshCurveUpdateOper);
    // Binding must see the unedited mesh, so it precedes iEdit, which changes the mesh and records
    // each replacement in the map that Run then reads. A failed binding is reported here, but the
    // edit and the run still follow.
    EXPECT_TRUE(update->SetPolyMeshCurves(curves));
    MoxCldTriangleMap map;
    iEdit(map);
    return update->Run(&map);
  }
  // Each test gets a new grid of 25 vertices and 32 triangles. The square with lower left corner
  // (i, j) holds triangles 2 (i + 4 j) + 1, below its diagonal, and the next one, above it.
  MoxMeshPtr grid{MoxMakeGrid(4, 4)};
  // Declared after the grid and so destroyed before it: the curves go while their mesh is still
  // there.
  std::vector<MoxRef<MoxCldMeshCurve>> owned;
};

TEST_F(MoxCldMeshCurveUpdateOperTest, RefusesWhatItCannotBind) {
  MoxRef<MoxCldMeshCurveUpdateOper> update(new MoxCldMeshCurveUpdateOper);
  MoxCldTriangleMap map;
  // The map holds a real replacement, so the refusals of Run below cannot be put down to a map
  // with nothing in it.
  MoxTestSplitTriangle(grid.get(), 1, map);
  EXPECT_FALSE(update->SetPolyMeshCurve(nullptr));
  EXPECT_TRUE(update->SetPolyMeshCurves(MoxListPtrMoxCldMeshCurve()));
  EXPECT_FALSE(update->Run(&map)) << "an empty list leaves the operator unbound";

  // Both curves are good on their own; the list is refused because they lie on different meshes,
  // and the refusal leaves nothing bound to run on.
  MoxMeshPtr other(MoxMakeGrid(1, 1));
  MoxCldMeshCurve* here = Curve({Vertex(grid.get(), 1)});
  MoxRef<MoxCldMeshCurve> there(new MoxCldMeshCurve(other.get()));
  there->AppendPoint(Vertex(other.get(), 1));
  MoxListPtrMoxCldMeshCurve mixed;
  mixed.Append(here);
  mixed.Append(there.Get());
  EXPECT_FALSE(update->SetPolyMeshCurves(mixed));
  EXPECT_FALSE(update->Run(&map));

  MoxListPtrMoxCldMeshCurve nullFirst;
  // The null entry comes first, so the operator cannot simply take the mesh from the first entry
  // of the list.
  nullFirst.Append(nullptr);
  nullFirst.Append(here);
  EXPECT_FALSE(update->SetPolyMeshCurves(nullFirst));
  // Earlier refusals do not spoil the operator: it can be bound again, and then it is the null map
  // that makes Run fail.
  EXPECT_TRUE(update->SetPolyMeshCurve(here));
  EXPECT_FALSE(update->Run(nullptr));
}

TEST_F(MoxCldMeshCurveUpdateOperTest, AMapThatReplacedNothingKeepsCurvesAndBinding) {
  MoxCldMeshCurve* curve = Curve({Face(1, 0.6, 0.1), Face(1, 0.9, 0.7)});
  const MoxCldMeshCurve before(*curve);
  MoxRef<MoxCldMeshCurveUpdateOper> update(new MoxCldMeshCurveUpdateOper);
  ASSERT_TRUE(update->SetPolyMeshCurve(curve));
  MoxCldTriangleMap map;
  EXPECT_TRUE(update->Run(&map));
  ASSERT_TRUE(*curve == before);
  // Beyond the equality of the curves, the coordinates are compared exactly, without a tolerance:
  // a run with nothing to carry may not even round them.
  for (int i = 1; i <= 2; ++i) {
    MoxMathPoint p, q;
    curve->GetPoint(i, p);
    before.GetPoint(i, q);
    EXPECT_TRUE(p.GetX() == q.GetX() && p.GetY() == q.GetY() && p.GetZ() == q.GetZ());
  }
  // The same map now records a split of triangle 1, where both points lie. The operator has not
  // been bound again, so this run succeeds just because the empty one kept the binding.
  MoxTestSplitTriangle(grid.get(), 1, map);
  EXPECT_TRUE(update->Run(&map)) << "still bound: the real edit is carried";
  MoxExpectLiveMeshPoints(*curve, grid.get());
  EXPECT_FALSE(update->Run(&map)) << "unbound after an update";
}

TEST_F(MoxCldMeshCurveUpdateOperTest, FacePointsOfATriangleSplitInThree) {
  // Triangle 1 = (1, 2, 7) split around its centroid m = (2/3, 1/3).
  struct Case {
    double x, y;
    MeshPointType type;
    bool onNewVertex, onEdgeToCorner1;
  } cases[] = {
      {0.8, 0.15, MoxCldMeshPoint::eFacePoint, false, false},
      {2.0 / 3.0, 1.0 / 3.0, MoxCldMeshPoint::eVertexPoint, true, false},
      {1.0 / 3.0, 1.0 / 6.0, MoxCldMeshPoint::eEdgePoint, false, true},
  };
  // Each case needs its own mesh, because the split takes triangle 1 away.
  for (const Case& c : cases) {
    MoxMeshPtr mesh(MoxMakeGrid(4, 4));
    MoxRef<MoxCldMeshCurve> curve(new MoxCldMeshCurve(mesh.get()));
    curve->AppendPoint(Face(1, c.x, c.y));
    MoxRef<MoxCldMeshCurveUpdateOper> update(new MoxCldMeshCurveUpdateOper);
    ASSERT_TRUE(update->SetPolyMeshCurve(curve.Get()));
    MoxCldTriangleMap map;
    const int m = MoxTestSplitTriangle(mesh.get(), 1, map);
    ASSERT_TRUE(update->Run(&map));
    MoxCldMeshPoint p;
    curve->GetMeshPoint(1, p);
    EXPECT_EQ(p.GetType(), c.type) << c.x << " " << c.y;
    int a = 0, b = 0;
    if (c.onNewVertex) EXPECT_TRUE(p.GetVertex(a) && a == m);
    // The order in which an edge point reports its two vertices is left open, so both are
    // accepted.
    if (c.onEdgeToCorner1) EXPECT_TRUE(p.GetEdge(a, b) && ((a == 1 && b == m) || (a == m && b == 1)));
    if (p.GetType() == MoxCldMeshPoint::eFacePoint) {
      MoxRawCollint children;
      map.GetChildren(1, children);
      // The children are listed in the order they were recorded and counted from 1, so a result of
      // 1 means the first of the three.
      EXPECT_TRUE(p.GetTriangle(a) && children.Locate(a) == 1) << "the first replacement, (1, 2, m), holds it";
    }
    // The point may be moved slightly when it is placed on the new triangles, but by less than
    // 0.001.
    EXPECT_LT(p.GetPosition().DistanceTo(MoxMathPoint(c.x, c.y, 0)), 1e-3);
  }
}

TEST_F(MoxCldMeshCurveUpdateOperTest, EdgePointsOfABisectedEdge) {
  // Diagonal 1-7 of square (0, 0), from (0, 0) to (1, 1), bisected at m.
  struct Case {
    // The point is (at, at), a coordinate and not a fraction of the way from a to b. With the edge
    // written as 7, 1 the value 0.25 is thus still on the half next to vertex 1, and the
    // expectation does not change.
    int a, b;
    double at;
    int expect1, expect2;  // 0 for m; expect2 = -1: a vertex point
  } cases[] = {
      {1, 7, 0.25, 1, 0}, {1, 7, 0.5, 0, -1}, {1, 7, 0.75, 0, 7},
      {7, 1, 0.25, 1, 0}, {7, 1, 0.75, 0, 7},
  };
  for (const Case& c : cases) {
    MoxMeshPtr mesh(MoxMakeGrid(4, 4));
    MoxRef<MoxCldMeshCurve> curve(new MoxCldMeshCurve(mesh.get()));
    curve->AppendPoint(Edge(c.a, c.b, c.at, c.at));
    MoxRef<MoxCldMeshCurveUpdateOper> update(new MoxCldMeshCurveUpdateOper);
    ASSERT_TRUE(update->SetPolyMeshCurve(curve.Get()));
    MoxCldTriangleMap map;
    // The midpoint m is (0.5, 0.5), so 0.25 falls on 1-m, 0.75 on m-7, and 0.5 on m itself, where
    // the edge point has to turn into a vertex point.
    const int m = MoxTestBisectEdge(mesh.get(), 1, 7, map);
    ASSERT_TRUE(update->Run(&map));
    MoxCldMeshPoint p;
    curve->GetMeshPoint(1, p);
    // m is known only after the bisection, so the table writes 0 for it: the row 0, 7 gives e1 = m
    // and e2 = 7. For -1, e2 is set as well but not used, since the vertex branch is taken.
    const int e1 = c.expect1 ? c.expect1 : m, e2 = c.expect2 > 0 ? c.expect2 : m;
    int u = 0, w = 0;
    if (c.expect2 < 0) {
      EXPECT_TRUE(p.GetVertex(u) && u == m) << c.at;
    } else {
      EXPECT_TRUE(p.GetEdge(u, w) && ((u == e1 && w == e2) || (u == e2 && w == e1))) << c.a << " " << c.at;
    }
    MoxExpectLiveMeshPoints(*curve, mesh.get());
  }
}

TEST_F(MoxCldMeshCurveUpdateOperTest, ASegmentAcrossANewEdgeGainsItsCrossing) {
  // Bisecting edge 2-7 splits triangle 1 by the new edge 1-m, m = (1, 0.5),
  // the line y = x / 2, between the two face points.
  MoxCldMeshCurve* curve = Curve({Face(1, 0.6, 0.1), Face(1, 0.9, 0.7)});
  // The edit runs inside Update, so the number of the new vertex is brought out through this
  // captured variable.
  int m = 0;
  ASSERT_TRUE(Update({curve}, [&](MoxCldTriangleMap& map) { m = MoxTestBisectEdge(grid.get(), 2, 7, map); }));
  // The two points end up in different halves of triangle 1: 0.1 is below 0.6 / 2 and 0.7 is above
  // 0.9 / 2. Without a point on 1-m between them the segment would have no triangle in common.
  ASSERT_EQ(curve->GetNumPoints(), 3);
  MoxCldMeshPoint crossing;
  curve->GetMeshPoint(2, crossing);
  int u = 0, w = 0;
  ASSERT_TRUE(crossing.GetEdge(u, w));
  EXPECT_TRUE((u == 1 && w == m) || (u == m && w == 1));
  // The segment is (0.6 + 0.3 s, 0.1 + 0.6 s). Setting y = x / 2 gives 0.1 + 0.6 s = 0.3 + 0.15 s,
  // so 0.45 s = 0.2 and s = 0.444, the point (0.733, 0.367).
  const double s = 0.2 / 0.45;
  EXPECT_LT(crossing.GetPosition().DistanceTo(MoxMathPoint(0.6 + 0.3 * s, 0.1 + 0.6 * s, 0.0)), 1e-9);
  EXPECT_TRUE(curve->IsRegular());
  MoxExpectLiveMeshPoints(*curve, grid.get());
}

TEST_F(MoxCldMeshCurveUpdateOperTest, ACurveThatCannotBePlacedFailsAloneAndKeepsItsPoints) {
  // Vertex 13 = (2, 2) loses its six triangles; triangle 32 is deleted
  // without replacement; triangle 1 is split.
  MoxCldMeshCurve* throughVertex = Curve({Vertex(grid.get(), 12), Vertex(grid.get(), 13)});
  // Triangle 32 lies above the diagonal of the square at (3, 3), far from vertex 13 and from
  // triangle 1, so the three curves meet three independent edits. The one that can be carried is
  // listed last, behind both failures.
  MoxCldMeshCurve* inDeleted = Curve({Face(32, 3.2, 3.7)});
  MoxCldMeshCurve* inSplit = Curve({Face(1, 0.8, 0.15)});
  const MoxCldMeshCurve before1(*throughVertex), before2(*inDeleted);
  const MoxBoolean ok = Update({throughVertex, inDeleted, inSplit}, [&](MoxCldTriangleMap& map) {
    MoxRawCollint around;
    // The triangles are collected first, because removing them changes what surrounds the vertex.
    grid->GetVertexTriangles(13, around);
    for (int t : around) {
      grid->RemoveTriangle(t);
      // A replacement of 0 records that the triangle is gone and nothing took its place.
      map.UpdateTriangle(t, 0);
    }
    grid->RemoveTriangle(32);
    map.UpdateTriangle(32, 0);
    MoxTestSplitTriangle(grid.get(), 1, map);
  });
  EXPECT_FALSE(ok);
  // A curve that fails is left whole: the point at vertex 12, which still has triangles, is kept
  // together with the one at vertex 13.
  EXPECT_TRUE(*throughVertex == before1);
  EXPECT_TRUE(*inDeleted == before2);
  int t = 0;
  MoxCldMeshPoint p;
  inSplit->GetMeshPoint(1, p);
  EXPECT_TRUE(p.GetTriangle(t) && t != 1 && grid->IsTriangleValid(t)) << "the curve after the failures is updated";
}

TEST_F(MoxCldMeshCurveUpdateOperTest, OnlyACurveIrregularAtBindingMayStayIrregular) {
  // Face points in triangles 1 and 31 share no triangle before or after.
  MoxCldMeshCurve* irregular = Curve({Face(1, 0.8, 0.15), Face(31, 3.5, 3.2)});
  // The update succeeds although the result is irregular, since the curve was already so when it
  // was bound. Its first point is carried out of the replaced triangle all the same.
  EXPECT_TRUE(Update({irregular}, [&](MoxCldTriangleMap& map) { MoxTestSplitTriangle(grid.get(), 1, map); }));
  int t = 0;
  MoxCldMeshPoint p;
  irregular->GetMeshPoint(1, p);
  EXPECT_TRUE(p.GetTriangle(t) && t != 1);
  EXPECT_FALSE(irregular->IsRegular());
}

TEST_F(MoxCldMeshCurveUpdateOperTest, GivesTheOptimizedStateBackOnce) {
  // The counts below rest on a grid that starts without any level of optimization.
  ASSERT_FALSE(grid->IsOptimized());
  MoxCldMeshCurve* curve = Curve({Face(1, 0.8, 0.15)});
  {
    // This operator is bound twice and destroyed at the end of the block without a run. If the
    // second binding kept a level of its own, the grid would still be optimized after the block.
    MoxRef<MoxCldMeshCurveUpdateOper> update(new MoxCldMeshCurveUpdateOper);
    ASSERT_TRUE(update->SetPolyMeshCurve(curve));
    EXPECT_TRUE(grid->IsOptimized());
    ASSERT_TRUE(update->SetPolyMeshCurve(curve)) << "binding again gives the first level back";
  }
  EXPECT_FALSE(grid->IsOptimized()) << "destroyed without a run";
  MoxRef<MoxCldMeshCurveUpdateOper> update(new MoxCldMeshCurveUpdateOper);
  ASSERT_TRUE(update->SetPolyMeshCurve(curve));
  // Levels are counted, so the grid now has two: the operator's from binding and this one.
  grid->Optimize();  // the caller's own level
  MoxCldTriangleMap map;
  MoxTestSplitTriangle(grid.get(), 1, map);
  EXPECT_TRUE(update->Run(&map));
  // After the run and the destruction just one level may have been given back. Giving back two
  // would take the caller's level as well; giving back none would leave the grid optimized after
  // ReleaseOptimization below.
  update.Reset();
  EXPECT_TRUE(grid->IsOptimized()) << "the caller's level survives";
  grid->ReleaseOptimization();
  EXPECT_FALSE(grid->IsOptimized());
}

TEST_F(MoxCldMeshCurveUpdateOperTest, AnInconsistentMapOrCurveIsFatal) {
  MoxCldMeshCurve* curve = Curve({Face(1, 0.8, 0.15)});
  MoxCldTriangleMap outside;
  // The grid has 32 triangles, so 1000 is out of range as a replaced triangle.
  outside.UpdateTriangle(1000, 1);
  // The statement of a death test runs in a child process, so the grid and the curve are unchanged
  // here for the checks that follow.
  EXPECT_DEATH(Update({curve}, [&](MoxCldTriangleMap& map) { map = outside; }),
               "AssertionFailed:0 < noTriangle && noTriangle <= nbTriangles");
  MoxRawCollint withZero;
  // A 0 inside a list of replacements is fatal, unlike the single 0 that stands for a deletion.
  withZero.Append(0);
  EXPECT_DEATH(Update({curve}, [&](MoxCldTriangleMap& map) { map.UpdateTriangle(1, withZero); }),
               "AssertionFailed:noNewTriangle");
  // Vertex numbers start at 1, so an edge with vertex 0 names no edge. This is caught at binding,
  // before any map is involved.
  MoxCldMeshCurve* noVertex = Curve({Edge(0, 7, 0.5, 0.5)});
  MoxRef<MoxCldMeshCurveUpdateOper> update(new MoxCldMeshCurveUpdateOper);
  EXPECT_DEATH(update->SetPolyMeshCurve(noVertex), "AssertionFailed:noVertex1 && noVertex2");
}

TEST_F(MoxCldMeshCurveUpdateOperTest, RandomSplitsAndBisectionsUnderAZigzag) {
  // A regular zigzag of vertex, edge and face points across the grid.
  MoxCldMeshCurve* curve = Curve({Vertex(grid.get(), 1), Face(1, 0.8, 0.15), Edge(2, 7, 1.0, 0.4),
                                  Face(4, 1.3, 0.6), Edge(7, 8, 1.5, 1.0), Face(11, 1.9, 1.6),
                                  Vertex(grid.get(), 13), Face(21, 2.6, 2.3), Edge(14, 19, 3.0, 2.5),
                                  Face(24, 3.2, 2.7), Vertex(grid.get(), 20)});
  // The rounds need a regular start, because an irregular curve would be allowed to stay
  // irregular.
  ASSERT_TRUE(curve->IsRegular());
  const MoxCldMeshCurve before(*curve);
  // One generator serves all six rounds, so each round draws new edits and yet the whole sequence
  // is repeatable.
  std::mt19937 random(7);
  for (int round = 0; round < 6; ++round) {
    const MoxCldMeshCurve old(*curve);
    ASSERT_TRUE(Update({curve}, [&](MoxCldTriangleMap& map) {
      MoxRawCollint crossed;
      // The crossed triangles are read from the copy taken at the start of the round, and so match
      // the curve as it was bound. The loop stops before the last entry, which is therefore not
      // picked itself, and edits about half of the others.
      old.IsRegular(&crossed);
      for (int k = 1; k < crossed.Size(); ++k)
        if (random() % 2) MoxTestRandomEdit(grid.get(), crossed[k], random, map);
    })) << "round " << round;
    EXPECT_TRUE(curve->IsRegular());
    MoxExpectLiveMeshPoints(*curve, grid.get());
    // Each round is measured against the curve it started from, not against the first one, so the
    // bound of 0.002 applies to a single update and small shifts may add up over the rounds.
    EXPECT_LT(MoxPolylineDeviation(*curve, old), 2e-3);
    EXPECT_LT(MoxPolylineDeviation(old, *curve), 2e-3);
  }
  EXPECT_GT(curve->GetNumPoints(), before.GetNumPoints());
}
}  // namespace
