// The seed fill on hand-made meshes (walls, open and crowded paths, active
// triangles, stale seeds, a mesh that grew) and on bunny00 cut in two halves.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "MoxCldPolygonQal.h"
#include "MoxCldSeedFillOper.h"
#include "MoxMeshFixtures.h"
#include "MoxMeshHalves.h"
#include "MoxRef.h"
#include "MoxTestData.h"
#include "MoxTestLists.h"

namespace {
// Grid vertex (i, j) of a grid iNx squares wide, and the two triangles of
// square (i, j).
MoxRawCollint GridPath(int iNx, std::initializer_list<std::pair<int, int>> iPoints) {
  MoxRawCollint path;
  for (const auto& p : iPoints) path.Append(MoxGridVertex(iNx, p.first, p.second));
  return path;
}
int SquareTriangle(int iNx, int i, int j) { return 2 * (i + j * iNx) + 1; }

struct Fill {
  MoxRef<MoxCldSeedFillOper> oper{new MoxCldSeedFillOper()};
  MoxRawCollint triangles, vertices;

  explicit Fill(MoxCldPolygon* iMesh) { EXPECT_TRUE(oper->SetPolyMesh(iMesh)); }
  // Runs from the seeds and reads both results back.
  void Run(const MoxRawCollint& iSeeds) {
    EXPECT_TRUE(oper->RunOnSelectedTriangles(iSeeds));
    triangles.RemoveAll();
    vertices.RemoveAll();
    EXPECT_TRUE(oper->GetSelectedTriangles(triangles));
    EXPECT_TRUE(oper->GetSelectedVertices(vertices));
  }
};

std::set<int> AsSet(const MoxRawCollint& iList) { return std::set<int>(iList.begin(), iList.end()); }
}  // namespace

TEST(MoxCldSeedFillOper, WithoutPathsTheOrderIsSeedsFirstThenLastInFirstOut) {
  MoxMeshPtr mesh(MoxMakeGrid(2, 1));
  Fill fill(mesh.Get());
  fill.Run(MoxList({1}));
  // Triangle 1 = (1, 2, 5) pushes 4 (across 2-5) then 2 (across 5-1); 2 is
  // taken first, then 4, which pushes 3.
  EXPECT_EQ(MoxValues(fill.triangles), (std::vector<int>{1, 4, 2, 3}));
  EXPECT_EQ(MoxValues(fill.vertices), (std::vector<int>{1, 2, 5, 4, 6, 3}));
}

