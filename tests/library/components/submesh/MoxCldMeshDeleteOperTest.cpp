// Deleting triangle sets: which vertices go, which stay, the mesh calls.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "MoxCldMeshDeleteOper.h"
#include "MoxCldPolygonQal.h"
#include "MoxMeshFixtures.h"
#include "MoxRef.h"
#include "MoxTestData.h"
#include "MoxTestLists.h"

namespace {
// Counts the calls that the deletion must make, or not make.
class CountingMesh : public MoxCldPolygonQal {
 public:
  // Counts and then forwards to the base class, so the mesh behaves as it would without the
  // counter.
  void Optimize() override {
    ++optimizations;
    MoxCldPolygonQal::Optimize();
  }
  void NotifyChanged() override {
    ++notifications;
    MoxCldPolygonQal::NotifyChanged();
  }
  int optimizations = 0, notifications = 0;
};

// The fixture returns a plain mesh, so its arrays are copied into one that counts. The arrays
// belong to the caller and are released with free after AddArrays.
CountingMesh* MakeCountingGrid() {
  CountingMesh* mesh = new CountingMesh();
  MoxMeshPtr grid(MoxMakeGrid(1, 1));
  int nbPoints = 0, nbTriangles = 0;
  double* xyz = nullptr;
  int* corners = nullptr;
  grid->GetArrays(nbPoints, xyz, nbTriangles, corners);
  mesh->AddArrays(nbPoints, xyz, nbTriangles, corners);
  std::free(xyz);
  std::free(corners);
  return mesh;
}
}  // namespace

TEST(MoxCldMeshDeleteOper, OneOfTwoTrianglesAndTheEmptyList) {
  MoxRef<CountingMesh> mesh(MakeCountingGrid());  // (1, 2, 4) and (1, 4, 3)
  MoxRef<MoxCldMeshDeleteOper> deletion(new MoxCldMeshDeleteOper());
  ASSERT_TRUE(deletion->RunOnSelectedTriangles(mesh.Get(), MoxRawCollint()));
  // The sum is zero when both counters are, so filling the mesh has not been counted either.
  EXPECT_EQ(mesh->optimizations + mesh->notifications, 0) << "an empty list touches nothing";
  // The mesh has two triangles, so 0 and 9 name none and are passed over without failing the run.
  ASSERT_TRUE(deletion->RunOnSelectedTriangles(mesh.Get(), MoxList({1, 0, 9})));
  EXPECT_EQ(mesh->GetNbTriangles(FALSE), 1);
  // Vertex 2 belongs to (1, 2, 4) alone. Vertices 1 and 4 are also corners of the remaining (1, 4,
  // 3) and must stay.
  EXPECT_EQ(mesh->GetNbPoints(FALSE), 3) << "vertex 2 removed";
  EXPECT_FALSE(mesh->IsAVertex(2));
  for (int v : {1, 3, 4}) EXPECT_TRUE(mesh->IsAVertex(v));
  EXPECT_EQ(mesh->optimizations, 1);
  EXPECT_EQ(mesh->notifications, 1);
  EXPECT_FALSE(mesh->IsOptimized()) << "the optimized state is left again";
  EXPECT_FALSE(deletion->RunOnSelectedTriangles(nullptr, MoxList({1})));
}

TEST(MoxCldMeshDeleteOper, RemovesExactlyTheCornersNoRemainingTriangleUses) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/bunny00.off");
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh("cgal/data/meshes/bunny00.off"));
  ASSERT_TRUE(mesh);
  // A fixed seed, so each run of the test draws the same triangles.
  std::mt19937 random(3);
  MoxRawCollint doomed;
  std::set<int> doomedSet;
  for (int k = 0; k < 20000; ++k) {
    const int t = 1 + static_cast<int>(random() % mesh->GetNbTriangles(TRUE));
    // The list keeps numbers drawn more than once, while the set holds them once. The deletion has
    // to cope with the repeats, and the expected counts come from the set.
    doomed.Append(t);
    doomedSet.insert(t);
  }
  // Counted independently: corners of the doomed triangles that no other
  // triangle uses.
  std::vector<int> uses(mesh->GetNbPoints(TRUE) + 1, 0);
  std::set<int> corners;
  for (int t = 1; t <= mesh->GetNbTriangles(TRUE); ++t) {
    int c[3];
    mesh->GetTriangle(t, c);
    // Going through a set counts a vertex once per triangle, even if a triangle named it twice.
    for (int v : std::set<int>(c, c + 3)) {
      if (!doomedSet.count(t)) ++uses[v];
      if (doomedSet.count(t)) corners.insert(v);
    }
  }
  std::set<int> gone;
  for (int v : corners)
    if (!uses[v]) gone.insert(v);
  const int pointsBefore = mesh->GetNbPoints(FALSE);
  MoxRef<MoxCldMeshDeleteOper> deletion(new MoxCldMeshDeleteOper());
  ASSERT_TRUE(deletion->RunOnSelectedTriangles(mesh.Get(), doomed));
  EXPECT_EQ(mesh->GetNbTriangles(FALSE), 75408 - static_cast<int>(doomedSet.size()));
  // The total guards the vertices outside the doomed triangles: removing one of them too would
  // make the count too low, though the loop below does not look at it.
  EXPECT_EQ(mesh->GetNbPoints(FALSE), pointsBefore - static_cast<int>(gone.size()));
  for (int v : corners) ASSERT_EQ(mesh->IsAVertex(v), gone.count(v) ? FALSE : TRUE) << "vertex " << v;
}
