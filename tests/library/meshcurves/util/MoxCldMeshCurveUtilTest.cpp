// The static mesh-curve operations on hand-made meshes. Curves are written
// as words (MoxCurveWords.h: letter A is vertex 1, B vertex 2, ...) on the
// "web", a mesh in which every two of the vertices A..H share a triangle,
// so that any word over A..H is regular; I, J, K form a triangle of their
// own, apart from the others.
#include "MoxCldMeshCurveUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldUtil.h"
#include "MoxCurveWords.h"
#include "MoxGeoFactory.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMathSetOfPoints.h"
#include "MoxMeshFixtures.h"
#include "MoxNurbsCurve.h"
#include "MoxTestLists.h"

namespace {
// Vertex k is at (k, k² mod 7, k³ mod 5), so vertex 3 is at (3, 2, 2). The loops a < b < c list
// each triple of 1 to 8 once, 56 triangles, in the order (1, 2, 3), (1, 2, 4) and so on; (9, 10,
// 11) is the 57th. Tests that name a triangle by its number depend on this order.
MoxCldPolygonQal* MakeWeb() {
  std::vector<double> xyz;
  for (int k = 1; k <= 11; ++k) xyz.insert(xyz.end(), {double(k), double(k * k % 7), double(k * k * k % 5)});
  std::vector<int> corners;
  for (int a = 1; a <= 8; ++a)
    for (int b = a + 1; b <= 8; ++b)
      for (int c = b + 1; c <= 8; ++c) corners.insert(corners.end(), {a, b, c});
  corners.insert(corners.end(), {9, 10, 11});
  return MoxCldPolygonQal::CreateFromArrays(11, xyz.data(), static_cast<int>(corners.size() / 3), corners.data());
}

class MoxCldMeshCurveUtilTest : public ::testing::Test {
 protected:
  // The points take their positions from the letters, A at (1, 0, 0) and E at (5, 0, 0), and not
  // from the vertices of the web. Lengths are thus easy to tell: "AH" measures 7.
  MoxCldMeshCurve Word(const std::string& iWord) {
    MoxCldMeshCurve curve(web.Get());
    MoxFillCurve(curve, iWord);
    return curve;
  }
  // The edge point halfway between the letters' positions (MoxLetterPoint).
  static MoxCldMeshPoint Between(char iFirst, char iSecond) {
    MoxCldMeshPoint point;
    // Letters turn into vertex numbers by their distance from 'A': 'B' gives 2. The point between
    // B and C is at (2.5, 0, 0) on edge 2-3.
    point.SetEdge(iFirst - 'A' + 1, iSecond - 'A' + 1);
    point.SetPosition((MoxLetterPoint(iFirst).GetPosition() + MoxLetterPoint(iSecond).GetPosition()) * 0.5);
    return point;
  }
  MoxMeshPtr web{MakeWeb()};
};

// The curve's words, with '?' for the points that are no vertex points.
std::vector<std::string> Words(const MoxListPtrMoxCldMeshCurve& iCurves) {
  std::vector<std::string> words;
  for (MoxCldMeshCurve* curve : iCurves) words.push_back(MoxCurveWord(*curve));
  return words;
}

TEST_F(MoxCldMeshCurveUtilTest, ChopsAClosedLoopIntoItsTwoArcs) {
  MoxCldMeshCurve loop = Word("ABCDA"), out0, out1;
  EXPECT_TRUE(MoxCldMeshCurveUtil::Chop(&loop, &out0, &out1, MoxLetterPoint('B'), MoxLetterPoint('D'), true));
  // The first output is the arc inside the point order, the second the one that passes the closing
  // point. The loop stores A at both ends, but the second arc has it once.
  EXPECT_EQ(MoxCurveWord(out0), "BCD");
  EXPECT_EQ(MoxCurveWord(out1), "BAD");
  // Given the other way round, both arcs run from D to B.
  EXPECT_TRUE(MoxCldMeshCurveUtil::Chop(&loop, &out0, &out1, MoxLetterPoint('D'), MoxLetterPoint('B'), true));
  // The expected words are the same as for B and D: swapping the two points changes neither which
  // output gets which arc nor the direction of the arcs.
  EXPECT_EQ(MoxCurveWord(out0), "BCD");
  EXPECT_EQ(MoxCurveWord(out1), "BAD");
  // The outputs were made without a mesh and take over that of the loop.
  EXPECT_EQ(out0.GetPolyMesh(), web.Get());
}

TEST_F(MoxCldMeshCurveUtilTest, ChopsAtPointsInsideSegments) {
  MoxCldMeshCurve loop = Word("ABCDEA"), out0, out1;
  const MoxCldMeshPoint p = Between('B', 'C'), q = Between('D', 'E');
  // For a point inside a segment the index is that of the segment's first point: between B, point
  // 2, and C, point 3, it is 2.
  EXPECT_EQ(MoxCldMeshCurveUtil::GetMeshPointIndex(&loop, p), 2);
  EXPECT_EQ(MoxCldMeshCurveUtil::GetMeshPointIndex(&loop, q), 4);
  EXPECT_TRUE(MoxCldMeshCurveUtil::Chop(&loop, &out0, &out1, p, q, true));
  EXPECT_EQ(MoxCurveWord(out0), "?CD?");
  EXPECT_EQ(MoxCurveWord(out1), "?BAE?");
  // Exact equality is possible because the lengths are sums of halves and whole numbers: 0.5 + 1 +
  // 0.5 = 2 and 0.5 + 1 + 4 + 0.5 = 6 make the 8 of the loop, whose last segment from E back to A
  // measures 4.
  EXPECT_EQ(out0.GetLength() + out1.GetLength(), loop.GetLength());
  // An open curve: one arc, the other output left empty.
  MoxCldMeshCurve open = Word("ABCDE");
  // The second output still holds the arc of the previous call, so this also shows that it is
  // cleared.
  EXPECT_TRUE(MoxCldMeshCurveUtil::Chop(&open, &out0, &out1, p, q, false));
  EXPECT_EQ(MoxCurveWord(out0), "?CD?");
  EXPECT_EQ(out1.GetNumPoints(), 0);
}

TEST_F(MoxCldMeshCurveUtilTest, ChopRefusesBadInputAndLeavesTheOutputs) {
  MoxCldMeshCurve loop = Word("ABCDA"), irregular = Word("ABIA"), noMesh;
  // This curve has the same points as the loop but was made without a mesh.
  MoxFillCurve(noMesh, "ABCDA");
  const MoxCldMeshPoint b = MoxLetterPoint('B'), d = MoxLetterPoint('D');
  struct Case {
    const char* name;
    MoxCldMeshCurve* curve;
    int i, j;
  };
  const Case cases[] = {
      {"index 0", &loop, 0, 4},          {"second index 0", &loop, 2, 0},
      {"index above n", &loop, 2, 6},    {"both above n", &loop, 7, 9},
      {"irregular curve", &irregular, 1, 2}, {"curve without mesh", &noMesh, 2, 4},
      {"null curve", nullptr, 2, 4},
  };
  for (const Case& c : cases) {
    // The outputs start with contents of their own, so that any change made by a refused call
    // shows up in the joined word.
    MoxCldMeshCurve out0 = Word("EF"), out1 = Word("GH");
    EXPECT_FALSE(MoxCldMeshCurveUtil::Chop(c.curve, &out0, &out1, b, d, c.i, c.j, true)) << c.name;
    EXPECT_EQ(MoxCurveWord(out0) + MoxCurveWord(out1), "EFGH") << c.name;
  }
  MoxCldMeshCurve out;
  // A closed curve gives two arcs, so a missing second output is refused, although the points and
  // indices are good.
  EXPECT_FALSE(MoxCldMeshCurveUtil::Chop(&loop, &out, nullptr, b, d, 2, 4, true));
  EXPECT_FALSE(MoxCldMeshCurveUtil::Chop(&loop, &out, &out, MoxLetterPoint('X'), d, true)) << "p not on the curve";
}

TEST_F(MoxCldMeshCurveUtilTest, ChopFillsTheRegularArcWhenTheOtherIsNot) {
  // p lies in triangle 2 = (A, B, D), after B: the arc p, C, D leaves that
  // triangle without a shared one, the way back p, B, A, D does not.
  MoxCldMeshCurve loop = Word("ABCDA"), out0 = Word("EF"), out1 = Word("GH");
  // Triangle 2 of the web is (A, B, D), the second triple in the order of MakeWeb. C is no corner
  // of it, so p and C have no triangle in common, while p and B do.
  MoxCldMeshPoint p;
  p.SetTriangle(2);
  p.SetPosition(MoxMathPoint(2.2, 0, 0));
  // FALSE here does not mean that nothing was written: the output of the irregular arc keeps its
  // contents and the other is filled. A caller has to look at both outputs.
  EXPECT_FALSE(MoxCldMeshCurveUtil::Chop(&loop, &out0, &out1, p, MoxLetterPoint('D'), 2, 4, true));
  EXPECT_EQ(MoxCurveWord(out0), "EF");
  EXPECT_EQ(MoxCurveWord(out1), "?BAD");
}

TEST_F(MoxCldMeshCurveUtilTest, BreaksAtSortedIndicesAndSkipsThoseOutside) {
  const MoxCldMeshCurve ten = Word("ABCDEFGHAB");
  struct Case {
    MoxRawCollint indices;
    std::vector<std::string> pieces;
  };
  // A break point ends one piece and starts the next, so 7 and 3, once sorted, give points 1 to 3,
  // 3 to 7 and 7 to 10. In the third case 0, 11 and -3 fall outside 1 to 10 and just 5 counts.
  // Breaking at the last point, 10, adds a piece of that single point.
  const Case cases[] = {
      {MoxList({7, 3}), {"ABC", "CDEFG", "GHAB"}},
      {MoxList({}), {"ABCDEFGHAB"}},
      {MoxList({0, 5, 11, -3}), {"ABCDE", "EFGHAB"}},  // the pieces still cover the curve
      {MoxList({10}), {"ABCDEFGHAB", "B"}},
  };
  for (const Case& c : cases) {
    // Each case works on its own copy, since the call takes a pointer to a curve it could change.
    MoxCldMeshCurve curve(ten);
    MoxListPtrMoxCldMeshCurve pieces;
    EXPECT_TRUE(MoxCldMeshCurveUtil::BreakMeshCurve(&curve, c.indices, pieces));
    EXPECT_EQ(Words(pieces), c.pieces) << ::testing::PrintToString(MoxValues(c.indices));
    // The pieces are new curves that belong to the caller.
    MoxCldUtil::ReleaseObjects(pieces);
  }
  MoxListPtrMoxCldMeshCurve pieces;
  EXPECT_FALSE(MoxCldMeshCurveUtil::BreakMeshCurve(nullptr, MoxList({2}), pieces));
}

TEST_F(MoxCldMeshCurveUtilTest, SplicesInEitherDirection) {
  // Points 1..lo stay, the inserted points follow, then points hi+1..n.
  struct Case {
    const char *curve, *insert;
    int i, j;
    bool ok;
    const char* result;
  };
  // With lo and hi the smaller and larger index, 3, 2 keeps A and B, inserts E and F backwards and
  // goes on with D. For 1, 4 no point is left after hi, so the curve ends with the insertion. In
  // the row with BEF the kept B would be followed by the inserted one, and one of them is dropped.
  const Case cases[] = {
      {"ABCD", "EF", 2, 3, true, "ABEFD"},   // in order
      {"ABCD", "EF", 3, 2, true, "ABFED"},   // reversed
      {"ABCD", "EF", 1, 3, true, "AEFD"},
      {"ABCD", "EF", 1, 4, true, "AEF"},     // point hi goes too
      {"ABCD", "BEF", 2, 3, true, "ABEFD"},  // the repeated B is removed
      {"ABCD", "EF", 0, 2, false, "ABCD"},
      {"ABCD", "EF", 2, 5, false, "ABCD"},   // beyond the last point
      {"ABCD", "EF", 7, 9, false, "ABCD"},
  };
  for (const Case& c : cases) {
    MoxCldMeshCurve curve = Word(c.curve), insert = Word(c.insert);
    EXPECT_EQ(MoxCldMeshCurveUtil::Splice(&curve, &insert, c.i, c.j) != FALSE, c.ok) << c.insert << c.i << c.j;
    // A refused splice must leave the curve as it was, which is why those rows expect "ABCD"
    // again.
    EXPECT_EQ(MoxCurveWord(curve), c.result) << c.insert << c.i << c.j;
  }
  MoxCldMeshCurve curve = Word("ABCD"), apart = Word("IJ");
  EXPECT_FALSE(MoxCldMeshCurveUtil::Splice(&curve, &apart, 2, 3)) << "B then I share no triangle";
  EXPECT_EQ(MoxCurveWord(curve), "ABCD");
  EXPECT_FALSE(MoxCldMeshCurveUtil::Splice(&curve, nullptr, 2, 3));
}

TEST_F(MoxCldMeshCurveUtilTest, LocatesPointsAndSegments) {
  MoxCldMeshCurve curve = Word("ABCD"), irregular = Word("ABI"), empty(web.Get());
  EXPECT_EQ(MoxCldMeshCurveUtil::GetMeshPointIndex(&curve, MoxLetterPoint('C')), 3);
  EXPECT_EQ(MoxCldMeshCurveUtil::GetMeshPointIndex(&curve, Between('C', 'D')), 3);
  EXPECT_EQ(MoxCldMeshCurveUtil::GetMeshPointIndex(&curve, MoxLetterPoint('E')), 0) << "E at (5, 0, 0) is beyond D";
  // A is the first point of this curve, yet the answer is 0, because an irregular curve is refused
  // before any point is located.
  EXPECT_EQ(MoxCldMeshCurveUtil::GetMeshPointIndex(&irregular, MoxLetterPoint('A')), 0);
  EXPECT_EQ(MoxCldMeshCurveUtil::GetMeshPointIndex(nullptr, MoxLetterPoint('A')), 0);
  EXPECT_EQ(MoxCldMeshCurveUtil::GetPointIndex(&curve, MoxMathPoint(2.0002, 0, 0)), 2) << "within 0.001 of B";
  // The point is off the segment from B to C by 0.0005, less than 0.001, and gets the index of B.
  // With 0.01 in the next line it is too far away and the answer is 0.
  EXPECT_EQ(MoxCldMeshCurveUtil::GetPointIndex(&curve, MoxMathPoint(2.5, 0.0005, 0)), 2);
  EXPECT_EQ(MoxCldMeshCurveUtil::GetPointIndex(&curve, MoxMathPoint(2.5, 0.01, 0)), 0);
  EXPECT_EQ(MoxCldMeshCurveUtil::GetPointIndex(&empty, MoxMathPoint(1, 0, 0)), 0);
  EXPECT_EQ(MoxCldMeshCurveUtil::GetIndexFromPoint(&curve, MoxMathPoint(3.5, 0, 0)), 3);
  // The curve ends at D, x = 4, and is not prolonged: 3.5 is on the segment starting at point 3,
  // while 4.5 is on none.
  EXPECT_EQ(MoxCldMeshCurveUtil::GetIndexFromPoint(&curve, MoxMathPoint(4.5, 0, 0)), 0);
}

TEST_F(MoxCldMeshCurveUtilTest, FindsTheTrianglesACurveTouches) {
  MoxMeshPtr grid(MoxMakeGrid(2, 1));  // triangles 1, 2 in square (0, 0), 3, 4 in square (1, 0)
  MoxCldMeshCurve curve(grid.Get());
  MoxCldMeshPoint corner, inside;
  // A vertex point touches all the triangles around its vertex, here 1 and 2; the face point
  // touches just its own, 4. The two have no triangle in common, so the curve is irregular, and
  // HasTriangle has to answer for it all the same.
  corner.SetVertex(1);
  corner.SetPosition(MoxMathPoint(0, 0, 0));
  inside.SetTriangle(4);
  inside.SetPosition(MoxMathPoint(1.2, 0.6, 0));
  curve.AppendPoint(corner);
  curve.AppendPoint(inside);
  EXPECT_TRUE(MoxCldMeshCurveUtil::HasTriangle(&curve, 1));
  EXPECT_TRUE(MoxCldMeshCurveUtil::HasTriangle(&curve, 2));
  EXPECT_FALSE(MoxCldMeshCurveUtil::HasTriangle(&curve, 3));
  EXPECT_TRUE(MoxCldMeshCurveUtil::HasTriangle(&curve, 4));
  // The grid has 4 triangles, so 5 is the first number out of range; such numbers are answered
  // with FALSE.
  for (int t : {0, -1, 5, 1000}) EXPECT_FALSE(MoxCldMeshCurveUtil::HasTriangle(&curve, t)) << t;
  EXPECT_FALSE(MoxCldMeshCurveUtil::HasTriangle(nullptr, 1));
}

TEST_F(MoxCldMeshCurveUtilTest, RecognisesHoleCurves) {
  MoxMeshPtr strip(MoxMakeStripWithHole());
  struct Case {
    std::vector<int> vertices;
    bool hole;
  };
  // A hole curve must be closed and follow border edges alone. Its direction does not matter, and
  // the outer border of an open mesh counts as well.
  const Case cases[] = {
      {{6, 7, 11, 10, 6}, true},            // the inner hole
      {{6, 10, 11, 7, 6}, true},            // walked the other way
      {{1, 2, 3, 4, 8, 12, 16, 15, 14, 13, 9, 5, 1}, true},  // the outer border
      {{6, 7, 11, 10}, false},              // not closed
      {{1, 2, 6, 5, 1}, false},             // closed, but 2-6 is an inner edge
  };
  for (const Case& c : cases) {
    MoxCldMeshCurve curve(strip.Get());
    for (int v : c.vertices) {
      // The points get a vertex but no position, so the answer has to come from the vertices and
      // the edges between them.
      MoxCldMeshPoint point;
      point.SetVertex(v);
      curve.AppendPoint(point);
    }
    EXPECT_EQ(MoxCldMeshCurveUtil::IsHoleCurve(&curve) != FALSE, c.hole) << ::testing::PrintToString(c.vertices);
  }
  EXPECT_FALSE(MoxCldMeshCurveUtil::IsHoleCurve(nullptr));
}

TEST_F(MoxCldMeshCurveUtilTest, SortsByLength) {
  MoxCldMeshCurve a = Word("AH"), b = Word("AB"), c = Word("ABCD"), d = Word("A");
  MoxListPtrMoxCldMeshCurve list;
  // The lengths are 7, 1, 3 and 0, so the sorted order is d, b, c, a. The list points to local
  // curves, so it must not go through ReleaseObjects.
  for (MoxCldMeshCurve* curve : {&a, &b, &c, &d}) list.Append(curve);
  MoxCldMeshCurveUtil::SortByLength(list);
  ASSERT_EQ(list.Size(), 4);
  EXPECT_EQ(list[1], &d);
  EXPECT_EQ(list[2], &b);
  EXPECT_EQ(list[3], &c);
  EXPECT_EQ(list[4], &a);
}

TEST_F(MoxCldMeshCurveUtilTest, CreatesThePolylineNurbsCurve) {
  MoxGeoFactory* factory = new MoxGeoFactory();
  // One point makes no curve, and 10000 is the first number that is too large: the 9999 points
  // below are still accepted.
  for (const int n : {1, 10000}) {
    MoxMathSetOfPoints points(n);
    EXPECT_EQ(MoxCldMeshCurveUtil::CreateNurbsCurve(factory, points), nullptr) << n;
  }
  MoxMathSetOfPoints most(9999);
  // This container counts from 0, unlike the points of a mesh curve.
  for (int i = 0; i < 9999; ++i) most.SetPoint(i, MoxMathPoint(i, 0, 0));
  MoxNurbsCurve* longest = MoxCldMeshCurveUtil::CreateNurbsCurve(factory, most);
  ASSERT_NE(longest, nullptr);
  // The parameter is the number of the point counted from 0, so the last of 9999 points is at
  // 9998.
  EXPECT_EQ(longest->Evaluate(9998.0), MoxMathPoint(9998, 0, 0));
  factory->Remove(longest, 0);

  MoxCldMeshCurve curve = Word("ACB");
  MoxNurbsCurve* nurbs = MoxCldMeshCurveUtil::CreateNurbsCurve(factory, &curve);
  ASSERT_NE(nurbs, nullptr);
  ASSERT_EQ(nurbs->GetNumberOfControlPoints(), 3);
  EXPECT_EQ(nurbs->GetFactory(), factory);
  EXPECT_EQ(nurbs->Evaluate(1.0), MoxMathPoint(3, 0, 0));
  // The points are at x = 1, 3 and 2, so parameter 1 gives C, and 1.5 is halfway from C to B: (3 +
  // 2) / 2 = 2.5.
  EXPECT_EQ(nurbs->Evaluate(1.5), MoxMathPoint(2.5, 0, 0));
  factory->Remove(nurbs, 0);
  MoxCldMeshCurve one = Word("A");
  EXPECT_EQ(MoxCldMeshCurveUtil::CreateNurbsCurve(factory, &one), nullptr);
  EXPECT_EQ(MoxCldMeshCurveUtil::CreateNurbsCurve(nullptr, &curve), nullptr);
  // The cast gives the null pointer the type of a curve, so that the overload for mesh curves is
  // the one called.
  EXPECT_EQ(MoxCldMeshCurveUtil::CreateNurbsCurve(factory, static_cast<MoxCldMeshCurve*>(nullptr)), nullptr);
  // The factory goes last, after the curves made in it have been removed.
  factory->Release();
}
}  // namespace