TEST(MoxCldSeedFillOper, WallsOfVertexPaths) {
  const int nx = 4;
  // The closed loop around squares (1..2, 1..2) of a 4 x 4 grid.
  const MoxRawCollint loop = GridPath(nx, {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {1, 2}, {1, 1}});
  MoxRawCollint open = loop;
  open.RemovePosition(open.Size());
  struct Case {
    const char* name;
    std::vector<MoxRawCollint> paths;
    int seed;
    size_t triangles, vertices;
  };
  const Case cases[] = {
      {"no path", {}, SquareTriangle(nx, 1, 1), 32, 25},
      {"inside a closed loop", {loop}, SquareTriangle(nx, 1, 1), 8, 1},
      {"outside a closed loop", {loop}, SquareTriangle(nx, 0, 0), 24, 16},
      {"an open path is flowed around", {open}, SquareTriangle(nx, 1, 1), 32, 17},
      {"a single-vertex path blocks nothing", {MoxList({MoxGridVertex(nx, 2, 2)})}, SquareTriangle(nx, 1, 1), 32, 24},
      {"a path across triangles blocks nothing", {GridPath(nx, {{1, 2}, {2, 1}})}, SquareTriangle(nx, 1, 1), 32, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoxMeshPtr mesh(MoxMakeGrid(nx, nx));
    Fill fill(mesh.Get());
    for (const MoxRawCollint& path : c.paths) fill.oper->AddVertexPath(path);
    fill.Run(MoxList({c.seed}));
    EXPECT_EQ(AsSet(fill.triangles).size(), c.triangles);
    EXPECT_EQ(fill.triangles.Size(), static_cast<int>(c.triangles)) << "each triangle once";
    EXPECT_EQ(fill.vertices.Size(), static_cast<int>(c.vertices));
    EXPECT_EQ(fill.triangles[1], c.seed);
    // Path vertices are never selected: they stay in the vertex complement.
    MoxRawCollint complement;
    EXPECT_TRUE(fill.oper->GetSelectedVerticesComplement(complement));
    EXPECT_EQ(fill.vertices.Size() + complement.Size(), 25);
    for (const MoxRawCollint& path : c.paths)
      for (int v : path) EXPECT_NE(complement.Locate(v), 0) << "path vertex " << v;
    MoxRawCollint others;
    EXPECT_TRUE(fill.oper->GetSelectedTrianglesComplement(others));
    EXPECT_EQ(fill.triangles.Size() + others.Size(), 32);
    EXPECT_TRUE(std::is_sorted(others.begin(), others.end()));
  }
  // Inside the loop, the only free vertex is the centre.
  MoxMeshPtr mesh(MoxMakeGrid(nx, nx));
  Fill fill(mesh.Get());
  fill.oper->AddVertexPath(loop);
  fill.Run(MoxList({SquareTriangle(nx, 2, 2)}));
  EXPECT_EQ(MoxValues(fill.vertices), std::vector<int>{MoxGridVertex(nx, 2, 2)});
}

TEST(MoxCldSeedFillOper, PathVerticesWithMoreThanTwoNeighboursStillBlock) {
  // Two closed rectangles of a 6 x 3 grid sharing their edge (3,1)-(3,2):
  // both ends of it have three path neighbours.
  const int nx = 6;
  MoxMeshPtr mesh(MoxMakeGrid(nx, 3));
  Fill fill(mesh.Get());
  fill.oper->AddVertexPath(GridPath(nx, {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {2, 2}, {1, 2}, {1, 1}}));
  fill.oper->AddVertexPath(GridPath(nx, {{3, 1}, {4, 1}, {5, 1}, {5, 2}, {4, 2}, {3, 2}, {3, 1}}));
  const std::pair<int, int> cases[] = {{SquareTriangle(nx, 1, 1), 4}, {SquareTriangle(nx, 4, 1), 4},
                                       {SquareTriangle(nx, 0, 0), 28}};
  for (const auto& c : cases) {
    fill.Run(MoxList({c.first}));
    EXPECT_EQ(fill.triangles.Size(), c.second) << "seed " << c.first;
  }
}

TEST(MoxCldSeedFillOper, RepeatedSeedsAndSeedsOfOneRegionGiveEachTriangleOnce) {
  const int nx = 4;
  MoxMeshPtr mesh(MoxMakeGrid(nx, nx));
  Fill fill(mesh.Get());
  fill.oper->AddVertexPath(GridPath(nx, {{1, 1}, {3, 1}, {3, 3}, {1, 3}, {1, 1}}));
  const int a = SquareTriangle(nx, 1, 1), b = SquareTriangle(nx, 2, 2);
  fill.Run(MoxList({a, a, b}));
  // Walls only along edges of the path: (1,1)-(3,1) is no grid edge, so this
  // loop blocks nothing.
  EXPECT_EQ(fill.triangles.Size(), 32);
  EXPECT_EQ(AsSet(fill.triangles).size(), 32u);
  EXPECT_EQ(fill.triangles[1], a);
  EXPECT_EQ(fill.triangles[2], b);
}

TEST(MoxCldSeedFillOper, ActiveTrianglesOnly) {
  // Deactivating column x = 2 of a 4 x 4 grid makes squares with i = 1, 2
  // inactive and leaves two active bands of 8 triangles.
  const int nx = 4;
  MoxMeshPtr mesh(MoxMakeGrid(nx, nx));
  for (int j = 0; j <= nx; ++j) mesh->DeactivateVertex(MoxGridVertex(nx, 2, j));
  Fill fill(mesh.Get());
  fill.oper->SetActiveTrianglesOnly(TRUE);
  fill.Run(MoxList({SquareTriangle(nx, 0, 0)}));
  EXPECT_EQ(fill.triangles.Size(), 8);
  fill.Run(MoxList({SquareTriangle(nx, 1, 0)}));
  EXPECT_EQ(fill.triangles.Size(), 0) << "an inactive seed is skipped";
  EXPECT_EQ(fill.vertices.Size(), 0);
  fill.oper->SetActiveTrianglesOnly(FALSE);
  fill.Run(MoxList({SquareTriangle(nx, 0, 0)}));
  EXPECT_EQ(fill.triangles.Size(), 32);
}

TEST(MoxCldSeedFillOper, SeedsThatAreNotValidTrianglesAreSkipped) {
  MoxMeshPtr mesh(MoxMakeGrid(2, 2));
  mesh->RemoveTriangle(8);
  Fill fill(mesh.Get());
  fill.Run(MoxList({0, -3, 9, 1000, 8}));
  EXPECT_TRUE(fill.triangles.Size() == 0 && fill.vertices.Size() == 0);
  fill.Run(MoxList({8, 1}));
  EXPECT_EQ(fill.triangles.Size(), 7);
  EXPECT_EQ(fill.triangles[1], 1);
  EXPECT_EQ(fill.vertices.Locate(0), 0) << "no corner of a deleted triangle";
  EXPECT_EQ(fill.vertices.Size(), 9);
}

TEST(MoxCldSeedFillOper, EmptySeedsAndClearedPaths) {
  MoxMeshPtr mesh(MoxMakeGrid(2, 2));
  Fill fill(mesh.Get());
  fill.Run(MoxRawCollint());
  EXPECT_TRUE(fill.triangles.Size() == 0 && fill.vertices.Size() == 0);

  fill.oper->AddVertexPath(MoxList({1, 2, 3}));
  fill.Run(MoxList({1}));
  fill.oper->ClearVertexPaths();
  // Without a mesh the run still answers TRUE, with nothing to read.
  EXPECT_TRUE(fill.oper->RunOnSelectedTriangles(MoxList({1})));
  MoxRawCollint kept = MoxList({42});
  EXPECT_FALSE(fill.oper->GetSelectedTriangles(kept));
  EXPECT_FALSE(fill.oper->GetSelectedVertices(kept));
  EXPECT_FALSE(fill.oper->GetSelectedTrianglesComplement(kept));
  EXPECT_FALSE(fill.oper->GetSelectedVerticesComplement(kept));
  EXPECT_EQ(MoxValues(kept), std::vector<int>{42});
  // A new mesh brings the fill back, without the old walls.
  EXPECT_TRUE(fill.oper->SetPolyMesh(mesh.Get()));
  fill.Run(MoxList({1}));
  EXPECT_EQ(fill.triangles.Size(), 8);
  EXPECT_FALSE(fill.oper->SetPolyMesh(nullptr));
}

TEST(MoxCldSeedFillOper, EdgesWithMoreThanTwoTrianglesLeadIntoAllOfThem) {
  MoxMeshPtr mesh(MoxMakeThreeTrianglesOnEdge());
  for (int seed : {1, 2, 3}) {
    Fill fill(mesh.Get());
    fill.Run(MoxList({seed}));
    EXPECT_EQ(AsSet(fill.triangles), (std::set<int>{1, 2, 3})) << "seed " << seed;
    EXPECT_EQ(fill.triangles.Size(), 3);
    EXPECT_EQ(fill.vertices.Size(), 5);
    // A wall on the shared edge blocks it for all three.
    fill.oper->AddVertexPath(MoxList({1, 2}));
    fill.Run(MoxList({seed}));
    EXPECT_EQ(MoxValues(fill.triangles), std::vector<int>{seed});
    EXPECT_EQ(fill.vertices.Size(), 1) << "only the far corner is free";
  }
}

TEST(MoxCldSeedFillOper, AMeshThatGainedVerticesSinceItWasSet) {
  MoxMeshPtr mesh(MoxMakeGrid(2, 2));
  Fill fill(mesh.Get());
  // A new vertex beyond the flags sized at SetPolyMesh, joined to the grid.
  int v = 0;
  mesh->AddPoint(MoxMathPoint(3, 0, 0), v);
  const int corners[3] = {3, v, 6};
  const int t = mesh->AddTriangle(corners);
  fill.Run(MoxList({t}));
  EXPECT_EQ(fill.triangles.Size(), 9);
  EXPECT_NE(fill.vertices.Locate(v), 0);
  // A path through it is accepted and blocks the new edge 3-6.
  fill.oper->AddVertexPath(MoxList({3, v, 6, 3}));
  fill.Run(MoxList({t}));
  EXPECT_EQ(MoxValues(fill.triangles), std::vector<int>{t});
}

TEST(MoxCldSeedFillOperDeathTest, PathVerticesOutsideTheMeshAreFatal) {
  MoxMeshPtr mesh(MoxMakeGrid(1, 1));
  EXPECT_DEATH(
      {
        Fill fill(mesh.Get());
        fill.oper->AddVertexPath(MoxList({1, 5}));
      },
      "AssertionFailed:0");
  EXPECT_DEATH(
      {
        Fill fill(mesh.Get());
        fill.oper->AddVertexPath(MoxList({0}));
      },
      "AssertionFailed:0");
  EXPECT_DEATH(
      {
        MoxRef<MoxCldSeedFillOper> oper(new MoxCldSeedFillOper());
        oper->AddVertexPath(MoxList({1}));
      },
      "AssertionFailed:0");
}

TEST(MoxCldSeedFillOper, Bunny00HalvesBoundedByTheirSeam) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/bunny00.off");
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh("cgal/data/meshes/bunny00.off"));
  ASSERT_TRUE(mesh);
  const MoxMeshHalves halves = MoxCutAtMedianY(*mesh);
  ASSERT_EQ(halves.nbLower, 37704);
  ASSERT_EQ(halves.seam.Size(), 307) << "one closed seam of 306 vertices";
  ASSERT_EQ(halves.seam[1], halves.seam[307]);

  Fill fill(mesh.Get());
  fill.oper->AddVertexPath(halves.seam);
  const int seeds[] = {1, 5000, mesh->GetNbTriangles(TRUE)};
  for (int candidate : seeds) {
    int seed = candidate;
    while (!halves.lower[seed]) seed = seed % mesh->GetNbTriangles(TRUE) + 1;
    fill.Run(MoxList({seed}));
    EXPECT_EQ(fill.triangles.Size(), 37704) << "seed " << seed;
    for (int t : fill.triangles) ASSERT_TRUE(halves.lower[t]) << "triangle " << t << " of the upper half";
    EXPECT_EQ(fill.vertices.Size(), 18700);
  }
  MoxRawCollint complement;
  fill.oper->GetSelectedVerticesComplement(complement);
  for (int v : halves.seam) ASSERT_NE(complement.Locate(v), 0) << "seam vertex " << v;

  Fill free(mesh.Get());
  free.Run(MoxList({1}));
  EXPECT_EQ(free.triangles.Size(), 75408);
  EXPECT_EQ(free.vertices.Size(), mesh->GetNbVertices());
}
