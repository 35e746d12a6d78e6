// Copying triangle sets between meshes: vertices once each, corner order,
// activation, stale numbers, and the target's earlier content.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "MoxCldMeshCopyOper.h"
#include "MoxCldPolygonQal.h"
#include "MoxMeshFixtures.h"
#include "MoxRecordingMesh.h"
#include "MoxRef.h"
#include "MoxTestLists.h"

namespace {
// Positions and corners of every valid triangle, as plain numbers.
std::vector<double> Geometry(const MoxCldPolygon& iMesh, int iFirstTriangle = 1) {
  // Nine numbers per triangle, corner by corner. Vertex numbers are left out, so meshes that
  // number the same geometry differently compare equal, but a changed corner order does not.
  std::vector<double> out;
  for (int t = iFirstTriangle; t <= iMesh.GetNbTriangles(TRUE); ++t) {
    int c[3];
    if (!iMesh.GetTriangle(t, c)) continue;
    for (int v : c) {
      MoxMathPoint p;
      iMesh.GetPoint(v, p);
      out.insert(out.end(), {p.GetX(), p.GetY(), p.GetZ()});
    }
  }
  return out;
}

std::vector<double> GeometryOf(const MoxCldPolygon& iMesh, const std::vector<int>& iTriangles) {
  std::vector<double> out;
  // Follows the order of the list and does not test the numbers, so callers must pass valid
  // triangles; otherwise the corners would be read without having been set.
  for (int t : iTriangles) {
    int c[3];
    iMesh.GetTriangle(t, c);
    for (int v : c) {
      MoxMathPoint p;
      iMesh.GetPoint(v, p);
      out.insert(out.end(), {p.GetX(), p.GetY(), p.GetZ()});
    }
  }
  return out;
}
}  // namespace

TEST(MoxCldMeshCopyOper, TwoTrianglesSharingAnEdgeAddFourVerticesAndTwoTriangles) {
  MoxMeshPtr source(MoxMakeGrid(2, 1));
  MoxMeshPtr empty(new MoxCldPolygonQal());
  MoxRef<MoxRecordingMesh> target(MoxRecordingMesh::CopyOf(*empty));
  MoxRef<MoxCldMeshCopyOper> copy(new MoxCldMeshCopyOper());
  ASSERT_TRUE(copy->Run(source.Get(), MoxList({1, 2}), target.Get()));
  EXPECT_EQ(target->calls.back(), "CompleteUpdate") << "the addition ends with it";
  // Six corners, of which the two on the shared edge coincide: 6 - 2 = 4 vertices.
  EXPECT_EQ(target->GetNbPoints(TRUE), 4);
  EXPECT_EQ(target->GetNbTriangles(TRUE), 2);
  EXPECT_EQ(Geometry(*target), GeometryOf(*source, {1, 2})) << "same corner order and positions";
  int c[3];
  target->GetTriangle(1, c);
  // Vertices are numbered as the copy first meets them, so the corners of the first triangle
  // become 1, 2 and 3.
  EXPECT_EQ(MoxValues(MoxList({c[0], c[1], c[2]})), (std::vector<int>{1, 2, 3})) << "first use numbers first";
}

TEST(MoxCldMeshCopyOper, ActivationStaleNumbersAndTheTargetsContent) {
  MoxMeshPtr source(MoxMakeGrid(2, 2));
  source->DeactivateVertex(5);  // the centre
  source->RemoveTriangle(3);
  MoxMeshPtr target(MoxMakeOctahedron());
  const std::vector<double> before = Geometry(*target);
  MoxRef<MoxCldMeshCopyOper> copy(new MoxCldMeshCopyOper());
  // 3 is deleted, 0 and 40 name no triangle: the others are copied.
  ASSERT_TRUE(copy->Run(source.Get(), MoxList({1, 3, 0, 40, 2}), target.Get()));
  // The octahedron has 8 triangles and 6 vertices. Triangles 1 and 2 add two triangles and,
  // sharing an edge, four vertices.
  EXPECT_EQ(target->GetNbTriangles(TRUE), 10);
  EXPECT_EQ(target->GetNbPoints(TRUE), 6 + 4);
  const std::vector<double> after = Geometry(*target);
  // Two triangles of three corners with three coordinates each make 18 new numbers.
  ASSERT_EQ(after.size(), before.size() + 18);
  EXPECT_EQ(std::vector<double>(after.begin(), after.begin() + before.size()), before) << "earlier content untouched";
  // Starts at 9, the first triangle behind the octahedron's eight.
  EXPECT_EQ(Geometry(*target, 9), GeometryOf(*source, {1, 2}));
  // The new vertices follow the six old ones. The copy of the deactivated centre, found by its
  // position (1, 1), must be inactive as well, and the other three active.
  for (int w = 7; w <= 10; ++w) {
    MoxMathPoint p;
    target->GetPoint(w, p);
    const bool centre = p.GetX() == 1.0 && p.GetY() == 1.0;
    EXPECT_EQ(target->IsVertexActive(w), centre ? FALSE : TRUE) << "copy " << w;
  }
}

TEST(MoxCldMeshCopyOper, NullAndEmptyInputs) {
  MoxMeshPtr mesh(MoxMakeGrid(1, 1));
  MoxRef<MoxCldMeshCopyOper> copy(new MoxCldMeshCopyOper());
  EXPECT_FALSE(copy->Run(nullptr, MoxList({1}), mesh.Get()));
  EXPECT_FALSE(copy->Run(mesh.Get(), MoxList({1}), nullptr));
  EXPECT_FALSE(copy->Run(mesh.Get(), MoxRawCollint(), mesh.Get()));
  // Onto itself: a second copy beside the first.
  ASSERT_TRUE(copy->Run(mesh.Get(), MoxList({1, 2}), mesh.Get()));
  EXPECT_EQ(mesh->GetNbTriangles(FALSE), 4);
  // The copy brings its own four vertices instead of reusing those at the same positions: 4 + 4 =
  // 8.
  EXPECT_EQ(mesh->GetNbPoints(TRUE), 8);
}
