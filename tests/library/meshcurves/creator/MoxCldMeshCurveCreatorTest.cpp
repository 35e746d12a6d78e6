// Chaining segments into mesh curves on hand-made meshes.
#include "MoxCldMeshCurveCreator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldUtil.h"
#include "MoxGeoFactory.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMeshFixtures.h"
#include "MoxTestLists.h"

namespace {
// Segments given as (triangle, start, end).
struct Segments {
  MoxRawCollint triangles;
  // Two entries per segment, start then end: segment k, counted from 0, has its points at ends[2k]
  // and ends[2k + 1].
  std::vector<MoxMathPoint> ends;
  std::vector<MoxMathPoint*> pointers;

  void Add(int iTriangle, const MoxMathPoint& iStart, const MoxMathPoint& iEnd) {
    triangles.Append(iTriangle);
    ends.push_back(iStart);
    ends.push_back(iEnd);
  }
  // Each pointer addresses a segment's start, and the end is read from the place right after it.
  // The pointers are rebuilt on every call because a later Add may make ends reallocate, so an
  // array fetched before an Add must not be used after it.
  MoxMathPoint** Array() {
    pointers.clear();
    for (size_t k = 0; k < ends.size(); k += 2) pointers.push_back(&ends[k]);
    return pointers.data();
  }
  MoxBoolean Create(MoxCldPolygon* iMesh, MoxListPtrMoxCldMeshCurve& oCurves) {
    MoxCldMeshCurveCreator creator;
    return creator.CreateMeshCurves(iMesh, triangles, Array(), triangles.Size(), oCurves);
  }
};

// The four segments of the square around the centre of MoxMakeFan(4), each
// between the middles of two spokes, in shuffled order and orientation.
Segments SquareAroundTheCentre() {
  const MoxMathPoint east(0.5, 0, 0), north(0, 0.5, 0), west(-0.5, 0, 0), south(0, -0.5, 0);
  Segments s;
  // Walked from west, the square reads west, south, east, north, west. Segments 3 and 2 are then
  // taken backwards; walked the other way it is 1 and 4, so no direction fits the segments as
  // given.
  s.Add(3, west, south);   // triangle (1, 4, 5)
  s.Add(1, north, east);   // (1, 2, 3), reversed
  s.Add(4, east, south);   // (1, 5, 2), reversed
  s.Add(2, north, west);   // (1, 3, 4)
  return s;
}

TEST(MoxCldMeshCurveCreator, ShuffledSquareAroundAVertexBecomesOneClosedCurve) {
  MoxMeshPtr fan(MoxMakeFan(4));
  Segments square = SquareAroundTheCentre();
  MoxListPtrMoxCldMeshCurve curves;
  ASSERT_TRUE(square.Create(fan.Get(), curves));
  ASSERT_EQ(curves.Size(), 1);
  MoxCldMeshCurve* loop = curves[1];
  EXPECT_TRUE(loop->IsClosedLoop());
  // A closed curve repeats its first point at the end, so four corners give five points.
  EXPECT_EQ(loop->GetNumPoints(), 5);
  EXPECT_TRUE(loop->IsRegular());
  // Each side joins two points such as (0.5, 0) and (0, 0.5) and is sqrt(0.5) long, which makes
  // about 2.828 in total.
  EXPECT_NEAR(loop->GetLength(), 4 * std::sqrt(0.5), 1e-12);
  for (int i = 1; i <= loop->GetNumPoints(); ++i) {
    MoxCldMeshPoint point;
    loop->GetMeshPoint(i, point);
    int a = 0, b = 0;
    // The input held bare coordinates only, so the creator itself must have recognised the points
    // as lying on edges. Vertex 1 is the centre, hence on a spoke.
    ASSERT_TRUE(point.GetEdge(a, b)) << i;
    EXPECT_TRUE(a == 1 || b == 1) << "on a spoke";
  }
  EXPECT_EQ(loop->GetPolyMesh(), fan.Get());
  MoxCldUtil::ReleaseObjects(curves);
}

TEST(MoxCldMeshCurveCreator, ChainsAcrossVertexPoints) {
  // On MoxMakeGrid(2, 1), from the top edge of square 0 (triangle 2) to
  // vertex 5 = (1, 1), and on into triangle 4 of square 1.
  MoxMeshPtr grid(MoxMakeGrid(2, 1));
  Segments s;
  // The later half of the chain is added first. Triangles 2 = (1, 5, 4) and 4 = (2, 6, 5) share no
  // edge, so the two segments can only meet through vertex 5.
  s.Add(4, MoxMathPoint(1, 1, 0), MoxMathPoint(1.5, 0.5, 0));  // vertex 5 to the diagonal of square 1
  s.Add(2, MoxMathPoint(0.5, 1, 0), MoxMathPoint(1, 1, 0));    // top edge of square (0, 0) to vertex 5
  MoxListPtrMoxCldMeshCurve curves;
  ASSERT_TRUE(s.Create(grid.Get(), curves));
  ASSERT_EQ(curves.Size(), 1);
  EXPECT_EQ(curves[1]->GetNumPoints(), 3);
  MoxCldMeshPoint middle;
  curves[1]->GetMeshPoint(2, middle);
  int vertex = 0;
  EXPECT_TRUE(middle.GetVertex(vertex));
  EXPECT_EQ(vertex, 5);
  MoxCldUtil::ReleaseObjects(curves);
}

// MoxMakeGrid(3, 1): square i holds triangle 2i + 1 below its diagonal
// (0,0)-(1,1) and 2i + 2 above it.
TEST(MoxCldMeshCurveCreator, SeparateChainsUnclassifiableEndsAndZeroLengthSegments) {
  MoxMeshPtr grid(MoxMakeGrid(3, 1));
  Segments s;
  // (2.75, 0.75) lies on the diagonal of square 2, where the chain passes from triangle 6 to
  // triangle 5 and runs on to the right side at x = 3. The chain in square 0 ends at x = 1, so the
  // two have no point in common.
  s.Add(6, MoxMathPoint(2, 0.75, 0), MoxMathPoint(2.75, 0.75, 0));  // a chain in square 2
  s.Add(5, MoxMathPoint(2.75, 0.75, 0), MoxMathPoint(3, 0.75, 0));
  s.Add(2, MoxMathPoint(0, 0.25, 0), MoxMathPoint(0.25, 0.25, 0));  // another in square 0
  s.Add(1, MoxMathPoint(0.25, 0.25, 0), MoxMathPoint(1, 0.25, 0));
  MoxListPtrMoxCldMeshCurve curves;
  ASSERT_TRUE(s.Create(grid.Get(), curves));
  ASSERT_EQ(curves.Size(), 2);
  EXPECT_EQ(curves[1]->GetNumPoints(), 3);
  EXPECT_EQ(curves[2]->GetNumPoints(), 3);
  MoxCldUtil::ReleaseObjects(curves);

  Segments lost;
  lost.Add(6, MoxMathPoint(2, 0.75, 0), MoxMathPoint(2.75, 0.75, 0));
  lost.Add(5, MoxMathPoint(2.75, 0.75, 0), MoxMathPoint(3, 0.75, 0));
  // This segment is good in itself, with (0.75, 0.75) on the diagonal of square 0, but it is
  // chained to the next one and is lost with it.
  lost.Add(1, MoxMathPoint(0.5, 0, 0), MoxMathPoint(0.75, 0.75, 0));
  lost.Add(2, MoxMathPoint(0.75, 0.75, 0), MoxMathPoint(0.9, 0.3, 0));  // (0.9, 0.3) lies off triangle 2
  lost.Add(3, MoxMathPoint(1.4, 0.3, 0), MoxMathPoint(1.4, 0.3, 0));    // zero length, alone
  // Dropping segments is no failure: the call still returns TRUE and delivers what remains.
  ASSERT_TRUE(lost.Create(grid.Get(), curves));
  ASSERT_EQ(curves.Size(), 1) << "the chain with an unclassifiable end and the zero-length one are gone";
  MoxMathPoint first, last;
  // The size alone would also fit if the wrong chain had survived, so the remaining curve is
  // identified by both of its ends.
  curves[1]->GetPoint(1, first);
  curves[1]->GetPoint(curves[1]->GetNumPoints(), last);
  EXPECT_EQ(first, MoxMathPoint(2, 0.75, 0));
  EXPECT_EQ(last, MoxMathPoint(3, 0.75, 0));
  MoxCldUtil::ReleaseObjects(curves);
}

// Face points closer than 0.001 compare equal, so inside one triangle of a
// fine mesh several segment ends match a point: the nearest is the one
// that continues the curve, and only exact repeats are removed.
TEST(MoxCldMeshCurveCreator, FollowsTheNearestOfEqualEndsOnAFineMesh) {
  MoxMeshPtr triangle(MoxMakeSingleTriangle());
  MoxGeoFactory* fine = new MoxGeoFactory(1e-7);
  triangle->SetFactory(fine);
  // Gives up the reference that came with new; from here on the factory's life depends on the
  // mesh.
  fine->Release();
  // Neighbours are 0.0004 apart, and even p0 and p3 only about 0.0009, so as face points all four
  // compare equal to one another. Taking the first equal end instead of the nearest could chain
  // them in a wrong order.
  const MoxMathPoint p0(0.2, 0.2, 0), p1(0.2004, 0.2, 0), p2(0.2004, 0.2004, 0), p3(0.2008, 0.2004, 0);
  Segments s;
  s.Add(1, p0, p1);
  s.Add(1, p3, p2);  // before the segment it follows, reversed
  s.Add(1, p1, p2);
  MoxListPtrMoxCldMeshCurve curves;
  ASSERT_TRUE(s.Create(triangle.Get(), curves));
  ASSERT_EQ(curves.Size(), 1);
  // Removing repeats with the tolerant comparison would shrink the curve to fewer than four
  // points.
  ASSERT_EQ(curves[1]->GetNumPoints(), 4);
  const MoxMathPoint expected[4] = {p0, p1, p2, p3};
  for (int i = 1; i <= 4; ++i) {
    MoxMathPoint p;
    curves[1]->GetPoint(i, p);
    EXPECT_EQ(p, expected[i - 1]) << i;
  }
  MoxCldUtil::ReleaseObjects(curves);
}

TEST(MoxCldMeshCurveCreator, RefusesBadInputBeforeTouchingTheOutput) {
  MoxMeshPtr fan(MoxMakeFan(4));
  struct Case {
    const char* name;
    // Receives every argument by reference, so a case can spoil one and leave the others valid.
    // The lambdas capture nothing, which lets them convert to this plain function pointer.
    void (*spoil)(Segments&, MoxCldPolygon*&, MoxMathPoint**&, int&);
  };
  const Case cases[] = {
      {"null mesh", [](Segments&, MoxCldPolygon*& m, MoxMathPoint**&, int&) { m = nullptr; }},
      {"null array", [](Segments&, MoxCldPolygon*&, MoxMathPoint**& a, int&) { a = nullptr; }},
      {"count differs", [](Segments&, MoxCldPolygon*&, MoxMathPoint**&, int& n) { n = 3; }},
      {"empty list", [](Segments& s, MoxCldPolygon*&, MoxMathPoint**&, int& n) { s.triangles.RemoveAll(), n = 0; }},
      {"triangle 0", [](Segments& s, MoxCldPolygon*&, MoxMathPoint**&, int&) { s.triangles[2] = 0; }},
      {"negative triangle", [](Segments& s, MoxCldPolygon*&, MoxMathPoint**&, int&) { s.triangles[1] = -7; }},
      {"triangle beyond the mesh", [](Segments& s, MoxCldPolygon*&, MoxMathPoint**&, int&) { s.triangles[4] = 5; }},
      {"huge triangle", [](Segments& s, MoxCldPolygon*&, MoxMathPoint**&, int&) { s.triangles[3] = 2000000000; }},
      {"null entry", [](Segments&, MoxCldPolygon*&, MoxMathPoint**& a, int&) { a[2] = nullptr; }},
  };
  for (const Case& c : cases) {
    // Built anew for each case, because some cases change the triangle list or the pointer array
    // in place.
    Segments square = SquareAroundTheCentre();
    MoxCldPolygon* mesh = fan.Get();
    // Fetched once, before spoiling. The null entry case writes into this array, and another call
    // of Array() would rebuild it and undo the damage.
    MoxMathPoint** array = square.Array();
    int n = square.triangles.Size();
    c.spoil(square, mesh, array, n);
    MoxCldMeshCurve sentinel;
    MoxListPtrMoxCldMeshCurve curves;
    // A refused call must leave the caller's list with this one entry. The sentinel lives on the
    // stack, so this list is not passed to ReleaseObjects.
    curves.Append(&sentinel);
    MoxCldMeshCurveCreator creator;
    EXPECT_FALSE(creator.CreateMeshCurves(mesh, square.triangles, array, n, curves)) << c.name;
    EXPECT_EQ(curves.Size(), 1) << c.name;
  }
}

TEST(MoxCldMeshCurveCreator, LeavesTheMeshInItsOptimizedState) {
  MoxMeshPtr fan(MoxMakeFan(4));
  // Compared with the state found before the call, not with a fixed value, so the test holds
  // whichever state the fixture starts in.
  const MoxBoolean before = fan->IsOptimized();
  Segments square = SquareAroundTheCentre();
  MoxListPtrMoxCldMeshCurve curves;
  ASSERT_TRUE(square.Create(fan.Get(), curves));
  EXPECT_EQ(fan->IsOptimized(), before);
  MoxCldUtil::ReleaseObjects(curves);
}
}  // namespace
