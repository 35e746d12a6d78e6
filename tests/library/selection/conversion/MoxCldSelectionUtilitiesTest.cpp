// Selection conversions and vertex classification, on the grid and on scans
// with holes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "MoxCldPolygonQal.h"
#include "MoxCldSelectionUtilities.h"
#include "MoxMeshFixtures.h"
#include "MoxRef.h"
#include "MoxTestData.h"
#include "MoxTestLists.h"

namespace {
MoxRawCollint AllVertices(const MoxCldPolygon& iMesh) {
  MoxRawCollint all;
  for (int v = 1; v <= iMesh.GetNbPoints(TRUE); ++v)
    if (iMesh.IsAVertex(v)) all.Append(v);
  return all;
}
}  // namespace

TEST(MoxCldSelectionUtilities, ClassifyVerticesOfAGridPatch) {
  // The 3 x 3 vertices of squares (0..1, 0..1) of a 3 x 3 grid: (0,0),
  // (1,0), (0,1) lie on the grid's border (a hole of the mesh), the others
  // next to unselected vertices; (1,1) is interior only with its ring.
  MoxMeshPtr mesh(MoxMakeGrid(3, 3));
  MoxRawCollint selected;
  for (int j = 0; j <= 2; ++j)
    for (int i = 0; i <= 2; ++i) selected.Append(MoxGridVertex(3, i, j));
  MoxRawCollint interior = MoxList({99}), onHole, onBorder;
  ASSERT_TRUE(MoxCldSelectionUtilities::ClassifyVertices(mesh.Get(), selected, interior, onHole, onBorder));
  const int v = MoxGridVertex(3, 1, 1);
  EXPECT_EQ(MoxValues(interior), std::vector<int>{v});
  EXPECT_EQ(MoxValues(onHole), (std::vector<int>{MoxGridVertex(3, 0, 0), MoxGridVertex(3, 1, 0), MoxGridVertex(3, 0, 1)}));
  EXPECT_EQ(onBorder.Size(), 5);
  EXPECT_FALSE(MoxCldSelectionUtilities::ClassifyVertices(nullptr, selected, interior, onHole, onBorder));

  // All vertices of a closed mesh are interior.
  MoxMeshPtr octahedron(MoxMakeOctahedron());
  ASSERT_TRUE(MoxCldSelectionUtilities::ClassifyVertices(octahedron.Get(), AllVertices(*octahedron), interior,
                                                         onHole, onBorder));
  EXPECT_EQ(interior.Size(), 6);
  EXPECT_TRUE(onHole.Size() == 0 && onBorder.Size() == 0);
}

TEST(MoxCldSelectionUtilities, ClassifyAllVerticesOfScans) {
  struct Case {
    const char* name;
    int interior, onHole;
  };
  const Case cases[] = {
      {"cgal/data/meshes/elephant-with-holes.off", 1445, 1353},
      {"cgal/data/meshes/mech-holes-shark.off", 4942, 304},
      {"cgal/data/meshes/bunny00.off", -1, 0},  // closed: every vertex interior
      {"cgal/data/meshes/elephant.off", -1, 0},
  };
  int tested = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh(c.name));
    if (!mesh) continue;
    ++tested;
    const MoxRawCollint all = AllVertices(*mesh);
    MoxRawCollint interior, onHole, onBorder;
    ASSERT_TRUE(MoxCldSelectionUtilities::ClassifyVertices(mesh.Get(), all, interior, onHole, onBorder));
    EXPECT_EQ(interior.Size(), c.interior < 0 ? all.Size() : c.interior);
    EXPECT_EQ(onHole.Size(), c.onHole);
    EXPECT_EQ(onBorder.Size(), 0);
    // The hole vertices are exactly the ends of the free edges.
    int* pairs = nullptr;
    int nbEdges = 0;
    mesh->GetFreeEdges(pairs, nbEdges);
    const std::set<int> ends(pairs, pairs + 2 * nbEdges);
    std::free(pairs);
    EXPECT_EQ(std::set<int>(onHole.begin(), onHole.end()), ends);
  }
  if (!tested) GTEST_SKIP() << "no scan in " << MoxTestDataDir();
}

