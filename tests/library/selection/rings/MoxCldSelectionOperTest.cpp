// Ring and radius selections, against a breadth-first search written here.

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <vector>

#include "MoxCldPolygonQal.h"
#include "MoxCldSelectionOper.h"
#include "MoxMeshFixtures.h"
#include "MoxRef.h"
#include "MoxTestData.h"
#include "MoxTestLists.h"

namespace {
// Checks vertex selection by radius and by ring count, with hand-listed results on small meshes
// and an independent breadth-first search on a scan. FloatPosition reads the single-precision
// coordinates, and ReferenceBall takes its distances from them. The type of the second argument to
// SelectVertices picks the rule: a double is a radius, an int a number of rings. An operator needs
// SetPolyMesh before it can select, and the seed comes first in the lists it returns.
MoxMathPoint FloatPosition(const MoxCldPolygon& iMesh, int iVertex) {
  float xyz[3];
  iMesh.GetFloatPoint(iVertex, xyz);
  return MoxMathPoint(xyz[0], xyz[1], xyz[2]);
}

// The vertices within iRadius of the seed reachable through such vertices,
// by a plain breadth-first search over the edges of the triangles.
std::set<int> ReferenceBall(const MoxCldPolygon& iMesh, int iSeed, double iRadius) {
  // Vertex numbers start at 1, so the extra entry lets them index the vector directly and entry 0
  // stays empty.
  std::vector<std::set<int>> edges(iMesh.GetNbPoints(TRUE) + 1);
  for (int t = 1; t <= iMesh.GetNbTriangles(TRUE); ++t) {
    int c[3];
    if (!iMesh.GetTriangle(t, c)) continue;
    for (int k = 0; k < 3; ++k) {
      // Both directions are stored because a border edge belongs to one triangle only and would
      // otherwise be walkable one way. The sets absorb the repeats from edges shared by two
      // triangles.
      edges[c[k]].insert(c[(k + 1) % 3]);
      edges[c[(k + 1) % 3]].insert(c[k]);
    }
  }
  const MoxMathPoint center = FloatPosition(iMesh, iSeed);
  std::set<int> ball = {iSeed};
  std::deque<int> queue = {iSeed};
  while (!queue.empty()) {
    const int v = queue.front();
    queue.pop_front();
    // A vertex outside the radius is never queued, so the search cannot pass through it to reach
    // nearer ones behind it. Comparing squares with <= keeps a vertex lying exactly at the radius.
    for (int w : edges[v])
      if (!ball.count(w) && FloatPosition(iMesh, w).SquareDistanceTo(center) <= iRadius * iRadius) {
        ball.insert(w);
        queue.push_back(w);
      }
  }
  return ball;
}

// 1 = (0,0,0), 2 = (2,0,0), 3 = (2,1,0), 4 = (0.3,0.9,0): vertex 4 lies
// within 1 of vertex 1 but is joined to it only through 2 and 3.
MoxCldPolygonQal* MakeDetour() {
  const double xyz[] = {0, 0, 0, 2, 0, 0, 2, 1, 0, 0.3, 0.9, 0};
  const int corners[] = {1, 2, 3, 2, 4, 3};
  return MoxCldPolygonQal::CreateFromArrays(4, xyz, 2, corners);
}
}  // namespace

TEST(MoxCldSelectionOper, RadiusSelectionOnSmallMeshes) {
  struct Case {
    const char* name;
    MoxCldPolygonQal* (*make)();
    int seed;
    double radius;
    std::vector<int> expected;  // in order
  };
  // For the detour with radius 2.0, vertex 2 is at distance 2 and is taken, vertex 4 at about 0.95
  // is then reached through it, and vertex 3 at about 2.24 stays out. With radius 1.0 vertex 2 is
  // out as well, which cuts off vertex 4.
  const Case cases[] = {
      {"reachable only through outside vertices", MakeDetour, 1, 1.0, {1}},
      {"a vertex exactly at the radius is taken", MakeDetour, 1, 2.0, {1, 2, 4}},
      {"fan centre, the rim inside", [] { return MoxMakeFan(6); }, 1, 1.0001, {1, 2, 3, 4, 5, 6, 7}},
      {"fan rim, its three neighbours inside", [] { return MoxMakeFan(6); }, 2, 1.0001, {2, 1, 3, 7}},
      {"fan rim, radius below the side", [] { return MoxMakeFan(6); }, 2, 0.99, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoxMeshPtr mesh(c.make());
    MoxRef<MoxCldSelectionOper> oper(new MoxCldSelectionOper());
    ASSERT_TRUE(oper->SetPolyMesh(mesh.Get()));
    MoxRawCollint vertices;
    ASSERT_TRUE(oper->SelectVertices(c.seed, c.radius, vertices));
    EXPECT_EQ(vertices[1], c.seed);
    // Only the seed's place is checked; the rest is compared as sets, so the order within expected
    // does not matter. The size check below catches a vertex listed twice, which the sets would
    // hide.
    EXPECT_EQ(std::set<int>(vertices.begin(), vertices.end()), std::set<int>(c.expected.begin(), c.expected.end()));
    EXPECT_EQ(vertices.Size(), static_cast<int>(c.expected.size()));
  }
}

TEST(MoxCldSelectionOper, RadiusSelectionEqualsABreadthFirstSearchOnAScan) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/elephant-with-holes.off");
  MoxRef<MoxCldPolygon> mesh(MoxLoadTestMesh("cgal/data/meshes/elephant-with-holes.off"));
  ASSERT_TRUE(mesh);
  MoxRef<MoxCldSelectionOper> oper(new MoxCldSelectionOper());
  ASSERT_TRUE(oper->SetPolyMesh(mesh.Get()));
  MoxMathBox box;
  mesh->GetBoundingBox(box);
  const double size = box.GetMax().DistanceTo(box.GetMin());
  for (int seed : {1, 777, mesh->GetNbPoints(TRUE)}) {
    for (double fraction : {0.02, 0.1, 0.3}) {
      // The radius is the distance of some vertex, so that one lies exactly on it.
      MoxRawCollint ring;
      // The int 3 asks for three rings here, to get candidate vertices close to the seed.
      oper->SelectVertices(seed, 3, ring);
      double radius = fraction * size;
      for (int v : ring) {
        const double d = FloatPosition(*mesh, v).DistanceTo(FloatPosition(*mesh, seed));
        // The limit moves with each hit: from radius 10, distances 8, 5 and 3 in turn bring it to
        // 8, 5 and 3. The lower bound rejects the seed itself at distance 0, and if no vertex
        // qualifies the radius stays as it was.
        if (d > 0.5 * radius && d < radius) radius = d;
      }
      MoxRawCollint vertices;
      ASSERT_TRUE(oper->SelectVertices(seed, radius, vertices));
      EXPECT_EQ(vertices[1], seed);
      const std::set<int> got(vertices.begin(), vertices.end());
      EXPECT_EQ(got.size(), static_cast<size_t>(vertices.Size())) << "each vertex once";
      EXPECT_EQ(got, ReferenceBall(*mesh, seed, radius)) << "seed " << seed << ", radius " << radius;
    }
  }
}

