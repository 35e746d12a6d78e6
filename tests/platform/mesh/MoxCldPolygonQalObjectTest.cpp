// The mesh as an object: interfaces, extensions, meta-class, factory, views,
// bulk construction and copy.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "MoxCldPolygonQal.h"
#include "MoxExtensionRegistry.h"
#include "MoxGeoFactory.h"
#include "MoxIPolyMesh.h"
#include "MoxMeshFixtures.h"
#include "MoxMeshReferenceChecks.h"

namespace {

const IID IID_TestMeshExtension = {0x7e57e57e, 0x0001, 0x0002, {1, 2, 3, 4, 5, 6, 7, 8}};
// gExtensionsAlive rises in the constructor and falls in the destructor, so it shows when an
// extension dies. gExtensionsCreated only rises between resets, which lets a test tell one reused
// extension from a second one built for the next query.
int gExtensionsAlive = 0;
int gExtensionsCreated = 0;

class TestMeshExtension : public MoxBaseUnknown {
 public:
  explicit TestMeshExtension(MoxBaseUnknown* iComponent) : _component(iComponent) {
    ++gExtensionsAlive;
    ++gExtensionsCreated;
  }
  // Answers its own identifier with itself and leaves the rest to the base class. The first test
  // asks the extension for IID_MoxCldPolygon and expects the mesh back by this route.
  HRESULT QueryInterface(const IID& iIID, void** oObject) override {
    if (iIID == IID_TestMeshExtension) return Hand(this, oObject);
    return MoxBaseUnknown::QueryInterface(iIID, oObject);
  }
  // A plain pointer with no reference taken here. If the extension counted the mesh, the two could
  // keep each other alive and the last Release of the mesh would not destroy them.
  MoxBaseUnknown* _component;

 protected:
  ~TestMeshExtension() override { --gExtensionsAlive; }
};

// Initialising this constant registers the extension during static initialisation, before any test
// body runs. A negative result would mean that the registration failed, which the first test
// checks before it relies on the extension.
const int gRegistration = MoxExtensionRegistry::Register(
    "MoxCldPolygonQal", "TestMeshExtension", 2, &IID_TestMeshExtension, 1,
    [](MoxBaseUnknown* iComponent) -> MoxBaseUnknown* { return new TestMeshExtension(iComponent); });

TEST(MoxCldPolygonQalObject, AnswersItsInterfacesAndCreatesExtensionsOnce) {
  ASSERT_GE(gRegistration, 0);
  // Reset because the counter is a global that outlives a single test; the count of 1 below holds
  // only from zero.
  gExtensionsCreated = 0;
  MoxCldPolygonQal* mesh = MoxMakeSingleTriangle();
  void* out = nullptr;
  ASSERT_EQ(mesh->QueryInterface(IID_MoxCldPolygon, &out), S_OK);
  EXPECT_EQ(out, static_cast<MoxCldPolygon*>(mesh));
  EXPECT_EQ(mesh->GetRefCount(), 2u);
  mesh->Release();
  ASSERT_EQ(mesh->QueryInterface(IID_MoxBaseUnknown, &out), S_OK);
  EXPECT_EQ(out, static_cast<MoxBaseUnknown*>(mesh));
  mesh->Release();
  const IID unknown = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  // Any non-null value will do here: the failed query has to overwrite it with null, not just
  // leave the output alone.
  out = &out;
  EXPECT_EQ(mesh->QueryInterface(unknown, &out), E_FAIL);
  EXPECT_EQ(out, nullptr);

  void* first = nullptr;
  void* second = nullptr;
  ASSERT_EQ(mesh->QueryInterface(IID_TestMeshExtension, &first), S_OK);
  ASSERT_EQ(mesh->QueryInterface(IID_TestMeshExtension, &second), S_OK);
  EXPECT_EQ(first, second);
  EXPECT_EQ(gExtensionsCreated, 1);
  TestMeshExtension* extension = static_cast<TestMeshExtension*>(first);
  EXPECT_EQ(extension->_component, mesh);
  // The extension hands the mesh back and counts on it.
  ASSERT_EQ(extension->QueryInterface(IID_MoxCldPolygon, &out), S_OK);
  EXPECT_EQ(out, static_cast<MoxCldPolygon*>(mesh));
  // One reference from creation, one for each of the two extension queries and one for the polygon
  // pointer make 4. References handed out through the extension are therefore counted on the mesh.
  EXPECT_EQ(mesh->GetRefCount(), 4u);
  // Three releases bring the count from 4 to 1, and the extension must still live. The release
  // after that destroys the mesh and its extension with it.
  for (int i = 0; i < 3; ++i) mesh->Release();
  EXPECT_EQ(gExtensionsAlive, 1);
  mesh->Release();
  EXPECT_EQ(gExtensionsAlive, 0);
}

TEST(MoxCldPolygonQalObject, MetaClassAndFactory) {
  MoxMeshPtr mesh(new MoxCldPolygonQal());
  // The instance answers by its class's record (the records are in the
  // platform's registration table).
  EXPECT_TRUE(mesh->IsA("MoxCldPolygonQal"));
  EXPECT_TRUE(mesh->IsAKindOf("MoxGeometry"));
  MoxBaseUnknown* copy = mesh->CreateItself();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->IsA("MoxCldPolygonQal"));
  // CreateItself hands over a new object with a reference that the caller must release.
  copy->Release();

