// The holes object, its interface and its factory.
#include <gtest/gtest.h>

#include <vector>

#include "MoxCldHoles.h"
#include "MoxCldInterfaces.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldPolygonQal.h"
#include "MoxHoleTestMeshes.h"
#include "MoxICldHoles.h"
#include "MoxICldMesh.h"
#include "MoxInterfaceDictionary.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMeshFixtures.h"
#include "MoxRawCollint.h"
#include "MoxTestLists.h"
#include "MoxRef.h"

namespace {

// Holds the only reference of a holes object.
using HolesPtr = MoxRef<MoxCldHoles>;

// A 5 x 5 grid without its middle square (2, 2): an outer boundary and one
// inner hole; triangle t of square (i, j) is numbered as in MoxMakeGrid up
// to the missing square.
MoxMeshPtr GridWithMiddleHole() { return MoxMakeGridWithout(5, 5, {{2, 2}}); }
// Triangles count from 1, two to a square, k being 1 or 2, with squares taken row by row, five to
// a row. SquareTriangle(2, 1, 2) is 2 * (2 + 5) + 2 = 16. Past the missing square the real numbers
// are 2 lower than this formula gives.
int SquareTriangle(int i, int j, int k) { return 2 * (i + 5 * j) + k; }  // squares before (2, 2)

TEST(MoxCldHoles, EmptyWithoutAMesh) {
  HolesPtr holes(new MoxCldHoles);
  EXPECT_EQ(holes->GetCldPolygon(), nullptr);
  EXPECT_EQ(holes->GetNumberOfHoles(), 0);
  EXPECT_EQ(holes->GetHole(1), nullptr);
  MoxRawCollint vertices;
  // A leftover entry shows that GetHoleVertices empties the list even when there is no mesh to
  // read.
  vertices.Append(7);
  holes->GetHoleVertices(vertices);
  EXPECT_EQ(vertices.Size(), 0);
  HolesPtr fromNull(new MoxCldHoles(nullptr));
  EXPECT_EQ(fromNull->GetNumberOfHoles(), 0);
}

TEST(MoxCldHoles, ExtractsAtOnceAndHoldsTheMesh) {
  MoxMeshPtr mesh(MoxMakeStripWithHole());
  // Taken after mesh holds its own reference, so it is the count the mesh must return to.
  const unsigned long before = mesh->GetRefCount();
  {
    HolesPtr holes(new MoxCldHoles(mesh.Get()));
    ASSERT_EQ(holes->GetNumberOfHoles(), 2);
    EXPECT_EQ(holes->GetHoles().Size(), 2);
    // A closed curve repeats its first vertex at the end: the 12 outer vertices of the 3 x 3 grid
    // give 13 points, and the 4 round the inner hole give 5.
    EXPECT_EQ(holes->GetHoles()[1]->GetNumPoints(), 13);
    EXPECT_EQ(holes->GetHoles()[2]->GetNumPoints(), 5);
    EXPECT_EQ(holes->GetHoles()[1]->GetRefCount(), 1u);  // GetHoles lends
    MoxCldPolygon* held = holes->GetCldPolygon();
    EXPECT_EQ(held, mesh.Get());
    // GetCldPolygon hands the caller a reference. Without this Release the mesh count would stay
    // one too high after the block.
    held->Release();
    EXPECT_GT(mesh->GetRefCount(), before);
  }
  EXPECT_EQ(mesh->GetRefCount(), before);  // the curves and the mesh were let go
}

TEST(MoxCldHoles, HolesAreASnapshot) {
  MoxMeshPtr mesh(MoxMakeStripWithHole());
  HolesPtr holes(new MoxCldHoles(mesh.Get()));
  // Changes the mesh after the extraction. The curves were built in the constructor, so the outer
  // one must still have its 13 points.
  ASSERT_TRUE(mesh->RemoveTriangle(1));
  EXPECT_EQ(holes->GetNumberOfHoles(), 2);
  EXPECT_EQ(holes->GetHoles()[1]->GetNumPoints(), 13);
}

TEST(MoxCldHoles, HoleOfATriangleIncludesCornerContact) {
  MoxMeshPtr mesh = GridWithMiddleHole();
  HolesPtr holes(new MoxCldHoles(mesh.Get()));
  ASSERT_EQ(holes->GetNumberOfHoles(), 2);
  MoxCldMeshCurve* outer = holes->GetHoles()[1];
  MoxCldMeshCurve* inner = holes->GetHoles()[2];
  struct Case {
    int triangle;
    MoxCldMeshCurve* hole;
  };
  // The numbers here are 1, 16, 13 and 17, all before the missing square. Triangle 13 is (1, 1),
  // (2, 1), (2, 2): it shares no edge with the hole, yet the one corner is enough. Numbering
  // starts at 1, so 0 names no triangle.
  const Case cases[] = {
      {SquareTriangle(0, 0, 1), outer},
      {SquareTriangle(2, 1, 2), inner},    // the bottom edge of the hole
      {SquareTriangle(1, 1, 1), inner},    // one corner, (2, 2), only
      {SquareTriangle(3, 1, 1), nullptr},  // (3, 1), (4, 1), (4, 2): no hole vertex
      {0, nullptr},
  };
  for (const Case& c : cases) {
    // GetHole returns the very curve in the list, not a copy, with a reference added for the
    // caller. The entries of GetHoles carry no such extra reference.
    MoxCldMeshCurve* found = holes->GetHole(c.triangle);
    EXPECT_EQ(found, c.hole) << "triangle " << c.triangle;
    if (!found) continue;
    EXPECT_EQ(found->GetRefCount(), 2u);  // one for the caller
    found->Release();
  }
}

TEST(MoxCldHoles, HoleVerticesOnceEachAscending) {
  struct Case {
    const char* name;
    // A plain function pointer. The fan's lambda captures nothing, so it converts to one and can
    // fix the argument 5.
    MoxCldPolygonQal* (*make)();
    std::vector<int> vertices;
  };
  // The closed mesh has no boundary, so its list ends up empty. In the fan, vertex 1 is the
  // interior centre and only the ring 2 to 6 is reported.
  const Case cases[] = {
      {"closed", MoxMakeOctahedron, {}},
      {"fan", [] { return MoxMakeFan(5); }, {2, 3, 4, 5, 6}},
      // Vertex 1 lies on both holes.
      {"bow-tie", MoxMakeBowTie, {1, 2, 3, 4, 5, 6, 7}},
  };
  for (const Case& c : cases) {
    MoxMeshPtr mesh(c.make());
    HolesPtr holes(new MoxCldHoles(mesh.Get()));
    MoxRawCollint vertices;
    vertices.Append(99);
    holes->GetHoleVertices(vertices);
    EXPECT_EQ(MoxValues(vertices), c.vertices) << c.name;
  }
}

TEST(MoxCldHoles, HoleVerticesOfAGridHole) {
  MoxMeshPtr mesh = GridWithMiddleHole();
  HolesPtr holes(new MoxCldHoles(mesh.Get()));
  MoxRawCollint vertices;
  holes->GetHoleVertices(vertices);
  std::vector<int> expected;
  // Turns vertex v back into grid coordinates: 5 x 5 squares have 6 x 6 vertices, numbered row by
  // row from 1. Vertex 15 gives i = 14 % 6 = 2 and j = 14 / 6 = 2, a corner of the inner hole.
  // Going up through v also builds the list in ascending order.
  for (int v = 1; v <= 36; ++v) {
    const int i = (v - 1) % 6, j = (v - 1) / 6;
    const bool outer = i == 0 || i == 5 || j == 0 || j == 5;
    const bool inner = (i == 2 || i == 3) && (j == 2 || j == 3);
    if (outer || inner) expected.push_back(v);
  }
  EXPECT_EQ(MoxValues(vertices), expected);
}

TEST(MoxCldHoles, FactoryHandsOutTheInterfaceWithTheOnlyReference) {
  EXPECT_EQ(MoxCldInterfaces::GetMoxICldHoles(nullptr), nullptr);
  MoxMeshPtr mesh(MoxMakeStripWithHole());
  const unsigned long before = mesh->GetRefCount();
  MoxICldHoles* holes = MoxCldInterfaces::GetMoxICldHoles(mesh.Get());
  ASSERT_NE(holes, nullptr);
  EXPECT_EQ(holes->GetRefCount(), 1u);
  EXPECT_TRUE(holes->IsA("MoxCldHoles"));
  EXPECT_EQ(holes->GetNumberOfHoles(), 2);
  EXPECT_EQ(holes->GetHoles().Size(), 2);
  // Square (0, 0) comes first whatever the row length, so the 5 x 5 helper still gives triangle 1
  // on this narrower grid.
  MoxCldMeshCurve* hole = holes->GetHole(SquareTriangle(0, 0, 1));
  EXPECT_EQ(hole, holes->GetHoles()[1]);
  if (hole) hole->Release();
  MoxRawCollint vertices;
  holes->GetHoleVertices(vertices);
  // 12 outer and 4 inner vertices, without the closing repeats that the curves hold.
  EXPECT_EQ(vertices.Size(), 16);
  MoxCldPolygon* held = holes->GetCldPolygon();
  EXPECT_EQ(held, mesh.Get());
  held->Release();
  // Drops the only reference, so the object and its hold on the mesh go away before the count is
  // compared.
  holes->Release();
  EXPECT_EQ(mesh->GetRefCount(), before);
}

TEST(MoxCldHoles, InterfaceAndAdapterAreRegistered) {
  EXPECT_STREQ(MoxInterfaceDictionary::InterfaceName(IID_MoxICldHoles), "MoxICldHoles");
  MoxInterfaceDictionary::AdapterCreator adapter = MoxInterfaceDictionary::FindAdapter("MoxCldHoles", IID_MoxICldHoles);
  ASSERT_NE(adapter, nullptr);
  MoxMeshPtr mesh(MoxMakeSingleTriangle());
  HolesPtr holes(new MoxCldHoles(mesh.Get()));
  void* adapted = nullptr;
  ASSERT_EQ(adapter(holes.Get(), &adapted), S_OK);
  // The adapter passes the interface through a void pointer, so the cast must name exactly the
  // interface asked for.
  MoxICldHoles* holesInterface = static_cast<MoxICldHoles*>(adapted);
  EXPECT_EQ(holesInterface->GetNumberOfHoles(), 1);
  // One reference is held by the local HolesPtr, the other came with the adapted interface and is
  // given back by the next Release.
  EXPECT_EQ(holes->GetRefCount(), 2u);
  holesInterface->Release();
  void* other = nullptr;
  EXPECT_EQ(holes->QueryInterface(IID_MoxICldMesh, &other), E_FAIL);
  EXPECT_EQ(other, nullptr);
}

TEST(MoxCldHoles, DamagedMeshKeepsOnlyClosedHoles) {
  MoxMeshPtr mesh = MoxMakeHoleTestMesh(MoxBoundaryRhoCorners());
  HolesPtr holes(new MoxCldHoles(mesh.Get()));
  ASSERT_EQ(holes->GetNumberOfHoles(), 1);
  MoxRawCollint vertices;
  holes->GetHoleVertices(vertices);
  // The free edges 2-3, 3-4 and 4-2 close into a loop. The walk along 7-1 and 1-2 runs into that
  // loop without returning, so 1 and 7 are not reported.
  EXPECT_EQ(MoxValues(vertices), (std::vector<int>{2, 3, 4}));
}

}  // namespace
