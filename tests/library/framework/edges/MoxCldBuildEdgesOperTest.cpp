/*
 * Checks the edge table on small meshes whose edges can be numbered by hand. A build walks the
 * triangles in order, gives each new edge the next number from 1, and records its ends, up to two
 * triangles and an attribute record number. Later tests remove or rewrite edges, walk them with
 * the iterator, and store attribute values through the record numbers. The helpers below turn the
 * table into plain vectors so a whole table can be compared at once. A build has to come before
 * queries by edge number, and the last test pins the fatal messages for breaking that or the
 * number ranges.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "MoxCldBuildEdgesOper.h"
#include "MoxCldPolygonQal.h"
#include "MoxICldEdgeIterator.h"
#include "MoxICldMesh.h"
#include "MoxMeshFixtures.h"
#include "MoxTestLists.h"

namespace {

// Triangles (1, 2, 3) and (1, 3, 4): a square cut along its diagonal 1-3.
MoxCldPolygonQal* MakeTwoTriangles() {
  // Points 1 to 4 go round the unit square; corner numbers count from 1.
  const double xyz[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  const int corners[] = {1, 2, 3, 1, 3, 4};
  return MoxCldPolygonQal::CreateFromArrays(4, xyz, 2, corners);
}

// One row of the edge table as plain values. Comparison is field by field, so 1-2 and 2-1 differ
// here, and tests using it also check the orientation.
struct Edge {
  int a, b, t0, t1;
  bool operator==(const Edge& o) const { return a == o.a && b == o.b && t0 == o.t0 && t1 == o.t1; }
};
std::ostream& operator<<(std::ostream& os, const Edge& e) {
  return os << "(" << e.a << "-" << e.b << " t" << e.t0 << "," << e.t1 << ")";
}
// Asks for the count that includes removed edges, so edge e is found at index e - 1 even after a
// removal.
std::vector<Edge> Edges(const MoxCldBuildEdgesOper& iEdges) {
  std::vector<Edge> out;
  for (int e = 1; e <= iEdges.GetNbEdges(true); ++e) {
    Edge edge{};
    iEdges.GetEdge(e, edge.a, edge.b, edge.t0, edge.t1);
    out.push_back(edge);
  }
  return out;
}
// Flattens the table to three numbers per listed triangle. iNbListed must not exceed the number of
// listed triangles, because a position beyond it is fatal.
std::vector<int> TriangleEdges(const MoxCldBuildEdgesOper& iEdges, int iNbListed) {
  std::vector<int> out;
  for (int i = 1; i <= iNbListed; ++i) {
    int e0, e1, e2;
    iEdges.GetTriangleEdges(i, e0, e1, e2);
    out.insert(out.end(), {e0, e1, e2});
  }
  return out;
}
// The pointer has to start as null, since GetEdgeIterator releases whatever it is handed. The
// reference received is released again before returning.
std::vector<int> Iterate(MoxCldBuildEdgesOper& iEdges) {
  MoxICldEdgeIterator* iterator = nullptr;
  EXPECT_EQ(iEdges.GetEdgeIterator(&iterator), S_OK);
  std::vector<int> visited;
  if (!iterator) return visited;
  int e = 0;
  for (MoxBoolean more = iterator->First(&e); more; more = iterator->Next(&e)) visited.push_back(e);
  iterator->Release();
  return visited;
}

// A mesh that does not offer the mesh extension.
class MeshWithoutExtension : public MoxCldPolygonQal {
 public:
  // Refuses just the one interface and forwards other requests to the base class, so the mesh
  // otherwise behaves as usual.
  HRESULT QueryInterface(const IID& iIID, void** oObject) override {
    if (iIID == IID_MoxICldMesh) {
      *oObject = nullptr;
      return E_FAIL;
    }
    return MoxCldPolygonQal::QueryInterface(iIID, oObject);
  }
};

}  // namespace

// A fresh record has 0 for both triangles, the edge index and the attribute record; 0 serves as
// "none" because real numbers start at 1.
TEST(CldBarRecord, EqualInEitherOrientation) {
  CldBarRecord ab(1, 2), ba(2, 1), ac(1, 3);
  EXPECT_TRUE(ab == ba);
  EXPECT_FALSE(ab != ba);
  EXPECT_TRUE(ab != ac);
  EXPECT_EQ(ab.GetTriangle0(), 0);
  EXPECT_EQ(ab.GetTriangle1(), 0);
  EXPECT_EQ(ab.GetEdgeIndex(), 0);
  EXPECT_EQ(ab.GetAttribute(), 0u);
}

// Triangle 1 creates edges 1-2, 2-3 and 3-1 as numbers 1 to 3. Triangle 2 starts with 1-3, finds
// edge 3 already there and fills its second triangle, then adds 3-4 and 4-1 as 4 and 5.
TEST(MoxCldBuildEdgesOper, TwoTrianglesGiveFiveEdgesInTheOrientationOfTheirFirstTriangle) {
  MoxMeshPtr mesh(MakeTwoTriangles());
  MoxCldBuildEdgesOper edges;
  edges.Build(mesh.Get());
  EXPECT_EQ(edges.GetNbEdges(true), 5);
  EXPECT_EQ(edges.GetNbEdges(false), 5);
  // Edge 3 runs 3-1 as in triangle 1, although triangle 2 runs it 1-3.
  const std::vector<Edge> expected = {{1, 2, 1, 0}, {2, 3, 1, 0}, {3, 1, 1, 2}, {3, 4, 2, 0}, {4, 1, 2, 0}};
  EXPECT_EQ(Edges(edges), expected);
  EXPECT_EQ(TriangleEdges(edges, 2), (std::vector<int>{1, 2, 3, 3, 4, 5}));
}

TEST(MoxCldBuildEdgesOper, InvalidListedTriangleGetsNoEdges) {
  MoxMeshPtr mesh(MakeTwoTriangles());
  MoxCldBuildEdgesOper edges;
  edges.BuildFromTriangles(mesh.Get(), MoxList({2, 0, 77, 1}));
  // Entries 0 and 77 name no triangle but still hold their positions, each with three zeros.
  // Triangle 2 takes edges 1 to 3 as the first listed; triangle 1, in position 4, adds 4 and 5 and
  // ends on the shared edge 1.
  EXPECT_EQ(TriangleEdges(edges, 4), (std::vector<int>{1, 2, 3, 0, 0, 0, 0, 0, 0, 4, 5, 1}));
  // Listed order decides numbering, orientation and triangle0.
  const std::vector<Edge> expected = {{1, 3, 2, 1}, {3, 4, 2, 0}, {4, 1, 2, 0}, {1, 2, 1, 0}, {2, 3, 1, 0}};
  EXPECT_EQ(Edges(edges), expected);
}

TEST(MoxCldBuildEdgesOper, BuildListsOnlyValidTriangles) {
  MoxMeshPtr mesh(MoxMakeGrid(2, 1));  // triangles 1..4
  ASSERT_TRUE(mesh->RemoveTriangle(2));
  MoxCldBuildEdgesOper edges;
  edges.Build(mesh.Get());
  // Positions follow the valid triangles 1, 3, 4; no position for triangle 2.
  int e0, e1, e2;
  edges.GetTriangleEdges(2, e0, e1, e2);
  // Position 2 is triangle 3. Triangle 1 used up numbers 1 to 3, and the first side of triangle 3
  // is new, so it gets 4.
  EXPECT_EQ(e0, 4);
  // The three remaining triangles have nine sides, two of which are repeats of an edge already
  // listed.
  EXPECT_EQ(edges.GetNbEdges(true), 7);
  for (const Edge& e : Edges(edges)) {
    EXPECT_NE(e.t0, 2);
    EXPECT_NE(e.t1, 2);
  }
}

TEST(MoxCldBuildEdgesOper, ThirdTriangleOnANonManifoldEdgeOverwritesTriangle1) {
  MoxMeshPtr mesh(MoxMakeThreeTrianglesOnEdge());  // (1,2,3), (2,1,4), (1,2,5)
  MoxCldBuildEdgesOper edges;
  edges.Build(mesh.Get());
  EXPECT_EQ(edges.GetNbEdges(true), 7);
  const std::vector<Edge> all = Edges(edges);
  // Triangle 2 was written to the second slot first and then replaced by triangle 3, so the edge
  // row alone does not give every triangle on a non-manifold edge. The per-triangle list checked
  // next still shows edge 1 for all three.
  EXPECT_EQ(all[0], (Edge{1, 2, 1, 3}));
  EXPECT_EQ(TriangleEdges(edges, 3), (std::vector<int>{1, 2, 3, 1, 4, 5, 1, 6, 7}));
}

// Removal sets both ends to 0 and leaves the row in place. Numbers held elsewhere, such as those
// in the triangle list, therefore stay usable; only the count of valid edges drops.
TEST(MoxCldBuildEdgesOper, RemovedEdgeKeepsEveryNumberAndIsSkippedByTheIterator) {
  MoxMeshPtr mesh(MakeTwoTriangles());
  MoxCldBuildEdgesOper edges;
  edges.Build(mesh.Get());
  EXPECT_TRUE(edges.RemoveEdge(2));
  EXPECT_EQ(edges.GetNbEdges(true), 5);
  EXPECT_EQ(edges.GetNbEdges(false), 4);
  EXPECT_FALSE(edges.IsValidEdge(2));
  EXPECT_TRUE(edges.IsValidEdge(3));
  int a = -1, b = -1;
  edges.GetEdge(2, a, b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  edges.GetEdge(4, a, b);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 4);
  EXPECT_EQ(Iterate(edges), (std::vector<int>{1, 3, 4, 5}));
  // Removing again does not count it out twice.
  EXPECT_TRUE(edges.RemoveEdge(2));
  EXPECT_EQ(edges.GetNbEdges(false), 4);
  // With every row removed the iterator must find nothing, although the table still has five rows.
  for (int e : {1, 3, 4, 5}) edges.RemoveEdge(e);
  EXPECT_EQ(edges.GetNbEdges(false), 0);
  EXPECT_EQ(Iterate(edges), std::vector<int>{});
}

TEST(MoxCldBuildEdgesOper, UpdateEdgeRewritesTheVerticesAndKeepsTheValidCount) {
  MoxMeshPtr mesh(MakeTwoTriangles());
  MoxCldBuildEdgesOper edges;
  edges.Build(mesh.Get());
  EXPECT_TRUE(edges.UpdateEdge(4, 1, 2));
  int a, b;
  edges.GetEdge(4, a, b);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  // Edge 4 now has the same ends as edge 1, yet both stay as separate rows and both count as
  // valid. The comparison looks at the ends in either order, not at the edge numbers.
  EXPECT_TRUE(edges.EdgesAreIdentical(1, 4));
  EXPECT_TRUE(edges.UpdateEdge(4, 2, 1));
  EXPECT_TRUE(edges.EdgesAreIdentical(4, 1));
  EXPECT_FALSE(edges.EdgesAreIdentical(1, 2));
  EXPECT_TRUE(edges.EdgesAreIdentical(3, 3));
  EXPECT_EQ(edges.GetNbEdges(false), 5);
  // Writing 0, 0 leaves the edge in the same state as a removal, so the valid count has to go down
  // here too.
  edges.UpdateEdge(4, 0, 0);
  EXPECT_FALSE(edges.IsValidEdge(4));
  EXPECT_EQ(edges.GetNbEdges(false), 4);
}

TEST(MoxCldBuildEdgesOper, GetVerticesListsTheEndsOfValidEdgesAscendingOnce) {
  MoxMeshPtr mesh(MakeTwoTriangles());
  MoxCldBuildEdgesOper edges;
  // The 42 shows that a failed call leaves the caller's list alone.
  MoxRawCollint vertices = MoxList({42});
  EXPECT_FALSE(edges.GetVertices(vertices));  // no mesh yet
  EXPECT_EQ(MoxValues(vertices), std::vector<int>{42});
  edges.BuildFromTriangles(mesh.Get(), MoxList({2, 1}));
  EXPECT_TRUE(edges.GetVertices(vertices));
  EXPECT_EQ(MoxValues(vertices), (std::vector<int>{1, 2, 3, 4}));
  // Edges 2 and 3 are the only ones at vertex 4, so it drops out of the list. Vertex 3 stays, held
  // by edges 1-3 and 2-3.
  edges.RemoveEdge(2);  // 3-4
  edges.RemoveEdge(3);  // 4-1
  EXPECT_TRUE(edges.GetVertices(vertices));
  EXPECT_EQ(MoxValues(vertices), (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(edges.GetTriangles(vertices));
}

// One reference belongs to the test's own pointer and one to the operator, so a count of 2 means
// the mesh is held by the table. A new build must give up the old mesh, and the end of the inner
// block must give up the last one.
TEST(MoxCldBuildEdgesOper, EachBuildReplacesTheTableAndTheMeshReference) {
  MoxMeshPtr first(MoxMakeOctahedron());
  MoxMeshPtr second(MakeTwoTriangles());
  {
    MoxCldBuildEdgesOper edges;
    edges.Build(first.Get());
    EXPECT_EQ(edges.GetNbEdges(true), 12);
    EXPECT_EQ(first->GetRefCount(), 2u);
    // Leaves the first table with 11 valid edges, so the count of 5 after the next build shows
    // that removals are not carried over.
    edges.RemoveEdge(1);
    edges.Build(second.Get());
    EXPECT_EQ(first->GetRefCount(), 1u);
    EXPECT_EQ(second->GetRefCount(), 2u);
    EXPECT_EQ(edges.GetNbEdges(true), 5);
    EXPECT_EQ(edges.GetNbEdges(false), 5);
    EXPECT_EQ(TriangleEdges(edges, 2), (std::vector<int>{1, 2, 3, 3, 4, 5}));
    edges.Build(second.Get());  // the same mesh again
    // A rebuild on the mesh already held must neither add a second reference nor lose the one it
    // has.
    EXPECT_EQ(second->GetRefCount(), 2u);
    edges.Build(nullptr);  // nothing happens
    EXPECT_EQ(edges.GetNbEdges(true), 5);
  }
  EXPECT_EQ(second->GetRefCount(), 1u);
}

// The surface is closed: eight triangles with three sides each, every side shared by two, give 24
// / 2 = 12 edges and no empty triangle slot.
TEST(MoxCldBuildEdgesOper, OctahedronEdgesEachHaveTwoTrianglesHoldingBothEnds) {
  MoxMeshPtr mesh(MoxMakeOctahedron());
  MoxCldBuildEdgesOper edges;
  edges.Build(mesh.Get());
  ASSERT_EQ(edges.GetNbEdges(true), 12);
  for (const Edge& e : Edges(edges)) {
    for (int t : {e.t0, e.t1}) {
      ASSERT_NE(t, 0) << e;
      int c[3];
      mesh->GetTriangle(t, c);
      EXPECT_TRUE(std::count(c, c + 3, e.a) == 1 && std::count(c, c + 3, e.b) == 1) << e << " triangle " << t;
    }
    EXPECT_NE(e.t0, e.t1);
  }
}

// The expected table is built from the list returned by GetVertexTriangles, in that same order,
// because the order of the triangles decides the edge numbers.
TEST(MoxCldBuildEdgesOper, BuildFromVerticesUsesTheTrianglesAroundThem) {
  MoxMeshPtr mesh(MoxMakeGrid(2, 2));
  const int centre = MoxGridVertex(2, 1, 1);
  MoxCldBuildEdgesOper edges;
  edges.BuildFromVertices(mesh.Get(), MoxList({centre}));
  MoxRawCollint around;
  mesh->GetVertexTriangles(centre, around);
  MoxCldBuildEdgesOper expected;
  expected.BuildFromTriangles(mesh.Get(), around);
  // Without this, two empty tables would compare equal and the test would prove nothing.
  EXPECT_GT(edges.GetNbEdges(true), 0);
  EXPECT_EQ(Edges(edges), Edges(expected));
  EXPECT_EQ(TriangleEdges(edges, around.Size()), TriangleEdges(expected, around.Size()));
}

// Starts from a table that is already built, so that "does nothing" can be seen: the five old
// edges remain, and the reference count of 1 shows the refused mesh was not kept.
TEST(MoxCldBuildEdgesOper, BuildFromVerticesDoesNothingWithoutTheMeshExtension) {
  MoxMeshPtr built(MakeTwoTriangles());
  MoxCldBuildEdgesOper edges;
  edges.Build(built.Get());
  MeshWithoutExtension* bare = new MeshWithoutExtension;
  const int corners[] = {1, 2, 3};
  const double xyz[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  ASSERT_EQ(bare->AddArrays(3, xyz, 1, corners), 1);
  edges.BuildFromVertices(bare, MoxList({1, 2, 3}));
  EXPECT_EQ(edges.GetNbEdges(true), 5);  // the previous table
  EXPECT_EQ(bare->GetRefCount(), 1u);
  bare->Release();
}

// ---- Edge iterator ----

TEST(MoxCldEdgeIterator, HandOutReleasesThePointerPassedInAndGivesOneReference) {
  MoxMeshPtr mesh(MakeTwoTriangles());
  MoxCldBuildEdgesOper edges;
  edges.Build(mesh.Get());
  MoxICldEdgeIterator* iterator = nullptr;
  ASSERT_EQ(edges.GetEdgeIterator(&iterator), S_OK);
  ASSERT_NE(iterator, nullptr);
  EXPECT_EQ(iterator->GetRefCount(), 1u);
  MoxICldEdgeIterator* old = iterator;
  // Keeps the first iterator alive after the second call has released it, so that its count can
  // still be read.
  old->AddRef();
  ASSERT_EQ(edges.GetEdgeIterator(&iterator), S_OK);
  EXPECT_NE(iterator, old);
  EXPECT_EQ(old->GetRefCount(), 1u);  // only our extra reference is left
  old->Release();
  EXPECT_TRUE(iterator->IsA("MoxCldEdgeIterator"));
  // A non-null start value shows that the failed query itself sets the output to null.
  void* other = reinterpret_cast<void*>(1);
  EXPECT_EQ(iterator->QueryInterface(IID_MoxICldMesh, &other), E_FAIL);
  EXPECT_EQ(other, nullptr);
  iterator->Release();
  EXPECT_EQ(edges.GetEdgeIterator(nullptr), E_FAIL);
}

TEST(MoxCldEdgeIterator, FirstRestartsAndAnEmptyTableHasNoEdge) {
  // An iterator can be had even before any build; it just has no edge to give.
  MoxCldBuildEdgesOper never;
  EXPECT_EQ(Iterate(never), std::vector<int>{});

  MoxMeshPtr mesh(MakeTwoTriangles());
  MoxCldBuildEdgesOper edges;
  edges.Build(mesh.Get());
  // Takes out the very first edge, so First has to search on to edge 2 instead of returning row 1.
  edges.RemoveEdge(1);
  MoxICldEdgeIterator* iterator = nullptr;
  ASSERT_EQ(edges.GetEdgeIterator(&iterator), S_OK);
  int e = 0;
  EXPECT_TRUE(iterator->First(&e));
  EXPECT_EQ(e, 2);
  EXPECT_TRUE(iterator->Next(&e));
  EXPECT_EQ(e, 3);
  EXPECT_TRUE(iterator->First(&e));
  EXPECT_EQ(e, 2);
  iterator->Release();
}

// ---- Attributes ----

TEST(MoxCldBuildEdgesOper, AttributesAreStoredPerEdgeInRecordsTakenOnFirstWrite) {
  MoxMeshPtr mesh(MakeTwoTriangles());
  MoxCldBuildEdgesOper edges;
  edges.Build(mesh.Get());
  ASSERT_TRUE(edges.DefineEdgeAttribute(1, 4));  // cost
  ASSERT_TRUE(edges.DefineEdgeAttribute(2, 4));  // heap index
  EXPECT_FALSE(edges.DefineEdgeAttribute(1, 4));
  EXPECT_FALSE(edges.DefineEdgeAttribute(0, 4));

  // Defining attributes gives no edge a record yet; the number stays 0 until the first write.
  EXPECT_EQ(edges.GetEdgesRecordAttribute(3), 0u);
  for (int e = 1; e <= 5; ++e) {
    const float cost = 0.5f * static_cast<float>(e);
    const int index = 10 * e;
    ASSERT_TRUE(edges.SetEdgeAttribute(e, 1, reinterpret_cast<const char*>(&cost)));
    ASSERT_TRUE(edges.SetEdgeAttribute(e, 2, reinterpret_cast<const char*>(&index)));
  }
  // The set proves that the five edges got five different records, none of them 0. Both attributes
  // of an edge lie in its one record.
  std::set<MoxDataWord> records;
  for (int e = 1; e <= 5; ++e) {
    float cost = 0;
    int index = 0;
    ASSERT_TRUE(edges.GetEdgeAttribute(e, 1, reinterpret_cast<char*>(&cost)));
    ASSERT_TRUE(edges.GetEdgeAttribute(e, 2, reinterpret_cast<char*>(&index)));
    EXPECT_EQ(cost, 0.5f * static_cast<float>(e));
    EXPECT_EQ(index, 10 * e);
    records.insert(edges.GetEdgesRecordAttribute(e));
  }
  EXPECT_EQ(records.size(), 5u);
  EXPECT_EQ(records.count(0), 0u);

  // Undefined attribute: FALSE, output untouched.
  char untouched[4] = {'a', 'b', 'c', 'd'};
  EXPECT_FALSE(edges.GetEdgeAttribute(1, 3, untouched));
  EXPECT_FALSE(edges.SetEdgeAttribute(1, 3, untouched));
  EXPECT_EQ(std::memcmp(untouched, "abcd", 4), 0);
  EXPECT_TRUE(edges.UndefineEdgeAttribute(2));
  EXPECT_FALSE(edges.UndefineEdgeAttribute(2));
  EXPECT_FALSE(edges.GetEdgeAttribute(1, 2, untouched));
}

// The same FALSE comes from two different states: first no attribute is defined at all, then the
// attribute is defined but the edge has not been written and so has no record.
TEST(MoxCldBuildEdgesOper, EdgeWithoutRecordAnswersFalseAndLeavesTheOutputAlone) {
  MoxMeshPtr mesh(MakeTwoTriangles());
  MoxCldBuildEdgesOper edges;
  edges.Build(mesh.Get());
  int value = 1234;
  EXPECT_FALSE(edges.GetEdgeAttribute(1, 1, reinterpret_cast<char*>(&value)));  // no manager yet
  EXPECT_FALSE(edges.UndefineEdgeAttribute(1));
  ASSERT_TRUE(edges.DefineEdgeAttribute(1, 4));
  EXPECT_FALSE(edges.GetEdgeAttribute(1, 1, reinterpret_cast<char*>(&value)));
  EXPECT_EQ(value, 1234);
}

TEST(MoxCldBuildEdgesOper, GrowingTheRecordsKeepsEveryValueAndZeroesTheNewBytes) {
  MoxMeshPtr mesh(MoxMakeGrid(4, 4));
  MoxCldBuildEdgesOper edges;
  edges.Build(mesh.Get());
  const int n = edges.GetNbEdges(true);
  ASSERT_TRUE(edges.DefineEdgeAttribute(1, 4));
  for (int e = 1; e <= n; ++e) edges.SetEdgeAttribute(e, 1, reinterpret_cast<const char*>(&e));
  ASSERT_TRUE(edges.DefineEdgeAttribute(2, 8));  // placed at offset 4: records grow to 12 bytes
  // The two attributes need 12 bytes, so a record size of 8 is refused, while 32 leaves room to
  // spare.
  EXPECT_FALSE(edges.SetSizeOfEdgeAttributesField(8));
  ASSERT_TRUE(edges.SetSizeOfEdgeAttributesField(32));
  for (int e = 1; e <= n; ++e) {
    int first = 0;
    // Starting from -1 shows that the 0 was really read. The edge got its record with the first
    // attribute, so reading the second succeeds without a write.
    long long second = -1;
    ASSERT_TRUE(edges.GetEdgeAttribute(e, 1, reinterpret_cast<char*>(&first)));
    ASSERT_TRUE(edges.GetEdgeAttribute(e, 2, reinterpret_cast<char*>(&second)));
    EXPECT_EQ(first, e);
    EXPECT_EQ(second, 0);
  }
}

TEST(MoxCldBuildEdgesOper, AttributeDefinitionsSurviveARebuildWhoseEdgesStartWithoutRecords) {
  MoxMeshPtr mesh(MakeTwoTriangles());
  MoxCldBuildEdgesOper edges;
  edges.Build(mesh.Get());
  ASSERT_TRUE(edges.DefineEdgeAttribute(1, 4));
  const int value = 7;
  edges.SetEdgeAttribute(1, 1, reinterpret_cast<const char*>(&value));
  // The rebuild replaces the edge rows, and with them the record numbers, but keeps the attribute
  // definitions. That is why the write below succeeds without another DefineEdgeAttribute, after a
  // read that fails.
  edges.Build(mesh.Get());
  EXPECT_EQ(edges.GetEdgesRecordAttribute(1), 0u);
  int out = -1;
  EXPECT_FALSE(edges.GetEdgeAttribute(1, 1, reinterpret_cast<char*>(&out)));
  EXPECT_TRUE(edges.SetEdgeAttribute(1, 1, reinterpret_cast<const char*>(&value)));
  EXPECT_TRUE(edges.GetEdgeAttribute(1, 1, reinterpret_cast<char*>(&out)));
  EXPECT_EQ(out, 7);
}

TEST(MoxCldBuildEdgesOper, RecordNumbersCanBeSetDirectly) {
  MoxMeshPtr mesh(MakeTwoTriangles());
  MoxCldBuildEdgesOper edges;
  edges.Build(mesh.Get());
  ASSERT_TRUE(edges.DefineEdgeAttribute(1, 4));
  const int value = 99;
  edges.SetEdgeAttribute(1, 1, reinterpret_cast<const char*>(&value));
  // Edge 2 shares edge 1's record.
  edges.SetEdgesRecordAttribute(2, edges.GetEdgesRecordAttribute(1));
  // Edge 2 reads 99 although nothing was ever written through it, because a read goes by the
  // record number alone.
  int out = 0;
  EXPECT_TRUE(edges.GetEdgeAttribute(2, 1, reinterpret_cast<char*>(&out)));
  EXPECT_EQ(out, 99);
}

// ---- Fatal preconditions ----

TEST(MoxCldBuildEdgesOperDeathTest, OutOfRangeEdgeNumbersAndMissingTablesAreFatal) {
  MoxMeshPtr mesh(MakeTwoTriangles());
  MoxCldBuildEdgesOper built;
  built.Build(mesh.Get());
  // Creates the attribute manager, which the last case needs in order to fail.
  built.DefineEdgeAttribute(1, 4);
  MoxCldBuildEdgesOper empty;
  int a, b, t0, t1;
  char value[4] = {};
  // Five edges make 6 the first number out of range, and two listed triangles make 3 the first bad
  // position. The messages are regular expressions, so the parentheses are escaped. The newline
  // ending the shorter ones below stops them from matching a longer condition that begins with the
  // same name.
  const std::string edgeIndex = "AssertionFailed:iEdgeIndex > 0 && iEdgeIndex <= _uniqueEdges->Size\\(\\)";
  const std::string noEdge = "AssertionFailed:iNoEdge > 0 && iNoEdge <= _uniqueEdges->Size\\(\\)";
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[&] { built.GetEdge(0, a, b); }, edgeIndex},
      {[&] { built.GetEdge(6, a, b, t0, t1); }, edgeIndex},
      {[&] { built.IsValidEdge(6); }, noEdge},
      {[&] { built.RemoveEdge(0); }, noEdge},
      {[&] { built.UpdateEdge(-1, 1, 2); }, noEdge},
      {[&] { built.SetEdgeAttribute(6, 1, value); }, noEdge},
      {[&] { built.GetEdgeAttribute(0, 1, value); }, noEdge},
      {[&] { built.GetEdgesRecordAttribute(6); }, noEdge},
      {[&] { built.SetEdgesRecordAttribute(0, 1); }, noEdge},
      {[&] { built.EdgesAreIdentical(1, 6); },
       "AssertionFailed:iNoEdge1 > 0 && iNoEdge1 <= _uniqueEdges->Size\\(\\) && iNoEdge2 > 0 && "
       "iNoEdge2 <= _uniqueEdges->Size\\(\\)"},
      {[&] { built.GetTriangleEdges(0, a, b, t0); },
       "AssertionFailed:tmpIndex > 0 && tmpIndex <= _triangleEdges.Size\\(\\)"},
      {[&] { built.GetTriangleEdges(3, a, b, t0); },
       "AssertionFailed:tmpIndex > 0 && tmpIndex <= _triangleEdges.Size\\(\\)"},
      {[&] { empty.GetEdge(1, a, b); }, "AssertionFailed:_uniqueEdges\n"},
      {[&] { empty.IsValidEdge(1); }, "AssertionFailed:_uniqueEdges\n"},
      {[&] { empty.EdgesAreIdentical(1, 1); }, "AssertionFailed:_uniqueEdges\n"},
      {[&] { empty.SetEdgeAttribute(1, 1, value); }, "AssertionFailed:_edgeFieldData\n"},
      {[&] { built.CreateEdgeAttributeMgr(); }, "AssertionFailed:!_edgeAttributeMgr && !_edgeFieldData"},
  };
  // Each call dies in its own child process, so no case can change the tables that the next one
  // uses.
  for (const auto& [call, message] : cases) EXPECT_DEATH(call(), message);
}
