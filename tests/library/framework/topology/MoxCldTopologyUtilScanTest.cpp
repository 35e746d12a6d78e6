// The topology utility on real scans.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "MoxCldPolygon.h"
#include "MoxCldTopologyUtil.h"
#include "MoxTestData.h"
#include "MoxTestEdges.h"

namespace {

using Edge = std::pair<int, int>;  // lower end first

// Gives both directions of an edge the same key, so edges met from either side compare equal in
// sets and maps.
Edge Undirected(int a, int b) { return a < b ? Edge(a, b) : Edge(b, a); }

// Owns one reference to the mesh and one to the topology helper, so a test that leaves early
// through a failed assertion still releases both.
struct Scan {
  MoxCldPolygon* mesh = nullptr;
  MoxCldTopologyUtil* topology = nullptr;
  ~Scan() {
    // The helper works on the mesh, so it goes first.
    if (topology) topology->Release();
    if (mesh) mesh->Release();
  }
  bool Load(const char* iName) {
    mesh = MoxLoadTestMesh(iName);
    // The helper is created only for a loaded mesh; after a failed load both pointers stay null
    // and the destructor has nothing to release.
    if (mesh) topology = new MoxCldTopologyUtil(mesh);
    return mesh != nullptr;
  }
};

std::set<Edge> FreeEdges(MoxCldPolygon* iMesh) {
  std::set<Edge> edges;
  for (const MoxTestEdge& e : MoxFreeEdges(*iMesh)) edges.insert(Undirected(e.first, e.second));
  return edges;
}

TEST(MoxCldTopologyUtilScan, NoHoleEdgeOnAClosedMesh) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/elephant.off");
  Scan scan;
  ASSERT_TRUE(scan.Load("cgal/data/meshes/elephant.off"));
  // The checks below hold only for a mesh without free edges, so this condition is tested before
  // them.
  ASSERT_TRUE(FreeEdges(scan.mesh).empty()) << "the scan is expected to be closed";
  int edges = 0;
  for (int t = 1; t <= scan.mesh->GetNbTriangles(TRUE); ++t) {
    if (!scan.mesh->IsTriangleValid(t)) continue;
    int c[3], e[6];
    scan.topology->GetVertices(t, c);
    // Edge k runs from corner k to corner (k + 1) % 3, so the last one wraps back to corner 0. An
    // edge shared by two triangles is visited once from each.
    for (int k = 0; k < 3; ++k, ++edges) {
      ASSERT_FALSE(scan.topology->IsHoleEdge(c[k], c[(k + 1) % 3])) << "triangle " << t;
      ASSERT_TRUE(scan.topology->IsValidEdge(c[k], c[(k + 1) % 3]));
    }
    ASSERT_EQ(scan.topology->GetHoleEdges(t, e), 0);
  }
  // Guards against a pass in which no triangle was examined.
  EXPECT_GT(edges, 0);
  for (int v = 1; v <= scan.mesh->GetNbPoints(TRUE); ++v)
    if (scan.mesh->IsAVertex(v)) {
      ASSERT_FALSE(scan.topology->IsHoleVertex(v)) << v;
    }
}