TEST(MoxCldSelectionUtilities, FacesOfVerticesListFormAndArrayForm) {
  // The three corners of triangle 11 of a 4 x 4 grid (square (1,1)).
  MoxMeshPtr mesh(MoxMakeGrid(4, 4));
  int c[3];
  mesh->GetTriangle(11, c);
  MoxRawCollint faces = MoxList({-7});
  ASSERT_TRUE(MoxCldSelectionUtilities::GetSelectedFaces(mesh.Get(), 3, c, faces));
  EXPECT_EQ(MoxValues(faces), (std::vector<int>{-7, 11})) << "appended, wholly inside only";
  faces.RemoveAll();
  ASSERT_TRUE(MoxCldSelectionUtilities::GetSelectedFaces(mesh.Get(), MoxList({c[0], c[1], c[2]}), faces));
  // Every triangle touching one of them: the union of their fans.
  std::set<int> touching;
  MoxRawCollint around;
  for (int v : c) {
    mesh->GetVertexTriangles(v, around);
    touching.insert(around.begin(), around.end());
  }
  EXPECT_EQ(MoxValues(faces), std::vector<int>(touching.begin(), touching.end()));
  // Inactive triangles are left out of both forms.
  mesh->DeactivateVertex(c[0]);
  faces.RemoveAll();
  ASSERT_TRUE(MoxCldSelectionUtilities::GetSelectedFaces(mesh.Get(), 3, c, faces));
  EXPECT_EQ(faces.Size(), 0);
  ASSERT_TRUE(MoxCldSelectionUtilities::GetSelectedFaces(mesh.Get(), MoxList({c[1]}), faces));
  for (int t : faces) EXPECT_TRUE(mesh->IsTriangleActive(t));
  // Empty input answers FALSE.
  EXPECT_FALSE(MoxCldSelectionUtilities::GetSelectedFaces(mesh.Get(), 0, c, faces));
  EXPECT_FALSE(MoxCldSelectionUtilities::GetSelectedFaces(mesh.Get(), 3, nullptr, faces));
  EXPECT_FALSE(MoxCldSelectionUtilities::GetSelectedFaces(mesh.Get(), MoxRawCollint(), faces));
  EXPECT_FALSE(MoxCldSelectionUtilities::GetSelectedFaces(nullptr, MoxList({1}), faces));
}

TEST(MoxCldSelectionUtilities, VerticesOfTrianglesAndActivatedTriangles) {
  MoxMeshPtr mesh(MoxMakeGrid(2, 2));
  mesh->RemoveTriangle(3);
  MoxRawCollint vertices = MoxList({42});
  // A deleted and an out-of-range number add nothing (no vertex 0).
  ASSERT_TRUE(MoxCldSelectionUtilities::GetSelectedVertices(mesh.Get(), MoxList({2, 3, 0, 50, 1}), vertices));
  EXPECT_EQ(MoxValues(vertices), (std::vector<int>{42, 1, 2, 4, 5}));
  EXPECT_FALSE(MoxCldSelectionUtilities::GetSelectedVertices(mesh.Get(), MoxRawCollint(), vertices));

  MoxRawCollint active = MoxList({42});
  mesh->DeactivateVertex(MoxGridVertex(2, 2, 2));
  ASSERT_TRUE(MoxCldSelectionUtilities::GetActivatedTriangles(mesh.Get(), active));
  EXPECT_EQ(MoxValues(active), (std::vector<int>{1, 2, 4, 5, 6})) << "7 and 8 use the corner";
  EXPECT_FALSE(MoxCldSelectionUtilities::GetActivatedTriangles(nullptr, active));
}

TEST(MoxCldSelectionUtilities, BoundaryVerticesOfATriangleSet) {
  // Square (1,1) of a 3 x 3 grid: its corners have triangles outside it and
  // none lies on the grid's border; square (0,0) adds hole corners.
  MoxMeshPtr mesh(MoxMakeGrid(3, 3));
  MoxRawCollint holes, border;
  ASSERT_TRUE(MoxCldSelectionUtilities::GetBoundaryVertices(mesh.Get(), MoxList({9, 10}), holes, border));
  EXPECT_EQ(holes.Size(), 0);
  EXPECT_EQ(MoxValues(border), (std::vector<int>{MoxGridVertex(3, 1, 1), MoxGridVertex(3, 2, 1),
                                                 MoxGridVertex(3, 1, 2), MoxGridVertex(3, 2, 2)}));
  holes.RemoveAll();
  border.RemoveAll();
  ASSERT_TRUE(MoxCldSelectionUtilities::GetBoundaryVertices(mesh.Get(), MoxList({1, 2}), holes, border));
  EXPECT_EQ(MoxValues(holes), (std::vector<int>{MoxGridVertex(3, 0, 0), MoxGridVertex(3, 1, 0), MoxGridVertex(3, 0, 1)}));
  EXPECT_EQ(MoxValues(border), std::vector<int>{MoxGridVertex(3, 1, 1)});
  EXPECT_FALSE(MoxCldSelectionUtilities::GetBoundaryVertices(mesh.Get(), MoxRawCollint(), holes, border));
}
