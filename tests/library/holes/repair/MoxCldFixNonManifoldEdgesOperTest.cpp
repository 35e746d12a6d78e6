/*
 * Runs the repair of crowded edges, those with more than two triangles, on small meshes where the
 * right survivors are known beforehand. Deletions are read back in two places: from the mesh, as
 * the triangles still valid, and from the triangle map, where a deleted triangle has an entry
 * without children. Tests that count notifications use a MoxSpyMesh, which can also be told to
 * give a wrong neighbour; the others use a plain fixture. Meshes are released by hand at the end
 * of each test, while the operators are held by a MoxRef.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MoxCldFixNonManifoldEdgesOper.h"
#include "MoxCldTriangleMap.h"
#include "MoxMeshFixtures.h"
#include "MoxRepairTestMeshes.h"
#include "MoxTestCaseName.h"
#include "MoxRef.h"

namespace {
template <class T>
using Ptr = MoxRef<T>;

// Deleted triangles keep their numbers, so the loop has to run to the count taken with TRUE and
// filter. With triangles 3 and 6 of six deleted the result is {1, 2, 4, 5}; a loop to the four
// survivors would miss 5.
std::vector<int> ValidTriangles(const MoxCldPolygon* iMesh) {
  std::vector<int> valid;
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t)
    if (iMesh->IsTriangleValid(t)) valid.push_back(t);
  return valid;
}

// Points 1 = (0,0,0) and 2 = (1,0,0) carry the shared edge; points 3.. are
// the far corners of the triangles around it.
std::vector<double> EdgeFanPoints(int iNbFar) {
  std::vector<double> xyz = {0, 0, 0, 1, 0, 0};
  // Far corner k becomes point 3 + k. The sign of y alternates and the integer division k / 2
  // raises z after every pair, so no two corners coincide: k = 0 to 3 give (0.5, 1, 0), (0.5, -1,
  // 0), (0.5, 1, 1) and (0.5, -1, 1).
  for (int k = 0; k < iNbFar; ++k) xyz.insert(xyz.end(), {0.5, double(k % 2 ? -1 : 1), double(k / 2)});
  return xyz;
}
}  // namespace

TEST(MoxCldFixNonManifoldEdgesOper, AManifoldMeshIsLeftAsItIsAndStillNotified) {
  // Only edges matter here: the bow tie has two fans meeting at one vertex, yet none of its edges
  // holds more than two triangles.
  for (MoxCldPolygonQal* fixture : {MoxMakeOctahedron(), MoxMakeStripWithHole(), MoxMakeBowTie()}) {
    MoxSpyMesh* mesh = MoxSpyMesh::Create({}, {});
    int nbPoints = 0, nbTriangles = 0;
    double* xyz = nullptr;
    int* corners = nullptr;
    fixture->GetArrays(nbPoints, xyz, nbTriangles, corners);
    mesh->AddArrays(nbPoints, xyz, nbTriangles, corners);
    std::free(xyz);
    std::free(corners);
    fixture->Release();

    Ptr<MoxCldFixNonManifoldEdgesOper> oper(new MoxCldFixNonManifoldEdgesOper);
    EXPECT_FALSE(oper->HasNonManifoldEdges(mesh));
    const MoxMeshSnapshot before = MoxMeshSnapshot::Of(mesh);
    MoxCldTriangleMap map;
    EXPECT_TRUE(oper->Run(mesh, &map));
    EXPECT_TRUE(MoxMeshSnapshot::Of(mesh) == before);
    // The run notifies once even though it deleted nothing, and filling the mesh through AddArrays
    // must not have added to the count.
    EXPECT_EQ(mesh->notifications, 1);
    EXPECT_EQ(oper->GetNbDeletedTriangles(), 0);
    MoxRawCollint refined;
    map.GetRefinedTriangles(refined);
    EXPECT_EQ(refined.Size(), 0);
    mesh->Release();
  }
}

TEST(MoxCldFixNonManifoldEdgesOper, KeepsTheFirstTwoTrianglesOfAnEdgeAndRecordsTheDeletion) {
  MoxCldPolygonQal* mesh = MoxMakeThreeTrianglesOnEdge();
  Ptr<MoxCldFixNonManifoldEdgesOper> oper(new MoxCldFixNonManifoldEdgesOper);
  EXPECT_TRUE(oper->HasNonManifoldEdges(mesh));
  const MoxMeshSnapshot before = MoxMeshSnapshot::Of(mesh);
  MoxCldTriangleMap map;
  EXPECT_TRUE(oper->Run(mesh, &map));
  EXPECT_EQ(ValidTriangles(mesh), (std::vector<int>{1, 2}));
  EXPECT_EQ(oper->GetNbDeletedTriangles(), 1);
  EXPECT_FALSE(oper->HasNonManifoldEdges(mesh));
  // The survivors keep their numbers and corners.
  MoxMeshSnapshot after = MoxMeshSnapshot::Of(mesh);
  // An entry is the triangle number followed by its three corners, so one comparison covers both
  // numbering and corner order.
  const std::vector<std::array<int, 4>> kept(before.triangles.begin(), before.triangles.begin() + 2);
  EXPECT_EQ(after.triangles, kept);
  MoxRawCollint refined, children;
  map.GetRefinedTriangles(refined);
  ASSERT_EQ(refined.Size(), 1);
  EXPECT_EQ(refined[1], 3);
  // TRUE with an empty list is how the map tells a deleted triangle from an untouched one, for
  // which GetChildren answers FALSE.
  EXPECT_TRUE(map.GetChildren(3, children));
  EXPECT_EQ(children.Size(), 0);
  mesh->Release();
}

// Triangles on edge (1, 2) in mesh order; which survive.
struct EdgeCase {
  const char* name;
  std::vector<int> corners;
  std::vector<int> survivors;
};

class MoxCldFixNonManifoldEdgesCases : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(MoxCldFixNonManifoldEdgesCases, DeletesWhatTheRuleSelects) {
  const EdgeCase& c = GetParam();
  int highest = 0;
  for (int v : c.corners) highest = std::max(highest, v);
  // Points 1 and 2 come with every fan, so a highest corner number of 6 asks for four far points.
  MoxSpyMesh* mesh = MoxSpyMesh::Create(EdgeFanPoints(highest - 2), c.corners);
  Ptr<MoxCldFixNonManifoldEdgesOper> oper(new MoxCldFixNonManifoldEdgesOper);
  MoxCldTriangleMap map;
  EXPECT_TRUE(oper->Run(mesh, &map));
  EXPECT_EQ(ValidTriangles(mesh), c.survivors);
  for (int t = 1; t <= static_cast<int>(c.corners.size() / 3); ++t) {
    MoxRawCollint children;
    const bool deleted = !mesh->IsTriangleValid(t);
    EXPECT_EQ(map.GetChildren(t, children) ? true : false, deleted) << "triangle " << t;
    EXPECT_EQ(children.Size(), 0);
  }
  EXPECT_EQ(mesh->notifications, 1);
  mesh->Release();
}

// Survivors are triangle numbers counted from 1 in the order of the corner triples. In the last
// case edge (1, 2) holds triangles 1, 2 and 3 and loses 3. Edge (2, 5) held 3, 4, 5 and 6; with 3
// gone, 4 and 5 take its two places and only 6 is deleted. Were 3 still counted there, 5 would go
// as well.
INSTANTIATE_TEST_SUITE_P(
    Edges, MoxCldFixNonManifoldEdgesCases,
    ::testing::Values(
        EdgeCase{"FourTriangles", {1, 2, 3, 2, 1, 4, 1, 2, 5, 2, 1, 6}, {1, 2}},
        // A degenerate triangle never takes one of the two places.
        EdgeCase{"DegenerateFirst", {1, 2, 2, 1, 2, 3, 2, 1, 4, 1, 2, 5}, {2, 3}},
        EdgeCase{"DegenerateLast", {1, 2, 3, 2, 1, 4, 1, 2, 5, 2, 1, 1}, {1, 2}},
        // A degenerate triangle on an edge that is not otherwise crowded
        // still goes, since the edge counts three triangles with it.
        EdgeCase{"DegenerateMakesTheThird", {1, 2, 3, 1, 1, 2, 2, 1, 4}, {1, 3}},
        // A triangle deleted on its first crowded edge frees a place on its second.
        EdgeCase{"TwoCrowdedEdgesSharingATriangle",
                 {1, 2, 3, 2, 1, 4, 1, 2, 5, 2, 5, 6, 5, 2, 7, 6, 5, 2}, {1, 2, 4, 5}}),
    MoxTestCaseName());

TEST(MoxCldFixNonManifoldEdgesOper, LeavesTheMeshStateAndReferencesAsItFoundThem) {
  for (bool optimizedBefore : {false, true}) {
    MoxCldPolygonQal* mesh = MoxMakeThreeTrianglesOnEdge();
    if (optimizedBefore) mesh->Optimize();
    // Taken after the optional Optimize, so the later comparison sees only what the run itself
    // adds or drops.
    const unsigned long refs = mesh->GetRefCount();
    Ptr<MoxCldFixNonManifoldEdgesOper> oper(new MoxCldFixNonManifoldEdgesOper);
    // The map is optional: a null one must not keep the run from repairing the mesh.
    EXPECT_TRUE(oper->Run(mesh, nullptr));
    EXPECT_EQ(mesh->IsOptimized() ? true : false, optimizedBefore);
    if (optimizedBefore) {
      mesh->ReleaseOptimization();
      EXPECT_FALSE(mesh->IsOptimized());  // one level, not two
    }
    EXPECT_EQ(mesh->GetRefCount(), refs);
    mesh->Release();
  }
}

TEST(MoxCldFixNonManifoldEdgesOper, ANullMeshAnswersFalse) {
  Ptr<MoxCldFixNonManifoldEdgesOper> oper(new MoxCldFixNonManifoldEdgesOper);
  EXPECT_FALSE(oper->HasNonManifoldEdges(nullptr));
  EXPECT_FALSE(oper->Run(nullptr, nullptr));
  // The cast gives the null a mesh pointer type, which selects the one-argument form that takes a
  // mesh.
  EXPECT_FALSE(oper->Run(static_cast<MoxCldPolygon*>(nullptr)));
}

TEST(MoxCldFixNonManifoldEdgesOper, StopsOnANeighbourTheEdgeDoesNotHold) {
  // Two crowded edges, (1, 2) first; triangle 5 on the second one lies about its neighbours.
  MoxSpyMesh* mesh = MoxSpyMesh::Create(EdgeFanPoints(8), {1, 2, 3, 2, 1, 4, 1, 2, 5,  //
                                                           3, 6, 7, 6, 3, 8, 3, 6, 9, 6, 3, 10});
  // Triangles 4 to 7 share edge (3, 6), but triangle 5 names triangle 1 as a neighbour, whose
  // corners 1, 2, 3 do not include 6. The run must give up there; with true neighbours it would
  // have deleted 6 and 7.
  mesh->lieTriangle = 5;
  mesh->lieNeighbour = 1;
  Ptr<MoxCldFixNonManifoldEdgesOper> oper(new MoxCldFixNonManifoldEdgesOper);
  MoxCldTriangleMap map;
  EXPECT_FALSE(oper->Run(mesh, &map));
  // Triangle 3 was deleted on the first edge and stays deleted; the second edge is untouched.
  EXPECT_EQ(ValidTriangles(mesh), (std::vector<int>{1, 2, 4, 5, 6, 7}));
  // Stopping halfway does not skip the notification, as the mesh has already lost triangle 3 by
  // then; the map likewise keeps its one entry.
  EXPECT_EQ(mesh->notifications, 1);
  MoxRawCollint refined;
  map.GetRefinedTriangles(refined);
  EXPECT_EQ(refined.Size(), 1);
  mesh->Release();
}

TEST(MoxCldFixNonManifoldEdgesOper, IsRegisteredAsAnOperator) {
  Ptr<MoxCldFixNonManifoldEdgesOper> oper(new MoxCldFixNonManifoldEdgesOper);
  EXPECT_TRUE(oper->IsA("MoxCldFixNonManifoldEdgesOper"));
  EXPECT_TRUE(oper->IsAKindOf("MoxCldOper"));
}