TEST(MoxCldTopologyUtilScan, HoleWalksCloseAndUseEveryFreeEdgeOnce) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/elephant-with-holes.off");
  Scan scan;
  ASSERT_TRUE(scan.Load("cgal/data/meshes/elephant-with-holes.off"));
  const std::set<Edge> free = FreeEdges(scan.mesh);
  ASSERT_FALSE(free.empty());

  // Each free edge belongs to exactly one loop; loops found from different
  // start vertices are either the same loop or share no edge.
  std::map<Edge, int> loopOfEdge;
  int nbLoops = 0, nbHoleVertices = 0;
  for (int v = 1; v <= scan.mesh->GetNbPoints(TRUE); ++v) {
    if (!scan.mesh->IsAVertex(v) || !scan.topology->IsHoleVertex(v)) continue;
    ++nbHoleVertices;
    // Without a previous vertex the function chooses one free edge at v itself; this first step
    // fixes the direction of the whole walk.
    const int w = scan.topology->GetNextHoleVertex(v);
    ASSERT_NE(w, 0) << v;
    std::vector<Edge> loop = {Undirected(v, w)};
    int previous = v, current = w;
    for (;;) {
      // Passing the previous vertex tells the function along which edge the walk arrived, which
      // matters at a vertex with more than two free edges.
      const int next = scan.topology->GetNextHoleVertex(current, previous);
      ASSERT_NE(next, 0) << "walk from " << v << " stopped at " << current;
      previous = current;
      current = next;
      // The walk is closed only when the directed first edge v to w comes round again. Meeting v
      // alone would not do, since a loop may pass twice through a vertex where holes touch.
      if (previous == v && current == w) break;
      loop.push_back(Undirected(previous, current));
      // A loop cannot have more edges than the mesh has free edges, so this bound ends a walk that
      // never returns to its first edge.
      ASSERT_LE(loop.size(), free.size()) << "walk from " << v << " does not close";
    }
    std::set<Edge> distinct(loop.begin(), loop.end());
    ASSERT_EQ(distinct.size(), loop.size()) << "a loop uses an edge twice";
    // Loop numbers start at 1, so 0 means that no edge of this loop has been seen before.
    int known = 0;
    for (const Edge& e : loop) {
      ASSERT_EQ(free.count(e), 1u) << e.first << "-" << e.second << " is not a free edge";
      auto found = loopOfEdge.find(e);
      if (found == loopOfEdge.end()) continue;
      if (known == 0) known = found->second;
      // Edges already recorded must all carry one number; two different numbers would mean that
      // this walk joins two earlier loops.
      ASSERT_EQ(found->second, known) << "two loops share an edge";
    }
    if (known == 0) {
      ++nbLoops;
      for (const Edge& e : loop) loopOfEdge[e] = nbLoops;
    } else {
      // One known edge means the loop was found from an earlier start vertex, so each of its edges
      // must be recorded already.
      for (const Edge& e : loop) ASSERT_EQ(loopOfEdge.count(e), 1u) << "the same loop came out different";
    }
  }
  // Together with the checks on single loops, equal counts show that no free edge was left out.
  EXPECT_EQ(loopOfEdge.size(), free.size());
  EXPECT_EQ(nbLoops, scan.mesh->GetScans().Size());
  EXPECT_GT(nbHoleVertices, 0);
}

// The fan of v, and the triangles touching its ring-1 vertices outside it.
void ExpectRingAroundFan(MoxCldTopologyUtil& iTopology, MoxCldPolygon& iMesh, int iVertex) {
  MoxRawCollint fan, ring, neighbours, around;
  iTopology.GetFirstNeighborTriangles(iVertex, fan);
  iTopology.GetNeighborVertices(iVertex, neighbours);
  iTopology.GetSecondNeighborTriangles(iVertex, ring);
  const std::set<int> fanSet(fan.begin(), fan.end());
  std::set<int> expected;
  // Builds the expected ring independently: all triangles around the neighbours of the vertex,
  // minus the vertex's own fan.
  for (int w : neighbours) {
    iMesh.GetVertexTriangles(w, around);
    for (int t : around)
      if (!fanSet.count(t)) expected.insert(t);
  }
  const std::vector<int> walk(ring.begin(), ring.end());
  ASSERT_EQ(std::set<int>(walk.begin(), walk.end()), expected) << "vertex " << iVertex;
  // The set comparison above hides repeats, so the sizes are compared as well.
  ASSERT_EQ(walk.size(), expected.size()) << "vertex " << iVertex << " lists a triangle twice";
  // Walking order: each triangle shares an edge with the one before, and the
  // last one with the first.
  for (size_t i = 0; i < walk.size(); ++i) {
    // The modulo pairs the last triangle with the first, so the ring has to close.
    int a, b;
    ASSERT_NE(iTopology.GetEdge(walk[i], walk[(i + 1) % walk.size()], a, b), 0) << "vertex " << iVertex;
  }
}

TEST(MoxCldTopologyUtilScan, SecondRingsRunOnceRoundTheFan) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/elephant.off");
  Scan scan;
  ASSERT_TRUE(scan.Load("cgal/data/meshes/elephant.off"));
  // A failed ASSERT inside the helper returns from the helper only, so the loop goes on and
  // reports further vertices.
  for (int v = 1; v <= scan.mesh->GetNbPoints(TRUE); ++v)
    if (scan.mesh->IsAVertex(v)) ExpectRingAroundFan(*scan.topology, *scan.mesh, v);
}

