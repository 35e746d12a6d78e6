/*
 * Exercises the mesh extension obtained from a MoxCldPolygonQal through QueryInterface: its
 * lifetime, iterators, selection conversions, boundary test and vertex attributes. All tests but
 * the first share a fixture that builds a six-vertex mesh and its extension; several edit the mesh
 * directly and read the effect through the extension. The extension lives and dies with the mesh
 * without adding to the mesh's count, so references to it are given back before the mesh is
 * released.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "MoxCldPolygonQal.h"
#include "MoxCldTraces.h"
#include "MoxICldEdgeIterator.h"
#include "MoxICldFaceIterator.h"
#include "MoxICldIterators.h"
#include "MoxICldMesh.h"
#include "MoxICldVertexIterator.h"
#include "MoxTrace.h"
#include "MoxTestLists.h"

namespace {
// Fan of four triangles around vertex 1 (closed at nothing: all outer edges
// free), plus triangle 5 on the far side sharing edge 2-3.
//        4
//      / | \ .
//     5--1--3--6
//      \ | /  /
//        2---
MoxCldPolygonQal* MakeMesh() {
  const double xyz[] = {0, 0, 0, 0, -1, 0, 1, 0, 0, 0, 1, 0, -1, 0, 0, 2, 0, 0};
  const int corners[] = {1, 2, 3, 1, 3, 4, 1, 4, 5, 1, 5, 2, 2, 6, 3};
  return MoxCldPolygonQal::CreateFromArrays(6, xyz, 5, corners);
}

// The returned pointer carries the reference taken by QueryInterface, so each call needs a
// matching Release.
MoxICldMesh* Extension(MoxCldPolygon* iMesh) {
  void* out = nullptr;
  EXPECT_EQ(iMesh->QueryInterface(IID_MoxICldMesh, &out), S_OK);
  return static_cast<MoxICldMesh*>(out);
}

// First restarts the iteration, so one iterator can be walked again after the mesh is edited. If
// First answers FALSE the list stays empty.
template <class Iterator>
std::vector<int> Walk(Iterator* iIterator) {
  std::vector<int> visited;
  int index = 0;
  for (MoxBoolean more = iIterator->First(&index); more; more = iIterator->Next(&index)) visited.push_back(index);
  return visited;
}

class MoxCldMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mesh = MakeMesh();
    extension = Extension(mesh);
  }
  // The extension goes first: the last release of the mesh destroys it, and the pointer would then
  // dangle.
  void TearDown() override {
    extension->Release();
    mesh->Release();
  }
  MoxCldPolygonQal* mesh = nullptr;
  MoxICldMesh* extension = nullptr;
};
}  // namespace

TEST(MoxCldMeshExtension, CreatedOncePerMeshForwardsAndDiesWithTheMesh) {
  MoxTrace& trace = MoxCldTraces::Extensions();
  trace.SetActive(true);
  trace.StartCapture();
  MoxCldPolygonQal* mesh = MakeMesh();
  MoxICldMesh* first = Extension(mesh);
  MoxICldMesh* second = Extension(mesh);
  EXPECT_EQ(first, second);
  // Two requests give one constructor line, so the second was answered with the existing object.
  EXPECT_EQ(trace.TakeCapture(), "MoxCldMesh - Constructor\n");
  EXPECT_TRUE(first->IsA("MoxCldMesh"));

  // The extension answers the mesh's own interface by forwarding.
  void* back = nullptr;
  ASSERT_EQ(first->QueryInterface(IID_MoxCldPolygon, &back), S_OK);
  EXPECT_EQ(back, static_cast<MoxCldPolygon*>(mesh));
  // A successful QueryInterface adds a reference; the count of 1 checked below holds only once
  // they are all given back.
  static_cast<MoxCldPolygon*>(back)->Release();
  // Iterators come from a second extension of the same mesh.
  void* iterators = nullptr;
  ASSERT_EQ(mesh->QueryInterface(IID_MoxICldIterators, &iterators), S_OK);
  static_cast<MoxICldIterators*>(iterators)->Release();

  first->Release();
  second->Release();
  EXPECT_EQ(mesh->GetRefCount(), 1u);  // the extensions hold no reference of their own
  trace.StartCapture();
  mesh->Release();
  EXPECT_EQ(trace.TakeCapture(), "MoxCldMesh - Destructor\n");
  trace.SetActive(false);
}

TEST_F(MoxCldMeshTest, IteratorsSkipDeletedOrphanAndInactiveElements) {
  MoxICldVertexIterator* vertices = nullptr;
  MoxICldFaceIterator* faces = nullptr;
  ASSERT_EQ(extension->GetVertexIterator(&vertices), S_OK);
  ASSERT_EQ(extension->GetFaceIterator(&faces), S_OK);
  EXPECT_EQ(Walk(vertices), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Walk(faces), (std::vector<int>{1, 2, 3, 4, 5}));

  mesh->RemoveTriangle(5);  // vertex 6 becomes an orphan
  mesh->DeactivateVertex(4);
  // Vertex 4 is still walked although it is inactive, but triangles 2 (1, 3, 4) and 3 (1, 4, 5)
  // touch it and drop out of the face walk. With 5 deleted, faces 1 and 4 remain.
  EXPECT_EQ(Walk(vertices), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Walk(faces), (std::vector<int>{1, 4}));

  // A second request releases the iterator passed in and hands out a new one.
  MoxICldVertexIterator* old = vertices;
  // The extra reference keeps the old iterator alive through the call, which gives up the one held
  // in vertices; without it the Release below would touch a destroyed object.
  old->AddRef();
  ASSERT_EQ(extension->GetVertexIterator(&vertices), S_OK);
  EXPECT_NE(vertices, nullptr);
  old->Release();
  vertices->Release();
  faces->Release();
}

TEST_F(MoxCldMeshTest, IteratorOverAnEmptiedMeshAnswersFalse) {
  for (int t = 1; t <= 5; ++t) mesh->RemoveTriangle(t);
  MoxICldFaceIterator* faces = nullptr;
  MoxICldVertexIterator* vertices = nullptr;
  ASSERT_EQ(extension->GetFaceIterator(&faces), S_OK);
  ASSERT_EQ(extension->GetVertexIterator(&vertices), S_OK);
  int index = -1;
  EXPECT_FALSE(faces->First(&index));
  EXPECT_FALSE(vertices->First(&index));
  // A First that answers FALSE leaves the caller's index as it was.
  EXPECT_EQ(index, -1);
  faces->Release();
  vertices->Release();
}

TEST_F(MoxCldMeshTest, EdgeIteratorIsAlwaysRefused) {
  MoxICldEdgeIterator* edges = nullptr;
  EXPECT_EQ(extension->GetEdgeIterator(&edges), E_FAIL);
  EXPECT_EQ(edges, nullptr);
  void* out = nullptr;
  ASSERT_EQ(mesh->QueryInterface(IID_MoxICldIterators, &out), S_OK);
  auto* iterators = static_cast<MoxICldIterators*>(out);
  EXPECT_EQ(iterators->GetEdgeIterator(&edges), E_FAIL);
  EXPECT_EQ(edges, nullptr);
  MoxICldFaceIterator* faces = nullptr;
  ASSERT_EQ(iterators->GetFaceIterator(&faces), S_OK);
  EXPECT_EQ(Walk(faces).size(), 5u);
  faces->Release();
  iterators->Release();
}

TEST_F(MoxCldMeshTest, ConversionsAreSortedWithoutRepetitionAndEmptyTheOutput) {
  // The stale 99 shows that the result replaces the list's content instead of being added to it.
  MoxRawCollint out = MoxList({99});
  // Triangle 5 has corners 2, 6, 3 and triangle 2 has 1, 3, 4; the repeated 5 and the shared
  // vertex 3 count once.
  EXPECT_TRUE(extension->GetVerticesOfTriangles(MoxList({5, 2, 5}), out));
  EXPECT_EQ(MoxValues(out), (std::vector<int>{1, 2, 3, 4, 6}));
  // One listed corner is enough: vertex 6 lies on triangle 5, vertex 4 on triangles 2 and 3.
  EXPECT_TRUE(extension->GetTrianglesOfVertices(MoxList({6, 4}), out));
  EXPECT_EQ(MoxValues(out), (std::vector<int>{2, 3, 5}));
  EXPECT_TRUE(extension->GetTrianglesOfVertices(MoxRawCollint(), out));
  EXPECT_EQ(out.Size(), 0);
  out.Append(7);
  EXPECT_TRUE(extension->GetVerticesOfTriangles(MoxRawCollint(), out));
  EXPECT_EQ(out.Size(), 0);
  EXPECT_FALSE(mesh->IsOptimized());  // left as it was found
}

TEST_F(MoxCldMeshTest, InvalidTriangleInConversionIsFatal) {
  mesh->RemoveTriangle(2);
  MoxRawCollint out;
  // The statement runs in a child process, so the assertion ends that process and not the test.
  // The expected text is a regular expression, hence the escaped parentheses.
  EXPECT_DEATH(extension->GetVerticesOfTriangles(MoxList({1, 2}), out),
               "AssertionFailed:_cldPolygon->IsTriangleValid \\(noTriangle\\)");
}

TEST_F(MoxCldMeshTest, BoundaryVertexNeedsAFreeEdgeEndingAtIt) {
  // Vertex 1's fan is closed: every edge at it has two triangles.
  EXPECT_FALSE(extension->IsBoundaryVertex(1));
  EXPECT_TRUE(extension->IsBoundaryVertex(4));
  EXPECT_TRUE(extension->IsBoundaryVertex(6));
  // Without triangle 1 the edges 1-2 and 1-3 keep a single triangle each, 4 and 2, which opens the
  // fan.
  mesh->RemoveTriangle(1);
  EXPECT_TRUE(extension->IsBoundaryVertex(1));
}

TEST_F(MoxCldMeshTest, AttributesLiveBesideTheVertexDataWord) {
  // The arguments are the attribute's number and its size in bytes: 4 for the float written below,
  // 8 for the double. A number already in use is refused.
  ASSERT_TRUE(extension->DefineVertexAttribute(1, 4));
  EXPECT_FALSE(extension->DefineVertexAttribute(1, 4));
  ASSERT_TRUE(extension->DefineVertexAttribute(2, 8));
  EXPECT_TRUE(extension->IsVertexAttributeDefined(2));

  float value = 0.f;
  EXPECT_FALSE(extension->GetVertexAttribute(3, 1, reinterpret_cast<char*>(&value)));  // never written
  EXPECT_EQ(value, 0.f);

  const float curvature = 2.5f;
  ASSERT_TRUE(extension->SetVertexAttribute(3, 1, reinterpret_cast<const char*>(&curvature)));
  // An operator storing a pointer in the data word afterwards must not
  // disturb the attribute, nor the attribute the word.
  int payload = 0;
  mesh->SetVertexData(3, reinterpret_cast<MoxDataWord>(&payload));
  ASSERT_TRUE(extension->GetVertexAttribute(3, 1, reinterpret_cast<char*>(&value)));
  EXPECT_EQ(value, 2.5f);
  EXPECT_EQ(mesh->GetVertexData(3), reinterpret_cast<MoxDataWord>(&payload));
  mesh->SetVertexData(4, 12345);
  const double wide = 1.25;
  ASSERT_TRUE(extension->SetVertexAttribute(4, 2, reinterpret_cast<const char*>(&wide)));
  EXPECT_EQ(mesh->GetVertexData(4), MoxDataWord(12345));

  // Vertices added after the first attribute grow the record table.
  int added = 0;
  ASSERT_TRUE(mesh->AddPoint(MoxMathPoint(5, 5, 5), added));
  const int corners[] = {4, 3, added};
  mesh->AddTriangle(corners);
  const float all = -1.f;
  // Reaches the vertex just added too, while attribute 2 on vertex 4 keeps its 1.25.
  EXPECT_TRUE(extension->SetVertexAttributeOnAllVertices(1, reinterpret_cast<const char*>(&all)));
  ASSERT_TRUE(extension->GetVertexAttribute(added, 1, reinterpret_cast<char*>(&value)));
  EXPECT_EQ(value, -1.f);
  double back = 0;
  ASSERT_TRUE(extension->GetVertexAttribute(4, 2, reinterpret_cast<char*>(&back)));
  EXPECT_EQ(back, 1.25);

  // Undefining makes written values unreadable and frees the number for a new definition.
  EXPECT_TRUE(extension->UndefineVertexAttribute(1));
  EXPECT_FALSE(extension->GetVertexAttribute(3, 1, reinterpret_cast<char*>(&value)));
  EXPECT_TRUE(extension->DefineVertexAttribute(1, 4));
  EXPECT_FALSE(extension->SetVertexAttribute(3, 7, "abcd"));  // undefined attribute
}

TEST_F(MoxCldMeshTest, TrivialGeometricStateAnswers) {
  EXPECT_FALSE(extension->HasGeometricState());
  EXPECT_FALSE(extension->HasTopologicalState());
  EXPECT_FALSE(extension->IsGeometricStateModified());
  EXPECT_EQ(extension->GetGeometricStateVersion(), -1);
  EXPECT_FALSE(extension->IsTopologicalStateModified());
  EXPECT_EQ(extension->SetGeometricState(0, nullptr, nullptr), -1);
}

// Before the first definition a write stops at an assertion; once an attribute exists, a write to
// an undefined number merely answers FALSE, as the test above shows with 7.
TEST_F(MoxCldMeshTest, WritingAttributesBeforeAnyDefinitionIsFatal) {
  EXPECT_DEATH(extension->SetVertexAttribute(1, 1, "abcd"), "AssertionFailed:_vertexFieldData");
}