TEST(MoxCldSelectionOper, RadiusSeedsAndGrownMeshes) {
  MoxMeshPtr mesh(MoxMakeFan(6));
  MoxRef<MoxCldSelectionOper> oper(new MoxCldSelectionOper());
  MoxRawCollint vertices;
  EXPECT_FALSE(oper->SelectVertices(1, 1.0, vertices)) << "no mesh";
  EXPECT_FALSE(oper->SetPolyMesh(nullptr));
  ASSERT_TRUE(oper->SetPolyMesh(mesh.Get()));
  EXPECT_TRUE(oper->SetPolyMesh(mesh.Get())) << "the same mesh again";
  // The fan has 7 vertices, so 8 is the first number past the end.
  for (int seed : {0, -1, 8, 100}) EXPECT_FALSE(oper->SelectVertices(seed, 1.0, vertices)) << "seed " << seed;
  // Points added after SetPolyMesh (sculpting adds them) are selected too.
  int a = 0, b = 0;
  mesh->AddPoint(MoxMathPoint(1.5, 0.2, 0), a);
  mesh->AddPoint(MoxMathPoint(1.5, -0.2, 0), b);
  // The new triangle hangs on the fan by vertex 2 alone, so any way between the fan and the added
  // points leads through that vertex.
  const int corners[3] = {2, b, a};
  mesh->AddTriangle(corners);
  // The points a and b are 0.4 apart, within the radius of 0.5; vertex 2 is expected to stay out.
  ASSERT_TRUE(oper->SelectVertices(a, 0.5, vertices));
  EXPECT_EQ(std::set<int>(vertices.begin(), vertices.end()), (std::set<int>{a, b}));
  ASSERT_TRUE(oper->SelectVertices(1, 2.0, vertices));
  // The 7 fan vertices and the 2 added ones.
  EXPECT_EQ(vertices.Size(), 9);
}

TEST(MoxCldSelectionOper, RingsNeighboursAndFaces) {
  MoxMeshPtr mesh(MoxMakeGrid(4, 4));
  MoxRef<MoxCldSelectionOper> oper(new MoxCldSelectionOper());
  MoxRawCollint vertices;
  EXPECT_FALSE(oper->SelectVertices(1, 1, vertices)) << "no mesh";
  EXPECT_FALSE(oper->SetupFaces());
  ASSERT_TRUE(oper->SetPolyMesh(mesh.Get()));
  EXPECT_FALSE(oper->SelectVertices(1, 0, vertices)) << "0 rings";
  const int centre = MoxGridVertex(4, 2, 2);
  ASSERT_TRUE(oper->SelectVertices(centre, 1, vertices));
  EXPECT_EQ(vertices[1], centre);
  // The centre and its 6 neighbours; the grid's diagonals run one way, so only two of the four
  // diagonal vertices are adjacent. The second ring adds 12 more, giving 19.
  EXPECT_EQ(vertices.Size(), 7);
  ASSERT_TRUE(oper->SelectVertices(centre, 2, vertices));
  EXPECT_EQ(vertices.Size(), 19);

  // The 99 is there to show that the call replaces the list's old content instead of appending to
  // it.
  MoxRawCollint neighbors = MoxList({99});
  oper->GetNeighborVertices(mesh.Get(), centre, neighbors);
  EXPECT_EQ(std::set<int>(neighbors.begin(), neighbors.end()),
            (std::set<int>{MoxGridVertex(4, 1, 1), MoxGridVertex(4, 2, 1), MoxGridVertex(4, 1, 2),
                           MoxGridVertex(4, 3, 2), MoxGridVertex(4, 2, 3), MoxGridVertex(4, 3, 3)}));
  oper->GetNeighborVertices(nullptr, centre, neighbors);
  EXPECT_EQ(neighbors.Size(), 6) << "a null mesh leaves the list";

  EXPECT_TRUE(oper->SetupFaces());
  // Repeating the setup must succeed too.
  EXPECT_TRUE(oper->SetupFaces());
  oper->ClearFaces();
  oper->ClearProcessed();
  oper->Clear();
  // After Clear the operator behaves as it did before SetPolyMesh: both the ring and the radius
  // form refuse.
  EXPECT_FALSE(oper->SelectVertices(centre, 1, vertices));
  EXPECT_FALSE(oper->SelectVertices(centre, 1.0, vertices));
}