TEST(MoxCldTopologyUtilScan, EdgeRingsRunOnceRoundTheTwoTriangles) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/elephant.off");
  Scan scan;
  ASSERT_TRUE(scan.Load("cgal/data/meshes/elephant.off"));
  MoxRawCollint ring, around;
  int checked = 0;
  for (int t = 1; t <= scan.mesh->GetNbTriangles(TRUE); ++t) {
    int c[3];
    scan.topology->GetVertices(t, c);
    for (int k = 0; k < 3; ++k) {
      const int a = c[k], b = c[(k + 1) % 3];
      // On a closed, consistently oriented mesh the two triangles of an edge run along it in
      // opposite directions, so keeping only the ascending direction visits each edge once.
      if (a > b) continue;  // each edge once
      int t0, t1;
      scan.mesh->GetEdgeTriangles(a, b, t0, t1);
      // The two triangles on the edge form a quadrilateral; its corners are the two ends and the
      // vertex opposite the edge in each triangle.
      const int corners[4] = {a, b, scan.topology->GetOppositeVertex(t0, a, b),
                              scan.topology->GetOppositeVertex(t1, a, b)};
      std::set<int> expected;
      // The expected ring is each triangle that touches one of the four corners, apart from the
      // two on the edge.
      for (int v : corners) {
        scan.mesh->GetVertexTriangles(v, around);
        for (int u : around)
          if (u != t0 && u != t1) expected.insert(u);
      }
      scan.topology->GetSecondNeighborTriangles(a, b, ring);
      const std::vector<int> walk(ring.begin(), ring.end());
      ASSERT_EQ(std::set<int>(walk.begin(), walk.end()), expected) << a << "-" << b;
      ASSERT_EQ(walk.size(), expected.size()) << a << "-" << b;
      // Only consecutive triangles are compared here; unlike the ring of a vertex, the last is not
      // checked against the first.
      for (size_t i = 0; i + 1 < walk.size(); ++i) {
        int x, y;
        ASSERT_NE(scan.topology->GetEdge(walk[i], walk[i + 1], x, y), 0) << a << "-" << b;
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

TEST(MoxCldTopologyUtilScan, RingsListEachVertexOnceRingByRing) {
  MOX_REQUIRE_TEST_FILE(path, "cgal/data/meshes/elephant-with-holes.off");
  Scan scan;
  ASSERT_TRUE(scan.Load("cgal/data/meshes/elephant-with-holes.off"));
  MoxRawCollint ring1, rings, ring1Of;
  // Takes every seventh vertex number to limit the work, since each one also queries all its
  // neighbours.
  for (int v = 1; v <= scan.mesh->GetNbPoints(TRUE); v += 7) {
    if (!scan.mesh->IsAVertex(v)) continue;
    scan.topology->GetNeighborVertices(v, ring1);
    scan.topology->GetNeighborVertices(v, 2, rings);
    const std::vector<int> all(rings.begin(), rings.end());
    // Must come before the comparison below, which reads as many elements from the longer list as
    // the first ring has.
    ASSERT_GE(all.size(), static_cast<size_t>(ring1.Size()));
    // The two-ring list has to begin with the one-ring list in the same order, which lets the rest
    // be taken as ring 2.
    ASSERT_TRUE(std::equal(ring1.begin(), ring1.end(), all.begin())) << v;
    ASSERT_EQ(std::set<int>(all.begin(), all.end()).size(), all.size()) << v;
    ASSERT_EQ(std::count(all.begin(), all.end(), v), 0) << v;
    // Ring 2: neighbours of ring 1, outside ring 1 and v.
    std::set<int> expected;
    const std::set<int> first(ring1.begin(), ring1.end());
    for (int w : ring1) {
      scan.topology->GetNeighborVertices(w, ring1Of);
      for (int x : ring1Of)
        if (x != v && !first.count(x)) expected.insert(x);
    }
    // Skips the first ring by its size; what remains must be exactly the second ring, whose inner
    // order is left open.
    ASSERT_EQ(std::set<int>(all.begin() + ring1.Size(), all.end()), expected) << v;
  }
}

}  // namespace
