/*
 * Checks how MoxCldOper passes a selection on to whichever entry point a derived operator
 * overrides. A recording operator overrides one entry point at a time and stores the numbers that
 * arrive, so each test can compare what was handed in with what came out after conversion. The
 * fixture gives every such test a fresh four-triangle strip. Further tests cover the reference
 * held on the callback, the class names of the intermediate operators and the return values of
 * SetGeometricState.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MoxCldGeometricalOper.h"
#include "MoxCldOper.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldTopologicalOper.h"
#include "MoxQalProgressBar.h"
#include "MoxTestLists.h"

namespace {
// Strip of four triangles over vertices 1..6:
//   1---3---5
//   | \ | \ |
//   2---4---6
MoxCldPolygonQal* MakeStrip() {
  // Vertices are numbered from 1 in column order, top before bottom: 1 is (0, 1), 2 is (0, 0), 3
  // is (1, 1), and so on to 6 at (2, 0).
  const double xyz[] = {0, 1, 0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 2, 1, 0, 2, 0, 0};
  // Triangles are 1 = (1, 2, 4), 2 = (1, 4, 3), 3 = (3, 4, 6) and 4 = (3, 6, 5). The expected
  // lists in the tests are derived from these corners.
  const int corners[] = {1, 2, 4, 1, 4, 3, 3, 4, 6, 3, 6, 5};
  return MoxCldPolygonQal::CreateFromArrays(6, xyz, 4, corners);
}

// Records what reaches each entry point; overrides only those asked for.
class RecordingOper : public MoxCldOper {
 public:
  // Names the single entry point that an instance handles itself. The other three forward to
  // MoxCldOper, so the base class behaves as if they had not been overridden.
  enum Overrides { kRunMeshOnly, kTrianglesOnly, kVerticesOnly, kVertexArrayOnly };
  explicit RecordingOper(Overrides iOverrides) : _overrides(iOverrides) {}

  MoxBoolean Run(MoxCldPolygon* iMesh, int n, const int* v) override {
    if (_overrides != kVertexArrayOnly) return MoxCldOper::Run(iMesh, n, v);
    // Copies the numbers, so the test can read them after the call whatever becomes of the
    // caller's array.
    received.assign(v, v + n);
    entry = "array";
    return TRUE;
  }
  MoxBoolean Run(MoxCldPolygon* iMesh) override {
    if (_overrides != kRunMeshOnly) return MoxCldOper::Run(iMesh);
    entry = "mesh";
    return TRUE;
  }
  MoxBoolean RunOnSelectedTriangles(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles) override {
    if (_overrides != kTrianglesOnly) return MoxCldOper::RunOnSelectedTriangles(iMesh, iTriangles);
    received = MoxValues(iTriangles);
    entry = "triangles";
    return TRUE;
  }
  MoxBoolean RunOnSelectedVertices(MoxCldPolygon* iMesh, const MoxRawCollint& iVertices) override {
    if (_overrides != kVerticesOnly) return MoxCldOper::RunOnSelectedVertices(iMesh, iVertices);
    received = MoxValues(iVertices);
    entry = "vertices";
    return TRUE;
  }

  std::vector<int> received;
  std::string entry;

 private:
  Overrides _overrides;
};

class MoxCldOperTest : public ::testing::Test {
 protected:
  // A new mesh for each test keeps changes such as RemoveTriangle from reaching the others.
  void SetUp() override { mesh = MakeStrip(); }
  void TearDown() override { mesh->Release(); }
  MoxCldPolygonQal* mesh = nullptr;
};
}  // namespace

TEST_F(MoxCldOperTest, OperatorWithOnlyWholeMeshRunRefusesSelections) {
  RecordingOper* oper = new RecordingOper(RecordingOper::kRunMeshOnly);
  // With neither selection entry point nor the array form handled, the base class must give up
  // with false instead of converting back and forth between vertices and triangles.
  EXPECT_FALSE(oper->RunOnSelectedVertices(mesh, MoxList({1, 2})));
  EXPECT_FALSE(oper->RunOnSelectedTriangles(mesh, MoxList({1})));
  // An empty entry shows that the refused selections did not fall through to the whole-mesh Run.
  EXPECT_EQ(oper->entry, "");
  EXPECT_TRUE(oper->Run(mesh));
  oper->Release();
}

TEST_F(MoxCldOperTest, VertexSelectionReachesTriangleOperatorAsSortedTriangles) {
  RecordingOper* oper = new RecordingOper(RecordingOper::kTrianglesOnly);
  // Vertex 6 belongs to triangles 3 and 4 and vertex 2 to triangle 1, so {6, 2} becomes {1, 3, 4}:
  // each triangle touching a selected vertex, in ascending order.
  EXPECT_TRUE(oper->RunOnSelectedVertices(mesh, MoxList({6, 2})));
  EXPECT_EQ(oper->entry, "triangles");
  EXPECT_EQ(oper->received, (std::vector<int>{1, 3, 4}));
  oper->Release();
}

TEST_F(MoxCldOperTest, TriangleSelectionReachesVertexOperatorAsSortedVertices) {
  RecordingOper* oper = new RecordingOper(RecordingOper::kVerticesOnly);
  // Triangle 4 brings vertices 3, 6 and 5, triangle 1 brings 1, 2 and 4; the repeated 4 adds
  // nothing.
  EXPECT_TRUE(oper->RunOnSelectedTriangles(mesh, MoxList({4, 1, 4})));
  EXPECT_EQ(oper->entry, "vertices");
  EXPECT_EQ(oper->received, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  oper->Release();
}

TEST_F(MoxCldOperTest, NeitherSelectionOverriddenFallsBackToVertexArray) {
  RecordingOper* oper = new RecordingOper(RecordingOper::kVertexArrayOnly);
  EXPECT_TRUE(oper->RunOnSelectedVertices(mesh, MoxList({5, 1, 3})));
  EXPECT_EQ(oper->entry, "array");
  EXPECT_EQ(oper->received, (std::vector<int>{5, 1, 3}));  // list order kept
  // Here the triangle list is converted first: triangle 2 = (1, 4, 3) arrives as the ascending
  // vertices 1, 3, 4.
  EXPECT_TRUE(oper->RunOnSelectedTriangles(mesh, MoxList({2})));
  EXPECT_EQ(oper->received, (std::vector<int>{1, 3, 4}));
  // An empty list is refused on this path, unlike an empty range, which succeeds in the range
  // test.
  EXPECT_FALSE(oper->RunOnSelectedVertices(mesh, MoxRawCollint()));
  EXPECT_FALSE(oper->RunOnSelectedVertices(nullptr, MoxList({1})));
  EXPECT_FALSE(oper->RunOnSelectedTriangles(nullptr, MoxList({1})));
  oper->Release();
}

TEST_F(MoxCldOperTest, RangesExcludeTheLastNumberAndSkipDeletedElements) {
  RecordingOper* oper = new RecordingOper(RecordingOper::kTrianglesOnly);
  mesh->RemoveTriangle(2);
  // The range covers 1, 2 and 3; triangle 2 was removed, which leaves {1, 3}.
  EXPECT_TRUE(oper->RunOnTriangleRange(mesh, 1, 4));
  EXPECT_EQ(oper->received, (std::vector<int>{1, 3}));
  EXPECT_TRUE(oper->RunOnTriangleRange(mesh, 3, 3));
  // The previous call left {1, 3} here, so an empty list proves that the override was called with
  // no triangles rather than skipped.
  EXPECT_TRUE(oper->received.empty());
  EXPECT_TRUE(oper->RunOnTriangleRange(mesh, 2, 9));  // beyond the last number: empty
  EXPECT_TRUE(oper->received.empty());
  EXPECT_FALSE(oper->RunOnTriangleRange(nullptr, 1, 2));
  oper->Release();

  RecordingOper* vertexOper = new RecordingOper(RecordingOper::kVerticesOnly);
  EXPECT_TRUE(vertexOper->RunOnVertexRange(mesh, 1, 6));
  // Removing triangle 2 costs no vertex, since its corners 1, 3 and 4 are still used by other
  // triangles.
  EXPECT_EQ(vertexOper->received, (std::vector<int>{1, 2, 3, 4, 5}));
  vertexOper->Release();
}

TEST(MoxCldOper, CallbackHoldsExactlyOneReference) {
  MoxCldOper* oper = new MoxCldTopologicalOper();
  MoxQalProgressBar* first = new MoxQalProgressBar();
  MoxQalProgressBar* second = new MoxQalProgressBar();
  oper->SetCallback(first);
  oper->SetCallback(first);
  // One reference belongs to the test and one to the operator; setting the same callback again
  // must not add a third.
  EXPECT_EQ(first->GetRefCount(), 2u);
  oper->SetCallback(second);
  EXPECT_EQ(first->GetRefCount(), 1u);
  EXPECT_EQ(oper->GetCallback(), second);
  oper->SetCallback(nullptr);
  EXPECT_EQ(second->GetRefCount(), 1u);
  oper->SetCallback(second);
  oper->Release();  // the destructor releases the callback
  EXPECT_EQ(second->GetRefCount(), 1u);
  first->Release();
  second->Release();
}

TEST(MoxCldOper, IntermediateClassesAreRegisteredUnderTheirNames) {
  MoxCldOper* topological = new MoxCldTopologicalOper();
  MoxCldOper* geometrical = new MoxCldGeometricalOper();
  EXPECT_TRUE(topological->IsA("MoxCldTopologicalOper"));
  EXPECT_TRUE(topological->IsAKindOf("MoxCldOper"));
  EXPECT_TRUE(geometrical->IsAKindOf("MoxBaseUnknown"));
  EXPECT_FALSE(geometrical->IsAKindOf("MoxCldTopologicalOper"));
  EXPECT_STREQ(topological->MetaObject()->GetModuleName(), "MoxPolyMeshOperatorsBase");
  EXPECT_FALSE(topological->Run(nullptr));
  topological->Release();
  geometrical->Release();
}

TEST_F(MoxCldOperTest, GeometricStateIsNotKeptByTheLibrarysExtension) {
  MoxCldGeometricalOper* oper = new MoxCldGeometricalOper();
  const int vertices[] = {1};
  const float values[] = {1.f};
  // Both calls pass the same vertex and value, so the mesh argument alone decides between true and
  // false.
  EXPECT_TRUE(oper->SetGeometricState(mesh, 1, vertices, values));
  EXPECT_FALSE(oper->SetGeometricState(nullptr, 1, vertices, values));
  oper->Release();
}