  EXPECT_EQ(mesh->GetFactory(), nullptr);
  MoxGeoFactory* factory = new MoxGeoFactory(0.01);
  mesh->SetFactory(factory);
  EXPECT_EQ(mesh->GetFactory(), factory);
  // One reference is the test's own from creation, the other is held by the mesh. Destroying the
  // mesh through Reset gives the second back, so the count falls from 2 to 1.
  EXPECT_EQ(factory->GetRefCount(), 2u);
  mesh.Reset();
  EXPECT_EQ(factory->GetRefCount(), 1u);
  factory->Release();
}

TEST(MoxCldPolygonQalObject, PolyMeshViewKeepsTheMeshAlive) {
  MoxCldPolygonQal* mesh = MoxMakeFan(4);
  EXPECT_EQ(mesh->GetPolyMesh(nullptr), E_FAIL);
  MoxIPolyMesh* view = nullptr;
  ASSERT_EQ(mesh->GetPolyMesh(&view), S_OK);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetCldPolygon(), mesh);
  EXPECT_EQ(mesh->GetRefCount(), 2u);
  // Gives up the creation reference, so the count falls from 2 to 1 and the view alone keeps the
  // mesh. Reading the triangle count through the view afterwards would touch a destroyed object if
  // the view held no reference.
  mesh->Release();
  EXPECT_EQ(view->GetCldPolygon()->GetNbTriangles(), 4);
  view->Release();  // releases the mesh too
}

TEST(MoxCldPolygonQalObject, CreateFromArraysRejectsBadInput) {
  const double xyz[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const int good[3] = {1, 2, 3};
  struct Case {
    const char* name;
    int nbPoints;
    const double* points;
    int nbTriangles;
    std::vector<int> corners;
  };
  // Each row breaks one rule. Corners are numbered from 1 to the number of points, so with three
  // points both 0 and 4 are out of range.
  const Case cases[] = {
      {"negative points", -1, xyz, 1, {1, 2, 3}},
      {"negative triangles", 3, xyz, -1, {1, 2, 3}},
      {"corner 0", 3, xyz, 1, {0, 2, 3}},
      {"corner too high", 3, xyz, 1, {1, 2, 4}},
      {"missing points", 3, nullptr, 1, {1, 2, 3}},
      {"missing corners", 3, xyz, 1, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // An empty corner list stands for a missing array. It is turned into null explicitly because
    // data() of an empty vector need not be null.
    EXPECT_EQ(MoxCldPolygonQal::CreateFromArrays(test.nbPoints, test.points, test.nbTriangles,
                                                 test.corners.empty() ? nullptr : test.corners.data()),
              nullptr);
  }
  MoxMeshPtr mesh(MoxCldPolygonQal::CreateFromArrays(3, xyz, 1, good));
  ASSERT_NE(mesh.Get(), nullptr);
  EXPECT_EQ(mesh->GetRefCount(), 1u);
  EXPECT_EQ(mesh->GetNbVertices(), 3);
  // Null arrays are accepted when both counts are zero, and the result is an empty mesh, not a
  // null pointer.
  MoxMeshPtr empty(MoxCldPolygonQal::CreateFromArrays(0, nullptr, 0, nullptr));
  ASSERT_NE(empty.Get(), nullptr);
  EXPECT_EQ(empty->GetNbPoints(), 0);
}

TEST(MoxCldPolygonQalObject, BulkReadAndAddCopyAMeshWithDeletions) {
  MoxMeshPtr source(MoxMakeStripWithHole());
  // Leaves a gap in the numbering, so the bulk read has to pack the remaining triangles: source
  // triangle 4 becomes the third one in the arrays.
  source->RemoveTriangle(3);
  int nbPoints, nbTriangles;
  double* xyz = nullptr;
  int* corners = nullptr;
  ASSERT_TRUE(source->GetArrays(nbPoints, xyz, nbTriangles, corners));
  EXPECT_EQ(nbPoints, 16);
  EXPECT_EQ(nbTriangles, 15);

  // Appended after a mesh that already has points: corners are offset.
  MoxMeshPtr target(MoxMakeSingleTriangle());
  EXPECT_EQ(target->AddArrays(nbPoints, xyz, nbTriangles, corners), 15);
  EXPECT_EQ(target->GetNbPoints(), 19);
  EXPECT_EQ(target->GetNbTriangles(), 16);
  int c[3], s[3];
  source->GetTriangle(4, s);  // the third valid triangle of the source
  // The target had one triangle, so the third one added gets number 1 + 3 = 4. Its corners are
  // shifted by the 3 points that were already there, and in the same way source point 7 becomes
  // point 10.
  target->GetTriangle(4, c);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(c[k], s[k] + 3);
  MoxMathPoint p, q;
  source->GetPoint(7, p);
  target->GetPoint(10, q);
  EXPECT_EQ(p, q);
  MoxMeshReference::CheckAll(*target);

  // A bad corner: nothing is added.
  corners[5] = 17;
  // Corner 17 is beyond the 16 points of the arrays, though the target itself has 19 points. The
  // corners are checked against the incoming points, and before any point is appended.
  EXPECT_EQ(target->AddArrays(nbPoints, xyz, nbTriangles, corners), 0);
  EXPECT_EQ(target->GetNbPoints(), 19);
  // GetArrays leaves both arrays to the caller, who gives them back with free, not delete.
  std::free(xyz);
  std::free(corners);
}

}  // namespace
