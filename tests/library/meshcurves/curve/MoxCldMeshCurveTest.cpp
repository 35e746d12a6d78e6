/*
 * Exercises a curve as an ordered list of mesh points, numbered from 1, that may hold a reference
 * on a mesh. Tests that need only point identity spell curves as words, one letter per point and
 * no mesh; those about regularity, vertex paths and normals place vertex, edge and face points on
 * a small grid, and one follows an edge path across a scanned mesh. Where a call is expected to
 * fail, outputs are often filled with a recognisable value first, so that an untouched output can
 * be told from a rewritten one. Reference counts are checked against the mesh, whose owner pointer
 * accounts for one.
 */
#include "MoxCldMeshCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <queue>
#include <string>
#include <vector>

#include "MoxCldInterfaces.h"
#include "MoxCldPolygonQal.h"
#include "MoxICldMesh.h"
#include "MoxCurveWords.h"
#include "MoxInterfaceDictionary.h"
#include "MoxMathBox.h"
#include "MoxMathSetOfPoints.h"
#include "MoxMathSetOfPointsND.h"
#include "MoxMathVector.h"
#include "MoxMeshFixtures.h"
#include "MoxMetaObject.h"
#include "MoxCldTopologyUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxTestCurves.h"
#include "MoxTestData.h"
#include "MoxTestLists.h"

