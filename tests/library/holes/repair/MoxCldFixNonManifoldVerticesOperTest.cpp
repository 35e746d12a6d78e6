/*
 * Runs the repair that gives each fan of triangles at a pinched vertex a vertex of its own, and
 * checks both what it splits and what it leaves. Two queries are compared throughout the table of
 * cases: the vertices a run would split, and all those with more than one fan, which can include
 * vertices the run does not touch. The queries come before the run, since they must neither change
 * the mesh nor notify, and again after it. Meshes from the builders belong to the calling test,
 * which releases them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MoxCldFixNonManifoldVerticesOper.h"
#include "MoxMeshFixtures.h"
#include "MoxRepairTestMeshes.h"
#include "MoxTestLists.h"
#include "MoxTestCaseName.h"
#include "MoxRef.h"

namespace {
using OperPtr = MoxRef<MoxCldFixNonManifoldVerticesOper>;

// Takes over the fixture: it is released here, so callers pass a freshly made mesh and own only
// the returned spy. Point and triangle numbers carry over, which lets the cases name vertices by
// their fixture numbers.
MoxSpyMesh* Copy(MoxCldPolygonQal* iFixture) {
  int nbPoints = 0, nbTriangles = 0;
  double* xyz = nullptr;
  int* corners = nullptr;
  iFixture->GetArrays(nbPoints, xyz, nbTriangles, corners);
  // The vectors copy the buffers, with three values for each point and each triangle, so both can
  // be freed straight afterwards.
  MoxSpyMesh* mesh = MoxSpyMesh::Create(std::vector<double>(xyz, xyz + 3 * nbPoints),
                                        std::vector<int>(corners, corners + 3 * nbTriangles));
  std::free(xyz);
  std::free(corners);
  iFixture->Release();
  return mesh;
}

// Three single-triangle wedges around vertex 1 at the origin, touching only there.
MoxSpyMesh* MakeThreeWedges() {
  std::vector<double> xyz = {0, 0, 0};
  std::vector<int> corners;
  for (int k = 0; k < 3; ++k) {
    // The wedges start a third of a turn apart (2.0944 radians) and are 0.5 radians wide, so they
    // cannot overlap. Their corners are (1, 2, 3), (1, 4, 5) and (1, 6, 7), with vertex 1 as the
    // only shared point.
    const double a = k * 2.0944;
    xyz.insert(xyz.end(), {std::cos(a), std::sin(a), 0, std::cos(a + 0.5), std::sin(a + 0.5), 0});
    corners.insert(corners.end(), {1, 2 + 2 * k, 3 + 2 * k});
  }
  return MoxSpyMesh::Create(xyz, corners);
}

// Two closed tetrahedra sharing vertex 1: an interior pinch, no hole at 1.
MoxSpyMesh* MakeTwoTetrahedraOnAVertex() {
  // Triangles 1 to 4 close up over points 1 to 4, and 5 to 8 over points 1, 5, 6 and 7. Vertex 1
  // therefore has two fans but no boundary edge.
  return MoxSpyMesh::Create({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, -1, 0, 0, 0, -1, 0, 0, 0, -1},
                            {1, 3, 2, 1, 2, 4, 1, 4, 3, 2, 3, 4, 1, 5, 6, 1, 6, 7, 1, 7, 5, 5, 7, 6});
}

// A closed tetrahedron and an open wedge on vertex 1: on a hole, but with only
// two boundary neighbours.
MoxSpyMesh* MakeClosedAndOpenFan() {
  // The boundary neighbours of vertex 1 are 5 and 6, both from the last triangle; the tetrahedron
  // adds none.
  return MoxSpyMesh::Create({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, -1, 0, 0, -1, -1, 0},
                            {1, 3, 2, 1, 2, 4, 1, 4, 3, 2, 3, 4, 1, 5, 6});
}

struct VertexCase {
  const char* name;
  // A builder rather than a mesh, so that each case gets a fresh mesh it may change and release.
  std::function<MoxSpyMesh*()> make;
  std::vector<int> repaired;      // what the run splits
  std::vector<int> severalFans;   // every vertex with more than one fan
};

class MoxCldFixNonManifoldVerticesCases : public ::testing::TestWithParam<VertexCase> {};
}  // namespace

TEST_P(MoxCldFixNonManifoldVerticesCases, FindsTheVerticesItSplitsAndTheOthers) {
  const VertexCase& c = GetParam();
  MoxSpyMesh* mesh = c.make();
  OperPtr oper(new MoxCldFixNonManifoldVerticesOper);
  const MoxMeshSnapshot before = MoxMeshSnapshot::Of(mesh);
  MoxRawCollint list;
  EXPECT_EQ(oper->GetNonManifoldVertices(mesh, list), static_cast<int>(c.repaired.size()));
  EXPECT_EQ(MoxValues(list), c.repaired);
  EXPECT_EQ(oper->HasNonManifoldVertices(mesh) ? true : false, !c.repaired.empty());
  // The same list is passed again without being emptied, so a query has to replace the old
  // content: for the bow tie it must hold {1} afterwards, not {1, 1}.
  EXPECT_EQ(oper->GetVerticesWithSeveralFans(mesh, list), static_cast<int>(c.severalFans.size()));
  EXPECT_EQ(MoxValues(list), c.severalFans);
  EXPECT_TRUE(MoxMeshSnapshot::Of(mesh) == before);  // the queries change nothing
  // Still zero here, so the counts checked further down belong to the run alone.
  EXPECT_EQ(mesh->notifications, 0);

  EXPECT_TRUE(oper->Run(mesh));
  EXPECT_EQ(oper->GetNbSplitVertices(), static_cast<int>(c.repaired.size()));
  EXPECT_FALSE(oper->HasNonManifoldVertices(mesh));
  // Only what the run treats goes away; a run that changes nothing does not notify.
  for (int v : c.repaired) EXPECT_FALSE(mesh->IsAVertex(v)) << v;
  if (c.repaired.empty()) {
    EXPECT_TRUE(MoxMeshSnapshot::Of(mesh) == before);
    EXPECT_EQ(mesh->notifications, 0);
  } else {
    EXPECT_EQ(mesh->notifications, 1);
  }
  // What must remain is the second list without the first: {1} for the interior pinch and nothing
  // for the bow tie. An empty result also shows that every new vertex has a single fan.
  std::vector<int> left;
  for (int v : c.severalFans)
    if (std::find(c.repaired.begin(), c.repaired.end(), v) == c.repaired.end()) left.push_back(v);
  oper->GetVerticesWithSeveralFans(mesh, list);
  EXPECT_EQ(MoxValues(list), left);
  mesh->Release();
}

// A split takes both several fans and more than two boundary neighbours. Vertex 1 has four such
// neighbours in the bow tie and six with three wedges, but none in the interior pinch and two with
// the closed and open fans, so those last two stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Vertices, MoxCldFixNonManifoldVerticesCases,
    ::testing::Values(VertexCase{"BowTie", [] { return Copy(MoxMakeBowTie()); }, {1}, {1}},
                      VertexCase{"ThreeWedges", MakeThreeWedges, {1}, {1}},
                      VertexCase{"InteriorPinch", MakeTwoTetrahedraOnAVertex, {}, {1}},
                      VertexCase{"ClosedAndOpenFan", MakeClosedAndOpenFan, {}, {1}},
                      // Every vertex of a one-square-wide strip has more than two
                      // boundary neighbours, yet one fan: a candidate left alone.
                      VertexCase{"NarrowStrip", [] { return Copy(MoxMakeGrid(3, 1)); }, {}, {}},
                      VertexCase{"StripWithHole", [] { return Copy(MoxMakeStripWithHole()); }, {}, {}},
                      VertexCase{"Octahedron", [] { return Copy(MoxMakeOctahedron()); }, {}, {}}),
    MoxTestCaseName());

TEST(MoxCldFixNonManifoldVerticesOper, GivesEachFanOfABowTieItsOwnVertex) {
  MoxSpyMesh* mesh = Copy(MoxMakeBowTie());
  OperPtr oper(new MoxCldFixNonManifoldVerticesOper);
  EXPECT_TRUE(oper->Run(mesh));
  EXPECT_EQ(oper->GetNbNewVertices(), 2);
  ASSERT_EQ(mesh->GetNbPoints(TRUE), 9);
  for (int v : {8, 9}) {
    MoxMathPoint p;
    mesh->GetPoint(v, p);
    // An exact zero is right because the new points take over the position of the old vertex
    // without any arithmetic.
    EXPECT_EQ(p.SquareDistanceTo(MoxMathPoint(0, 0, 0)), 0.0) << v;
  }
  // The old vertex stays a point without triangles; the triangles are re-made
  // under new numbers, fan by fan, with their corner order.
  EXPECT_FALSE(mesh->IsAVertex(1));
  EXPECT_EQ(mesh->GetNbPoints(FALSE), 9);
  const MoxMeshSnapshot after = MoxMeshSnapshot::Of(mesh);
  // Each row is a triangle number and its corners. Points 1 to 7 and triangles 1 to 4 existed
  // before, so new ones start at 8 and 5: the fan over 2, 3, 4 gets vertex 8 and the fan over 5,
  // 6, 7 gets vertex 9.
  const std::vector<std::array<int, 4>> expected = {{5, 8, 2, 3}, {6, 8, 3, 4}, {7, 9, 5, 6}, {8, 9, 6, 7}};
  EXPECT_EQ(after.triangles, expected);
  mesh->Release();
}

TEST(MoxCldFixNonManifoldVerticesOper, SplitsThreeFansIntoThreeVertices) {
  MoxSpyMesh* mesh = MakeThreeWedges();
  OperPtr oper(new MoxCldFixNonManifoldVerticesOper);
  EXPECT_TRUE(oper->Run(mesh));
  EXPECT_EQ(oper->GetNbNewVertices(), 3);
  MoxRawCollint around;
  // Seven points existed, so the three new vertices are 8, 9 and 10, each with the one triangle of
  // its wedge.
  for (int v = 8; v <= 10; ++v) EXPECT_EQ(mesh->GetVertexTriangles(v, around), 1) << v;
  EXPECT_EQ(mesh->GetVertexTriangles(1, around), 0);
  mesh->Release();
}

TEST(MoxCldFixNonManifoldVerticesOper, LeavesTheMeshStateAndReferencesAsItFoundThem) {
  for (bool optimizedBefore : {false, true}) {
    MoxCldPolygonQal* mesh = MoxMakeBowTie();
    if (optimizedBefore) mesh->Optimize();
    const unsigned long refs = mesh->GetRefCount();
    OperPtr oper(new MoxCldFixNonManifoldVerticesOper);
    EXPECT_TRUE(oper->Run(mesh));
    // Asked before the state checks, so the query too has to leave optimisation and reference
    // count as they were.
    EXPECT_TRUE(oper->HasNonManifoldVertices(mesh) == FALSE);
    EXPECT_EQ(mesh->IsOptimized() ? true : false, optimizedBefore);
    EXPECT_EQ(mesh->GetRefCount(), refs);
    mesh->Release();
  }
}

TEST(MoxCldFixNonManifoldVerticesOper, ANullMeshAnswersFalse) {
  OperPtr oper(new MoxCldFixNonManifoldVerticesOper);
  MoxRawCollint list;
  EXPECT_FALSE(oper->HasNonManifoldVertices(nullptr));
  EXPECT_FALSE(oper->Run(nullptr));
  EXPECT_EQ(oper->GetNonManifoldVertices(nullptr, list), 0);
  EXPECT_EQ(oper->GetVerticesWithSeveralFans(nullptr, list), 0);
}

TEST(MoxCldFixNonManifoldVerticesOper, KeepsTheSelectionEntryPointsOfTheBase) {
  MoxCldPolygonQal* mesh = MoxMakeBowTie();
  OperPtr oper(new MoxCldFixNonManifoldVerticesOper);
  MoxRawCollint triangles;
  triangles.Append(1);
  // All triangles of the bow tie touch vertex 1, so a repair limited to the selection would have
  // had something to split; the call answers FALSE and the vertex stays.
  EXPECT_FALSE(oper->RunOnSelectedTriangles(mesh, triangles));
  EXPECT_TRUE(mesh->IsAVertex(1));
  EXPECT_TRUE(oper->IsAKindOf("MoxCldOper"));
  mesh->Release();
}
