// Activation of a triangle set.

#include <gtest/gtest.h>

#include <set>

#include "MoxCldMeshActivateOper.h"
#include "MoxCldPolygonQal.h"
#include "MoxMeshFixtures.h"
#include "MoxRef.h"
#include "MoxTestLists.h"

TEST(MoxCldMeshActivateOper, ExactlyTheCornersOfTheValidListedTriangles) {
  MoxMeshPtr mesh(MoxMakeGrid(3, 3));
  mesh->RemoveTriangle(18);
  MoxRef<MoxCldMeshActivateOper> activate(new MoxCldMeshActivateOper());
  // Of these, 18 has just been deleted and 0 and 40 lie outside 1 to 18, so triangles 1 and 9 are
  // left to activate corners.
  const MoxRawCollint listed = MoxList({1, 9, 0, 18, 40});
  ASSERT_TRUE(activate->RunOnSelectedTriangles(mesh.get(), listed));
  std::set<int> corners;
  for (int t : {1, 9}) {
    int c[3];
    mesh->GetTriangle(t, c);
    corners.insert(c, c + 3);
  }
  for (int v = 1; v <= mesh->GetNbPoints(TRUE); ++v)
    EXPECT_EQ(mesh->IsVertexActive(v), corners.count(v) ? TRUE : FALSE) << "vertex " << v;
  for (int t = 1; t <= mesh->GetNbTriangles(TRUE); ++t) {
    int c[3];
    // A triangle that was not listed still counts as active when its three corners are.
    // GetTriangle fails for the deleted 18, which is therefore expected inactive.
    const bool all = mesh->GetTriangle(t, c) && corners.count(c[0]) && corners.count(c[1]) && corners.count(c[2]);
    EXPECT_EQ(mesh->IsTriangleActive(t), all ? TRUE : FALSE) << "triangle " << t;
  }
  // A vertex selection goes through the triangles around the vertices.
  ASSERT_TRUE(activate->RunOnSelectedVertices(mesh.get(), MoxList({1})));
  // Vertex 2 is a neighbour of vertex 1 on a common triangle, while 16 is the opposite corner of
  // the grid.
  EXPECT_TRUE(mesh->IsVertexActive(2));
  EXPECT_FALSE(mesh->IsVertexActive(16));
  EXPECT_FALSE(activate->RunOnSelectedTriangles(nullptr, listed));
}