namespace {

// A fatal message as a death-test pattern matching it literally.
std::string Literally(const std::string& iMessage) {
  std::string pattern;
  for (char c : iMessage) {
    // Death tests read the message as a regular expression. Unescaped, the brackets in
    // GetNumPoints() would form an empty group and no longer match the brackets in the text, so
    // they become \(\).
    if (std::string("()[]{}.*+?^$|\\").find(c) != std::string::npos) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

MoxCldMeshCurve Word(const std::string& iWord) {
  MoxCldMeshCurve curve;
  MoxFillCurve(curve, iWord);
  return curve;
}

// Sets no position: the vertex number alone identifies the point. A test that needs coordinates
// has to set them itself.
MoxCldMeshPoint VertexPoint(int iVertex) {
  MoxCldMeshPoint point;
  point.SetVertex(iVertex);
  return point;
}

MoxCldMeshPoint EdgePoint(int iVertex1, int iVertex2, const MoxMathPoint& iPosition) {
  MoxCldMeshPoint point;
  point.SetEdge(iVertex1, iVertex2);
  point.SetPosition(iPosition);
  return point;
}

MoxCldMeshPoint FacePoint(int iTriangle, const MoxMathPoint& iPosition) {
  MoxCldMeshPoint point;
  point.SetTriangle(iTriangle);
  point.SetPosition(iPosition);
  return point;
}

// iMesh may be null, which gives a curve whose points belong to no mesh.
MoxCldMeshCurve VertexCurve(MoxCldPolygon* iMesh, const std::vector<int>& iVertices) {
  MoxCldMeshCurve curve(iMesh);
  for (int v : iVertices) curve.AppendPoint(VertexPoint(v));
  return curve;
}

// ---- Ownership ----

TEST(MoxCldMeshCurve, HoldsOneReferenceOnItsMesh) {
  MoxMeshPtr mesh(MoxMakeSingleTriangle());
  MoxMeshPtr other(MoxMakeSingleTriangle());
  {
    MoxCldMeshCurve curve(mesh.Get());
    EXPECT_EQ(mesh->GetRefCount(), 2u);
    EXPECT_EQ(curve.GetPolyMesh(), mesh.Get());
    MoxCldMeshCurve copy(curve);
    EXPECT_EQ(mesh->GetRefCount(), 3u);
    MoxCldMeshCurve onOther(other.Get());
    // Counts for mesh go from 3 to 2, and for other from 2 to 3: the owner pointer, onOther and
    // now copy.
    copy = onOther;  // moves the reference to the other mesh
    EXPECT_EQ(mesh->GetRefCount(), 2u);
    EXPECT_EQ(other->GetRefCount(), 3u);
    // Assigning a curve without a mesh must give the old reference back, or other would stay at 3.
    copy = MoxCldMeshCurve();
    EXPECT_EQ(copy.GetPolyMesh(), nullptr);
    EXPECT_EQ(other->GetRefCount(), 2u);
  }
  // The block has ended all its curves while both meshes are still held, so a forgotten reference
  // would show here as a count above 1.
  EXPECT_EQ(mesh->GetRefCount(), 1u);
  EXPECT_EQ(other->GetRefCount(), 1u);
}

TEST(MoxCldMeshCurve, CopiesAreDeepAndSelfAssignmentKeepsThePoints) {
  MoxCldMeshCurve curve = Word("ABC");
  MoxCldMeshCurve copy(curve);
  copy.SetMeshPoint(2, MoxLetterPoint('X'));
  EXPECT_EQ(MoxCurveWord(curve), "ABC");
  EXPECT_EQ(MoxCurveWord(copy), "AXC");
  // Through the alias this is a true self-assignment. An assignment that emptied its target before
  // copying would lose the points here.
  MoxCldMeshCurve& self = curve;
  curve = self;
  EXPECT_EQ(MoxCurveWord(curve), "ABC");
}

TEST(MoxCldMeshCurve, EqualityNeedsTheSameMeshAndEqualPoints) {
  MoxMeshPtr mesh(MoxMakeSingleTriangle());
  MoxCldMeshCurve a(mesh.Get()), b(mesh.Get()), onNoMesh;
  MoxFillCurve(a, "ABC");
  MoxFillCurve(b, "ABC");
  MoxFillCurve(onNoMesh, "ABC");
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  EXPECT_FALSE(a == onNoMesh);
  // A shorter curve that matches as far as it goes is still unequal; the next case has equal
  // length and differs in the last point only.
  MoxFillCurve(b, "AB");
  EXPECT_TRUE(a != b);
  MoxFillCurve(b, "ABD");
  EXPECT_TRUE(a != b);
}

// ---- Points ----

TEST(MoxCldMeshCurve, InsertPrependRemove) {
  MoxCldMeshCurve curve = Word("BD");
  EXPECT_TRUE(curve.PrependPoint(MoxLetterPoint('A')));
  // The word is ABD at this point, so C goes in front of D at index 3. Index 5 is then one past
  // the end of ABCD, which is allowed and appends.
  EXPECT_TRUE(curve.InsertPoint(3, MoxLetterPoint('C')));
  EXPECT_TRUE(curve.InsertPoint(5, MoxLetterPoint('E')));
  EXPECT_EQ(MoxCurveWord(curve), "ABCDE");
  EXPECT_TRUE(curve.RemovePoint(1));
  // After the first removal the word is BCDE, so index 4 now means E.
  EXPECT_TRUE(curve.RemovePoint(4));
  EXPECT_EQ(MoxCurveWord(curve), "BCD");
  MoxMathPoint position;
  EXPECT_TRUE(curve.GetPoint(2, position));
  // Point 2 of BCD is C, the third letter, which sits at x = 3.
  EXPECT_EQ(position, MoxMathPoint(3, 0, 0));
  curve.RemoveAllPoints();
  EXPECT_EQ(curve.GetNumPoints(), 0);
}

TEST(MoxCldMeshCurve, IndexPreconditionsAreFatal) {
  MoxCldMeshCurve curve = Word("AB");
  MoxCldMeshPoint point;
  MoxMathPoint position;
  MoxMathVector normal;
  const std::string index = Literally("AssertionFailed:iIndex >= 1 && iIndex <= GetNumPoints()");
  EXPECT_DEATH(curve.GetMeshPoint(0, point), index);
  EXPECT_DEATH(curve.SetMeshPoint(3, point), index);
  EXPECT_DEATH(curve.GetPoint(3, position), index);
  EXPECT_DEATH(curve.GetNextPoint(0, point), index);
  EXPECT_DEATH(curve.GetPreviousPoint(3, point), index);
  // This method words its check differently, with another variable name and a space before the
  // brackets. The patterns match the text literally, so they must follow any change to the
  // asserted expressions.
  EXPECT_DEATH(curve.GetMeshPointNormal(3, normal),
               Literally("AssertionFailed:index >= 1 && index <= GetNumPoints ()"));
  // Inserting accepts one index more than the other calls: 3 would append to this two-point curve,
  // so 4 is the first bad one.
  EXPECT_DEATH(curve.InsertPoint(4, point), Literally("AssertionFailed:1 <= iIndex && iIndex <= GetNumPoints () + 1"));
  EXPECT_DEATH(curve.RemovePoint(3), Literally("AssertionFailed:1 <= iIndex && iIndex <= GetNumPoints ()"));
}

TEST(MoxCldMeshCurve, ClosedLoops) {
  struct Case {
    const char* word;
    // At least two points are needed. A single A is its own first and last point and still counts
    // as open, while AA is the shortest loop.
    bool closed;
  } cases[] = {{"", false}, {"A", false}, {"AA", true}, {"AB", false}, {"ABA", true}, {"ABCD", false}};
  for (const Case& c : cases) EXPECT_EQ(Word(c.word).IsClosedLoop() != FALSE, c.closed) << c.word;
  // Undefined points are never equal, so a curve of them never closes.
  MoxCldMeshCurve undefined;
  undefined.AppendPoint(MoxCldMeshPoint());
  undefined.AppendPoint(MoxCldMeshPoint());
  EXPECT_FALSE(undefined.IsClosedLoop());
}

TEST(MoxCldMeshCurve, SuccessorsAndPredecessors) {
  MoxCldMeshPoint point;
  MoxCldMeshCurve loop = Word("ABCA");
  ASSERT_TRUE(loop.GetNextPoint(3, point));
  EXPECT_EQ(point, MoxLetterPoint('A'));  // point 4
  // Cleared so that the A left by the previous call cannot satisfy the next check.
  point = MoxCldMeshPoint();
  // From the closing point the successor is point 1, not point 2. The two are equal, so a walk
  // round the loop meets A twice.
  ASSERT_TRUE(loop.GetNextPoint(4, point));
  EXPECT_EQ(point, MoxLetterPoint('A'));  // point 1
  ASSERT_TRUE(loop.GetPreviousPoint(1, point));
  EXPECT_EQ(point, MoxLetterPoint('A'));  // point 4
  ASSERT_TRUE(loop.GetPreviousPoint(3, point));
  EXPECT_EQ(point, MoxLetterPoint('B'));

  MoxCldMeshCurve open = Word("ABC");
  // X occurs nowhere in the curve, so it shows that the two failing calls leave the output alone.
  point = MoxLetterPoint('X');
  EXPECT_FALSE(open.GetNextPoint(3, point));
  EXPECT_FALSE(open.GetPreviousPoint(1, point));
  EXPECT_EQ(point, MoxLetterPoint('X'));
  ASSERT_TRUE(open.GetNextPoint(1, point));
  EXPECT_EQ(point, MoxLetterPoint('B'));
}

TEST(MoxCldMeshCurve, EmptyCurveQueriesAnswerFalseAndLeaveOutputs) {
  MoxCldMeshCurve empty;
  MoxCldMeshPoint point = MoxLetterPoint('X');
  EXPECT_FALSE(empty.GetStartPoint(point));
  EXPECT_FALSE(empty.GetEndPoint(point));
  EXPECT_EQ(point, MoxLetterPoint('X'));
  MoxMathBox box(MoxMathPoint(1, 1, 1), MoxMathPoint(2, 2, 2));
  EXPECT_FALSE(empty.GetBox(box));
  EXPECT_EQ(box.GetMin(), MoxMathPoint(1, 1, 1));
  // Starts with two points, so a call that cleared or resized the set before noticing the empty
  // curve would be caught.
  MoxMathSetOfPoints set(2);
  EXPECT_FALSE(empty.GetPoints(set));
  EXPECT_EQ(set.GetNumberOfPoints(), 2);
  MoxMathSetOfPointsND setND;
  EXPECT_FALSE(empty.GetPoints(setND));
  EXPECT_FALSE(empty.Reverse());
  EXPECT_EQ(empty.GetLength(), 0.0);
  EXPECT_EQ(Word("A").GetLength(), 0.0);
}

TEST(MoxCldMeshCurve, PositionsBoxAndLength) {
  MoxCldMeshCurve curve;
  curve.AppendPoint(FacePoint(1, MoxMathPoint(0, 0, 0)));
  curve.AppendPoint(FacePoint(1, MoxMathPoint(3, 4, 0)));
  curve.AppendPoint(FacePoint(2, MoxMathPoint(3, 4, 2)));
  // The first step has length 5, from sides 3 and 4, and the second goes 2 up.
  EXPECT_DOUBLE_EQ(curve.GetLength(), 7.0);
  MoxMathBox box;
  ASSERT_TRUE(curve.GetBox(box));
  EXPECT_EQ(box.GetMin(), MoxMathPoint(0, 0, 0));
  EXPECT_EQ(box.GetMax(), MoxMathPoint(3, 4, 2));
  // The set begins with seven points and must come back with three: its old size is replaced, not
  // kept or added to. The set below likewise changes from dimension 2 to 3.
  MoxMathSetOfPoints set(7);
  ASSERT_TRUE(curve.GetPoints(set));
  ASSERT_EQ(set.GetNumberOfPoints(), 3);
  // The point sets count from 0, unlike the curve, so this is the curve's point 2.
  EXPECT_EQ(set[1], MoxMathPoint(3, 4, 0));
  MoxMathSetOfPointsND setND(2);
  ASSERT_TRUE(curve.GetPoints(setND));
  ASSERT_EQ(setND.GetDimension(), 3);
  ASSERT_EQ(setND.GetNumberOfPoints(), 3);
  // Third point, third coordinate: the z of (3, 4, 2).
  EXPECT_EQ(setND.GetCoord(2, 2), 2.0);
  // The box is reset first, not grown from what it held.
  MoxMathBox big(MoxMathPoint(-9, -9, -9), MoxMathPoint(9, 9, 9));
  ASSERT_TRUE(curve.GetBox(big));
  EXPECT_EQ(big.GetMin(), MoxMathPoint(0, 0, 0));
}

TEST(MoxCldMeshCurve, FindPointAndSubCurves) {
  MoxCldMeshCurve curve = Word("ABCBD");
  // B stands at 2 and at 4, and the first match wins. A result of 0 means not found, which cannot
  // clash with an index because those start at 1.
  EXPECT_EQ(curve.FindPoint(MoxLetterPoint('B')), 2);
  EXPECT_EQ(curve.FindPoint(MoxLetterPoint('D')), 5);
  EXPECT_EQ(curve.FindPoint(MoxLetterPoint('X')), 0);
  EXPECT_EQ(curve.FindPoint(MoxCldMeshPoint()), 0);

  MoxMeshPtr mesh(MoxMakeSingleTriangle());
  MoxCldMeshCurve out(mesh.Get());
  MoxFillCurve(out, "XYZ");
  // Both bounds are included, so 2 to 4 takes three points. They replace the XYZ held before.
  EXPECT_TRUE(curve.GetSubMeshCurve(2, 4, out));
  EXPECT_EQ(MoxCurveWord(out), "BCB");
  EXPECT_EQ(out.GetPolyMesh(), mesh.Get());  // out keeps its own mesh
  EXPECT_TRUE(curve.GetSubMeshCurve(5, 5, out));
  EXPECT_EQ(MoxCurveWord(out), "D");
  // A start below 1, a start behind the end and an end beyond the five points. Each is refused
  // with FALSE, not with a fatal assertion, and the output keeps its D.
  for (auto range : {std::pair<int, int>{0, 2}, {3, 2}, {4, 6}}) {
    EXPECT_FALSE(curve.GetSubMeshCurve(range.first, range.second, out));
    EXPECT_EQ(MoxCurveWord(out), "D");
  }
  // A curve may take a piece of itself.
  EXPECT_TRUE(curve.GetSubMeshCurve(2, 3, curve));
  EXPECT_EQ(MoxCurveWord(curve), "BC");
}

TEST(MoxCldMeshCurve, RemoveDuplicatesDropsConsecutiveRepeatsOnly) {
  struct Case {
    const char* before;
    const char* after;
  } cases[] = {{"AABAA", "ABA"}, {"ABCA", "ABCA"}, {"AAAA", "A"}, {"A", "A"}, {"", ""}, {"ABBCCCD", "ABCD"}};
  for (const Case& c : cases) {
    MoxCldMeshCurve curve = Word(c.before);
    // The result is FALSE for every case, whether points were dropped or not, so it does not tell
    // if the curve changed.
    EXPECT_FALSE(curve.RemoveDuplicates()) << c.before;
    // Only neighbours are compared. ABCA therefore keeps its closing point and stays a loop, and
    // AABAA shrinks to ABA, not AB.
    EXPECT_EQ(MoxCurveWord(curve), c.after) << c.before;
  }
}

TEST(MoxCldMeshCurve, ReverseAndAppend) {
  MoxCldMeshCurve curve = Word("ABCD");
  EXPECT_TRUE(curve.Reverse());
  EXPECT_EQ(MoxCurveWord(curve), "DCBA");

  struct Case {
    // The joint is merged when the second curve starts where the first ends: AB and BC give ABC.
    // At most one point is dropped there, so AB and BB give ABB.
    const char *first, *second, *joined;
  } cases[] = {{"AB", "BC", "ABC"}, {"AB", "CD", "ABCD"}, {"AB", "", "AB"}, {"", "AB", "AB"}, {"AB", "BB", "ABB"}};
  for (const Case& c : cases) {
    MoxCldMeshCurve a = Word(c.first);
    EXPECT_TRUE(a.Append(Word(c.second)));
    EXPECT_EQ(MoxCurveWord(a), c.joined) << c.first << " + " << c.second;
  }
  MoxCldMeshCurve loop = Word("AB");
  // The source grows while it is being appended, so the number of points to copy must not be read
  // from the growing curve. B and A differ at the joint, hence all four letters stay.
  loop.Append(loop);
  EXPECT_EQ(MoxCurveWord(loop), "ABAB");
}

// ---- Regularity on a mesh ----
//
// The 2 by 1 grid: vertices 1 2 3 along y = 0 and 4 5 6 along y = 1;
// triangles 1 = (1, 2, 5), 2 = (1, 5, 4), 3 = (2, 3, 6), 4 = (2, 6, 5).

TEST(MoxCldMeshCurve, IsRegularWithoutAListStopsAtTheFirstGap) {
  MoxMeshPtr mesh(MoxMakeGrid(2, 1));
  // The pairs 1-2 and 2-5 lie in triangle 1, and 5-6 in triangle 4.
  EXPECT_TRUE(VertexCurve(mesh.Get(), {1, 2, 5, 6}).IsRegular());
  // With fewer than two points there is no pair that could fail, so the curve counts as regular.
  EXPECT_TRUE(VertexCurve(mesh.Get(), {}).IsRegular());
  EXPECT_TRUE(VertexCurve(mesh.Get(), {3}).IsRegular());
  EXPECT_FALSE(VertexCurve(mesh.Get(), {1, 3}).IsRegular());
  // The same vertex twice is no edge of the mesh.
  EXPECT_FALSE(VertexCurve(mesh.Get(), {1, 2, 2, 5}).IsRegular());
  // Without a mesh no pair shares a triangle.
  EXPECT_FALSE(VertexCurve(nullptr, {1, 2}).IsRegular());
}

TEST(MoxCldMeshCurve, IsRegularFillsTheCommonTriangles) {
  MoxMeshPtr mesh(MoxMakeGrid(2, 1));
  MoxRawCollint triangles;
  EXPECT_TRUE(VertexCurve(mesh.Get(), {1, 2, 5, 6}).IsRegular(&triangles));
  // The list has one entry per point: entry i is a triangle shared by points i and i + 1, and the
  // last is 0 because nothing follows. Edge 2-5 lies in triangles 1 and 4, of which 1 is reported.
  EXPECT_EQ(MoxValues(triangles), (std::vector<int>{1, 1, 4, 0}));

  triangles.RemoveAll();
  EXPECT_FALSE(VertexCurve(mesh.Get(), {1, 5, 3}).IsRegular(&triangles));
  // Vertices 5 and 3 share no triangle, which is also written as 0. A 0 before the last entry
  // therefore marks a gap.
  EXPECT_EQ(MoxValues(triangles), (std::vector<int>{1, 0, 0}));

  // With a list the scan goes on past a gap.
  triangles.RemoveAll();
  EXPECT_FALSE(VertexCurve(mesh.Get(), {1, 3, 2, 5}).IsRegular(&triangles));
  // The gap 1-3 gives the leading 0, then 3-2 lies in triangle 3 and 2-5 in triangle 1.
  EXPECT_EQ(MoxValues(triangles), (std::vector<int>{0, 3, 1, 0}));

  // Mixed kinds: a face point of triangle 1, an edge point on 2-5 and a face
  // point of triangle 4 across that edge.
  MoxCldMeshCurve mixed(mesh.Get());
  mixed.AppendPoint(FacePoint(1, MoxMathPoint(0.6, 0.3, 0)));
  mixed.AppendPoint(EdgePoint(2, 5, MoxMathPoint(1, 0.5, 0)));
  mixed.AppendPoint(FacePoint(4, MoxMathPoint(1.4, 0.6, 0)));
  mixed.AppendPoint(FacePoint(4, MoxMathPoint(1.4, 0.6, 0)));  // a repeat passes
  triangles.RemoveAll();
  EXPECT_TRUE(mixed.IsRegular(&triangles));
  // The edge point belongs to triangles 1 and 4, which lets the curve cross over. The repeated
  // face point shares triangle 4 with itself, whereas a repeated vertex breaks regularity.
  EXPECT_EQ(MoxValues(triangles), (std::vector<int>{1, 4, 4, 0}));
}

TEST(MoxCldMeshCurve, VertexPaths) {
  MoxMeshPtr mesh(MoxMakeGrid(2, 1));
  MoxRawCollint vertices;
  ASSERT_TRUE(VertexCurve(mesh.Get(), {1, 2, 6, 5, 1}).GetVertexPath(vertices));
  EXPECT_EQ(MoxValues(vertices), (std::vector<int>{1, 2, 6, 5, 1}));
  EXPECT_TRUE(VertexCurve(mesh.Get(), {}).IsAVertexPath());

  // Makes six entries out of five, so the size check at the end shows whether either failing call
  // cleared or refilled the list.
  vertices.Append(99);
  EXPECT_FALSE(VertexCurve(mesh.Get(), {1, 3}).GetVertexPath(vertices));  // not regular
  MoxCldMeshCurve withEdgePoint = VertexCurve(mesh.Get(), {1, 2});
  withEdgePoint.AppendPoint(EdgePoint(2, 5, MoxMathPoint(1, 0.5, 0)));
  // Vertex 2 and the point on edge 2-5 share a triangle, so the curve has no gap; it is the edge
  // point alone that rules out a vertex path.
  EXPECT_TRUE(withEdgePoint.IsRegular());
  EXPECT_FALSE(withEdgePoint.IsAVertexPath());
  EXPECT_FALSE(withEdgePoint.GetVertexPath(vertices));
  EXPECT_EQ(vertices.Size(), 6);  // untouched
}

TEST(MoxCldMeshCurve, MeshPointNormals) {
  MoxMeshPtr mesh(MoxMakeGrid(2, 1));
  MoxCldMeshCurve curve(mesh.Get());
  curve.AppendPoint(VertexPoint(5));
  curve.AppendPoint(EdgePoint(2, 5, MoxMathPoint(1, 0.5, 0)));
  curve.AppendPoint(FacePoint(3, MoxMathPoint(1.6, 0.3, 0)));
  curve.AppendPoint(MoxCldMeshPoint());
  for (int i = 1; i <= 3; ++i) {
    MoxMathVector normal;
    ASSERT_TRUE(curve.GetMeshPointNormal(i, normal)) << i;
    // The grid is flat and its triangles run counterclockwise seen from above, for example (1, 2,
    // 5), so vertex, edge and face points should all have the normal (0, 0, 1).
    EXPECT_NEAR(normal.GetZ(), 1.0, 1e-12) << i;
  }
  MoxMathVector normal;
  // The fourth point was never set to a vertex, edge or triangle, so there is nothing to take a
  // normal from.
  EXPECT_FALSE(curve.GetMeshPointNormal(4, normal));
}

// A shortest edge path between two vertices (breadth-first over ring 1).
std::vector<int> ShortestEdgePath(MoxCldPolygon* iMesh, int iFrom, int iTo) {
  MoxCldTopologyUtil* topology = new MoxCldTopologyUtil(iMesh);
  // Indexed by vertex number, hence one extra place. Since vertices count from 1, a 0 can mean not
  // reached yet.
  std::vector<int> previous(static_cast<size_t>(iMesh->GetNbPoints(TRUE)) + 1, 0);
  std::queue<int> queue;
  // The start is its own predecessor, which marks it as reached and keeps the search from entering
  // it again.
  previous[iFrom] = iFrom;
  queue.push(iFrom);
  MoxRawCollint ring;
  while (!queue.empty() && !previous[iTo]) {
    const int v = queue.front();
    queue.pop();
    topology->GetNeighborVertices(v, ring);
    for (int w : ring)
      if (!previous[w]) {
        // Only the first visit sets the predecessor. Vertices leave the queue in order of
        // distance, so that visit comes along a shortest path.
        previous[w] = v;
        queue.push(w);
      }
  }
  topology->Release();
  std::vector<int> path;
  // An unreachable goal gives an empty path.
  if (!previous[iTo]) return path;
  // Walks back from the goal, so inserting at the front restores the order from start to goal.
  for (int v = iTo; v != iFrom; v = previous[v]) path.insert(path.begin(), v);
  path.insert(path.begin(), iFrom);
  return path;
}

TEST(MoxCldMeshCurve, RegularityOfAnEdgePathOnAScan) {
  MOX_REQUIRE_TEST_FILE(file, "bunny/bunny.off");
  MoxMeshPtr owner(static_cast<MoxCldPolygonQal*>(MoxLoadTestMesh("bunny/bunny.off")));
  MoxCldPolygon* mesh = owner.Get();
  ASSERT_NE(mesh, nullptr);
  const std::vector<int> vertices = ShortestEdgePath(mesh, 1, mesh->GetNbPoints(TRUE));
  // Also stops the test when no path was found, and leaves enough points for one to be taken out
  // of the middle later.
  ASSERT_GT(vertices.size(), 10u);
  MoxCldMeshCurve* curve = new MoxCldMeshCurve(mesh);
  for (int v : vertices) {
    MoxCldMeshPoint point = VertexPoint(v);
    MoxMathPoint position;
    mesh->GetPoint(v, position);
    point.SetPosition(position);
    curve->AppendPoint(point);
  }
  MoxRawCollint triangles;
  ASSERT_TRUE(curve->IsRegular(&triangles));
  for (int i = 1; i < curve->GetNumPoints(); ++i) {
    int corners[3];
    // The triangle list counts from 1 and the vector from 0, so triangles[i] must contain
    // vertices[i - 1] and vertices[i].
    ASSERT_TRUE(mesh->GetTriangle(triangles[i], corners)) << i;
    const std::vector<int> c(corners, corners + 3);
    EXPECT_NE(std::find(c.begin(), c.end(), vertices[i - 1]), c.end()) << i;
    EXPECT_NE(std::find(c.begin(), c.end(), vertices[i]), c.end()) << i;
  }
  MoxRawCollint vertexPath;
  ASSERT_TRUE(curve->GetVertexPath(vertexPath));
  EXPECT_EQ(MoxValues(vertexPath), vertices);

  MoxListPtrMoxCldMeshCurve curves;
  curves.Append(curve);
  MoxTestWriteCurves("bunny-edge-path", mesh, curves, "path");

  // Two vertices two steps apart on a shortest path share no edge.
  curve->RemovePoint(curve->GetNumPoints() / 2);
  EXPECT_FALSE(curve->IsRegular());
  // The list still points to this curve but is not passed to ReleaseObjects; doing both would
  // release the curve twice.
  curve->Release();
}

// ---- Object model ----

TEST(MoxCldMeshCurve, ClassIdentity) {
  MoxCldMeshCurve* curve = new MoxCldMeshCurve();
  EXPECT_TRUE(curve->IsA("MoxCldMeshCurve"));
  EXPECT_TRUE(curve->IsAKindOf("MoxBaseUnknown"));
  // IsA asks for the exact class, while IsAKindOf above also accepts a base class.
  EXPECT_FALSE(curve->IsA("MoxBaseUnknown"));
  EXPECT_STREQ(curve->MetaObject()->GetModuleName(), "MoxPolyMeshOperatorsBase");
  MoxBaseUnknown* made = curve->CreateItself();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsA("MoxCldMeshCurve"));
  // CreateItself makes a separate object, which the caller has to release.
  made->Release();
  curve->Release();
}

TEST(MoxCldMeshCurve, InterfaceFromTheFactory) {
  EXPECT_EQ(MoxCldInterfaces::GetMoxICldMeshCurve(nullptr), nullptr);
  MoxMeshPtr mesh(MoxMakeSingleTriangle());
  MoxICldMeshCurve* curve = MoxCldInterfaces::GetMoxICldMeshCurve(mesh.Get());
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->GetPolyMesh(), mesh.Get());
  EXPECT_EQ(curve->GetRefCount(), 1u);  // the interface holds the only reference
  EXPECT_EQ(mesh->GetRefCount(), 2u);
  EXPECT_TRUE(curve->IsA("MoxCldMeshCurve"));
  EXPECT_EQ(static_cast<MoxCldMeshCurve*>(curve)->GetNumPoints(), 0);
  // Dropping the only reference destroys the curve, which in turn returns its reference on the
  // mesh, from 2 back to 1.
  curve->Release();
  EXPECT_EQ(mesh->GetRefCount(), 1u);
}

TEST(MoxCldMeshCurve, RegisteredWithTheInterfaceDictionary) {
  EXPECT_STREQ(MoxInterfaceDictionary::InterfaceName(IID_MoxICldMeshCurve), "MoxICldMeshCurve");
  MoxInterfaceDictionary::AdapterCreator adapt =
      MoxInterfaceDictionary::FindAdapter("MoxCldMeshCurve", IID_MoxICldMeshCurve);
  ASSERT_NE(adapt, nullptr);
  MoxCldMeshCurve* curve = new MoxCldMeshCurve();
  void* curveInterface = nullptr;
  ASSERT_EQ(adapt(curve, &curveInterface), S_OK);
  // The interface may sit at another address than the object itself, so the comparison goes
  // through the cast.
  EXPECT_EQ(curveInterface, static_cast<MoxICldMeshCurve*>(curve));
  // One reference comes from new and one from the adapter, so the interface and the curve are each
  // released once.
  EXPECT_EQ(curve->GetRefCount(), 2u);
  static_cast<MoxICldMeshCurve*>(curveInterface)->Release();
  // Starts as a valid pointer, so the null afterwards proves that a refused query overwrites its
  // output.
  void* none = curve;
  EXPECT_EQ(curve->QueryInterface(IID_MoxICldMesh, &none), E_FAIL);
  EXPECT_EQ(none, nullptr);
  curve->Release();
}

}  // namespace
