// Breaking curves at their crossings: vertex paths and edge points on a
// 4 x 4 unit grid (vertex (i, j) is 1 + i + 5 j), and the two central
// sections of a real scan.
#include "MoxCldMeshCurveIntersectOper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldUtil.h"
#include "MoxGeoFactory.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMeshFixtures.h"
#include "MoxRef.h"
#include "MoxTestCurveChecks.h"
#include "MoxTestData.h"
#include "MoxTestPlaneCut.h"

namespace {
// The fixture owns everything a test makes: owned keeps the input curves, pieces keeps the output
// until TearDown releases it. A curve from Path is only borrowed by the test and must not be
// released or handed to pieces as well.
class MoxCldMeshCurveIntersectOperTest : public ::testing::Test {
 protected:
  // The crossings come from the mesh's factory (TolG0 0.001).
  void SetUp() override {
    MoxRef<MoxGeoFactory> factory(new MoxGeoFactory(0.001));
    grid->SetFactory(factory.Get());
  }
  MoxCldMeshPoint Vertex(int v) const {
    MoxMathPoint p;
    grid->GetPoint(v, p);
    MoxCldMeshPoint point;
    point.SetVertex(v);
    point.SetPosition(p);
    return point;
  }
  // The curve gets its points in the given order with repeats kept, so Path({7, 7}) has two
  // points. An empty list gives a curve without points that a test can fill itself.
  MoxCldMeshCurve* Path(std::initializer_list<int> iVertices) {
    MoxCldMeshCurve* curve = new MoxCldMeshCurve(grid.get());
    for (int v : iVertices) curve->AppendPoint(Vertex(v));
    owned.emplace_back(curve);
    return curve;
  }
  // The results go behind whatever pieces already holds, so a second call in one test would add to
  // the first one's output.
  MoxBoolean Run(std::initializer_list<MoxCldMeshCurve*> iCurves) {
    MoxListPtrMoxCldMeshCurve curves;
    for (MoxCldMeshCurve* c : iCurves) curves.Append(c);
    MoxRef<MoxCldMeshCurveIntersectOper> oper(new MoxCldMeshCurveIntersectOper(grid.get()));
    return oper->Run(curves, pieces);
  }
  MoxBoolean Intersects(const MoxListPtrMoxCldMeshCurve& iCurves) {
    MoxRef<MoxCldMeshCurveIntersectOper> oper(new MoxCldMeshCurveIntersectOper(grid.get()));
    return oper->Intersects(iCurves);
  }
  void TearDown() override { MoxCldUtil::ReleaseObjects(pieces); }
  // How many pieces start or end with iPoint.
  int EndsAt(const MoxCldMeshPoint& iPoint) const {
    // A piece that both starts and ends at iPoint counts twice. Each entry is dereferenced, so
    // pieces must hold no nulls here.
    int count = 0;
    for (MoxCldMeshCurve* piece : pieces) {
      MoxCldMeshPoint s, e;
      piece->GetStartPoint(s);
      piece->GetEndPoint(e);
      count += (s == iPoint) + (e == iPoint);
    }
    return count;
  }
  MoxMeshPtr grid{MoxMakeGrid(4, 4)};
  std::vector<MoxRef<MoxCldMeshCurve>> owned;
  MoxListPtrMoxCldMeshCurve pieces;
};

TEST_F(MoxCldMeshCurveIntersectOperTest, TwoPathsCrossingAtAVertexGiveFourPieces) {
  // Vertex 13 is (2, 2), the middle of both paths. The row falls into 11-12-13 and 13-14-15 and
  // the column likewise, which gives three points for each piece and four ends at 13.
  MoxCldMeshCurve* row = Path({11, 12, 13, 14, 15});
  MoxCldMeshCurve* column = Path({3, 8, 13, 18, 23});
  ASSERT_TRUE(Run({row, column}));
  ASSERT_EQ(pieces.Size(), 4);
  EXPECT_EQ(EndsAt(Vertex(13)), 4);
  for (MoxCldMeshCurve* piece : pieces) {
    EXPECT_EQ(piece->GetNumPoints(), 3);
    EXPECT_TRUE(piece->IsRegular());
  }
  EXPECT_FALSE(Intersects(pieces)) << "pieces only touch at their ends";
  MoxListPtrMoxCldMeshCurve both;
  both.Append(row);
  both.Append(column);
  EXPECT_TRUE(Intersects(both));
}

TEST_F(MoxCldMeshCurveIntersectOperTest, ACrossingInsideASegmentBecomesASharedEndPoint) {
  // The diagonal 1-7-13 and the path 2, (edge 1-7 at its middle), 6 meet
  // at (0.5, 0.5), inside the diagonal's first segment.
  MoxCldMeshCurve* diagonal = Path({1, 7, 13});
  MoxCldMeshCurve* across = Path({2});
  MoxCldMeshPoint middle;
  middle.SetEdge(1, 7);
  middle.SetPosition(MoxMathPoint(0.5, 0.5, 0.0));
  across->AppendPoint(middle);
  across->AppendPoint(Vertex(6));
  // The lengths are taken before the run. The crossing lies on both curves, so cutting there may
  // neither add nor lose length: 2 * sqrt(2) for the diagonal plus sqrt(2) for the path across.
  const double length = diagonal->GetLength() + across->GetLength();
  ASSERT_TRUE(Run({diagonal, across}));
  ASSERT_EQ(pieces.Size(), 4);
  EXPECT_EQ(EndsAt(middle), 4);
  double total = 0.0;
  for (MoxCldMeshCurve* piece : pieces) {
    EXPECT_TRUE(piece->IsRegular());
    MoxExpectLiveMeshPoints(*piece, grid.get());
    total += piece->GetLength();
  }
  EXPECT_NEAR(total, length, 1e-9);
}

TEST_F(MoxCldMeshCurveIntersectOperTest, AnEndOnAnotherCurveCutsOnlyTheOther) {
  MoxCldMeshCurve* stub = Path({11, 12, 13});
  MoxCldMeshCurve* column = Path({3, 8, 13, 18, 23});
  MoxCldMeshCurve* apart = Path({21, 22});
  ASSERT_TRUE(Run({stub, column, apart}));
  // Vertex 13 is the stub's own end but an inner point of the column. Only the column is split,
  // which makes 1 + 2 + 1 pieces, listed in the order of the input curves. The ends at 13 are the
  // stub's and one from each half of the column.
  ASSERT_EQ(pieces.Size(), 4);
  EXPECT_TRUE(*pieces[1] == *stub);
  EXPECT_TRUE(*pieces[4] == *apart);
  EXPECT_EQ(EndsAt(Vertex(13)), 3);
}

TEST_F(MoxCldMeshCurveIntersectOperTest, ACrossingNextToTheClosingPointOfALoopCutsNothingBackwards) {
  // The loop 1, 2, 7, 6, 1 round square (0, 0); the stub runs from the
  // loop's last segment, 0.0005 (below TolG0) from vertex 1, to vertex 7.
  // The crossing near the end of the loop's range locates at its point 1.
  MoxCldMeshCurve* loop = Path({1, 2, 7, 6, 1});
  MoxCldMeshCurve* stub = Path({});
  MoxCldMeshPoint start;
  start.SetEdge(1, 6);
  start.SetPosition(MoxMathPoint(0.0, 0.0005, 0.0));
  stub->AppendPoint(start);
  stub->AppendPoint(Vertex(7));
  const double length = loop->GetLength() + stub->GetLength();
  ASSERT_TRUE(Run({loop, stub}));
  // The loop gives 1-2-7 and 7-6 back to its closing point, and the stub stays whole. A cut placed
  // at the loop's first point instead of its end would make a piece that runs back over the loop,
  // and the total length would show it.
  ASSERT_EQ(pieces.Size(), 3);
  double total = 0.0;
  for (MoxCldMeshCurve* piece : pieces) total += piece->GetLength();
  EXPECT_NEAR(total, length, 1e-9) << "no piece runs back over another";
  EXPECT_EQ(EndsAt(Vertex(7)), 3);
}

TEST_F(MoxCldMeshCurveIntersectOperTest, CurvesAlreadyInTheOutputAreUntouched) {
  // This curve is made without Path because pieces becomes its owner and TearDown releases it.
  // With Path it would have two owners for one reference.
  MoxCldMeshCurve* lone = new MoxCldMeshCurve(grid.get());
  lone->AppendPoint(Vertex(1));
  lone->AppendPoint(Vertex(1));  // shrinks to one point if cleaned
  pieces.Append(lone);
  pieces.Append(nullptr);
  ASSERT_TRUE(Run({Path({11, 12, 13, 14, 15}), Path({3, 8, 13, 18, 23})}));
  // The two entries already there plus four new pieces from the crossing at vertex 13.
  ASSERT_EQ(pieces.Size(), 6);
  EXPECT_EQ(pieces[1], lone);
  EXPECT_EQ(lone->GetNumPoints(), 2);
  EXPECT_EQ(pieces[2], nullptr);
}

TEST_F(MoxCldMeshCurveIntersectOperTest, NullEntriesDoNotHideACut) {
  MoxListPtrMoxCldMeshCurve curves;
  curves.Append(nullptr);
  curves.Append(nullptr);
  curves.Append(Path({11, 12, 13}));
  curves.Append(Path({3, 8, 13, 18, 23}));
  // The two real curves give three pieces, the stub whole and the column in halves. Three is more
  // than the two curves but less than the four entries, so comparing the piece count with the list
  // size would miss the cut.
  EXPECT_TRUE(Intersects(curves)) << "three pieces from four entries";
}

TEST_F(MoxCldMeshCurveIntersectOperTest, ACurveOfOnePointFailsTheRun) {
  MoxCldMeshCurve* dot = Path({7, 7});
  // The repeated vertex 7 collapses to a single point, which is no curve. The run then fails as a
  // whole: the row and the column do cross, yet none of their pieces may reach the output.
  ASSERT_FALSE(Run({Path({11, 12, 13, 14, 15}), dot, Path({3, 8, 13, 18, 23})}));
  EXPECT_EQ(pieces.Size(), 0);
  EXPECT_EQ(dot->GetNumPoints(), 1) << "the input loses its repeats";
  MoxRef<MoxCldMeshCurveIntersectOper> noMesh(new MoxCldMeshCurveIntersectOper(nullptr));
  MoxListPtrMoxCldMeshCurve curves;
  EXPECT_DEATH(noMesh->Run(curves, pieces), "AssertionFailed:_polygon");
}

// The line x = cx, y = cy meets a triangle (Moller-Trumbore on the ray
// along +z from below the mesh); the hit points, found independently of
// the curves.
std::vector<MoxMathPoint> VerticalHits(MoxCldPolygon* iMesh, double cx, double cy) {
  std::vector<MoxMathPoint> hits;
  // The count with TRUE serves as the highest triangle number, and numbers for which GetTriangle
  // fails are skipped.
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
    int c[3];
    if (!iMesh->GetTriangle(t, c)) continue;
    MoxMathPoint p[3];
    for (int k = 0; k < 3; ++k) iMesh->GetPoint(c[k], p[k]);
    // Barycentric coordinates of (cx, cy) in the triangle's xy projection.
    const double d = (p[1].GetX() - p[0].GetX()) * (p[2].GetY() - p[0].GetY()) -
                     (p[2].GetX() - p[0].GetX()) * (p[1].GetY() - p[0].GetY());
    // A triangle seen edge-on from above has no area in the projection, and the divisions by d
    // below would be meaningless.
    if (std::fabs(d) < 1e-300) continue;
    // Here u is the weight of p[1] and v that of p[2]. For corners (0, 0), (1, 0), (0, 1) and the
    // point (0.25, 0.25), d is 1 and u and v are both 0.25, so the point is inside.
    const double u = ((cx - p[0].GetX()) * (p[2].GetY() - p[0].GetY()) -
                      (p[2].GetX() - p[0].GetX()) * (cy - p[0].GetY())) / d;
    const double v = ((p[1].GetX() - p[0].GetX()) * (cy - p[0].GetY()) -
                      (cx - p[0].GetX()) * (p[1].GetY() - p[0].GetY())) / d;
    // The border counts as inside, so a point exactly on an edge shared by two triangles is
    // reported for both.
    if (u < 0 || v < 0 || u + v > 1) continue;
    hits.emplace_back(cx, cy, p[0].GetZ() + u * (p[1].GetZ() - p[0].GetZ()) + v * (p[2].GetZ() - p[0].GetZ()));
  }
  return hits;
}

TEST(MoxCldMeshCurveIntersectOperScan, CentralSectionsOfTheBunnyCutWhereTheAxisMeetsIt) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/bunny00.off");
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh("cgal/data/meshes/bunny00.off"));
  ASSERT_TRUE(mesh);
  const double tol = MoxTestSetScanResolution(mesh.Get());
  MoxListPtrMoxCldMeshCurve sections;
  // Both calls add their curves to the same list. The planes x = cx and y = cy meet in one
  // vertical line, so the two sections can cross only where that line passes through the mesh.
  const double cx = MoxTestContours(mesh.Get(), 0, 0.5, sections).value;
  const double cy = MoxTestContours(mesh.Get(), 1, 0.5, sections).value;
  double length = 0.0;
  int points = 0;
  for (MoxCldMeshCurve* curve : sections) {
    ASSERT_TRUE(curve->IsClosedLoop());
    length += curve->GetLength();
    points += curve->GetNumPoints();
  }
  MoxRef<MoxCldMeshCurveIntersectOper> oper(new MoxCldMeshCurveIntersectOper(mesh.Get()));
  MoxListPtrMoxCldMeshCurve pieces;
  ASSERT_TRUE(oper->Run(sections, pieces));
  const std::vector<MoxMathPoint> hits = VerticalHits(mesh.Get(), cx, cy);
  ASSERT_GE(hits.size(), 2u);
  // Every hit is a crossing: four piece ends lie on it (two per section).
  double total = 0.0;
  std::vector<MoxMathPoint> ends;
  for (MoxCldMeshCurve* piece : pieces) {
    EXPECT_GE(piece->GetNumPoints(), 2);
    EXPECT_TRUE(piece->IsRegular());
    total += piece->GetLength();
    MoxMathPoint s, e;
    piece->GetPoint(1, s);
    piece->GetPoint(piece->GetNumPoints(), e);
    ends.push_back(s);
    ends.push_back(e);
  }
  for (const MoxMathPoint& hit : hits) {
    // Each hit cuts one curve of either section, and each cut leaves the end of one piece and the
    // start of the next: 2 * 2 = 4.
    int near = 0;
    for (const MoxMathPoint& end : ends) near += end.DistanceTo(hit) < 4 * tol;
    EXPECT_EQ(near, 4) << hit.GetZ();
  }
  // A curve cut at k places gives k + 1 pieces, also when it is a loop, because its closing point
  // stays an end. Each hit makes two cuts, so two loops with two hits give 2 + 2 * 2 = 6 pieces.
  EXPECT_EQ(pieces.Size(), sections.Size() + 2 * static_cast<int>(hits.size()));
  // The allowance grows with the number of points, one tolerance for each.
  EXPECT_NEAR(total, length, points * tol);
  EXPECT_FALSE(oper->Intersects(pieces)) << "the pieces cut nothing more";
  MoxCldUtil::ReleaseObjects(pieces);
  MoxCldUtil::ReleaseObjects(sections);
}
}  // namespace
