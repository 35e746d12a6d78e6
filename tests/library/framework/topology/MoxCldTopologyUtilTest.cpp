/*
 * Checks MoxCldTopologyUtil on small meshes whose vertex and triangle numbers can be worked out by
 * hand. Each test builds a mesh, attaches a helper to it and compares the answers with numbers
 * read off the triangle corners. The tests move from lifetime and single-triangle queries through
 * neighbourhoods and hole walks to points lying on a vertex, edge or face. Numbers start at 1, and
 * 0 stands for no vertex or no triangle. The last tests separate the inputs that stop the program
 * from those that merely give 0 or false.
 */
#include "MoxCldTopologyUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "MoxCldMeshPoint.h"
#include "MoxCldPolygonQal.h"
#include "MoxFatalMessage.h"
#include "MoxMeshFixtures.h"
#include "MoxTestLists.h"
#include "MoxRef.h"

namespace {

using MeshRef = MoxRef<MoxCldPolygonQal>;
using TopologyRef = MoxRef<MoxCldTopologyUtil>;

// The returned reference governs how long the mesh stays optimized, so a test has to keep it for
// as long as it makes queries.
TopologyRef On(const MeshRef& iMesh) { return TopologyRef(new MoxCldTopologyUtil(iMesh.Get())); }

// The counts come from the array lengths: three coordinates per vertex and three corners per
// triangle, with corner numbers starting at 1.
MeshRef Make(const std::vector<double>& iXyz, const std::vector<int>& iCorners) {
  return MeshRef(MoxCldPolygonQal::CreateFromArrays(static_cast<int>(iXyz.size() / 3), iXyz.data(),
                                                    static_cast<int>(iCorners.size() / 3), iCorners.data()));
}

// The 4 by 4 grid of MoxMakeGrid without squares (1, 1) and (2, 2): two holes
// touching at grid vertex (2, 2) = 13.
MeshRef MakeTouchingHoles() {
  std::vector<double> xyz;
  std::vector<int> corners;
  // The row index j is the outer loop, so vertex (i, j) gets number 5 * j + i + 1, for example 5 *
  // 2 + 2 + 1 = 13 for (2, 2). MoxGridVertex must agree with this order.
  for (int j = 0; j <= 4; ++j)
    for (int i = 0; i <= 4; ++i) xyz.insert(xyz.end(), {double(i), double(j), 0.0});
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      // Of the four squares around vertex 13 this leaves (2, 1) and (1, 2), which share no edge,
      // so the vertex has two separate fans.
      if ((i == 1 && j == 1) || (i == 2 && j == 2)) continue;
      const int v00 = MoxGridVertex(4, i, j), v10 = MoxGridVertex(4, i + 1, j);
      const int v01 = MoxGridVertex(4, i, j + 1), v11 = MoxGridVertex(4, i + 1, j + 1);
      // Both triangles of a square use the diagonal from v00 to v11 and run along it in opposite
      // directions, which gives them a consistent orientation.
      corners.insert(corners.end(), {v00, v10, v11, v00, v11, v01});
    }
  return Make(xyz, corners);
}

// This helper and the two after it build the three kinds of mesh point that the queries accept. A
// point that is only default-constructed counts as undefined.
MoxCldMeshPoint VertexPoint(int v) {
  MoxCldMeshPoint p;
  p.SetVertex(v);
  return p;
}
MoxCldMeshPoint EdgePoint(int a, int b) {
  MoxCldMeshPoint p;
  p.SetEdge(a, b);
  return p;
}
MoxCldMeshPoint FacePoint(int t) {
  MoxCldMeshPoint p;
  p.SetTriangle(t);
  return p;
}

// ---- Lifetime ----

TEST(MoxCldTopologyUtil, OptimizesForItsLifetimeAndKeepsOneReference) {
  MeshRef mesh(MoxMakeSingleTriangle());
  ASSERT_FALSE(mesh->IsOptimized());
  // The count is taken before the helper exists, so the test does not depend on how many
  // references the mesh starts with.
  const unsigned long references = mesh->GetRefCount();
  {
    TopologyRef topology = On(mesh);
    EXPECT_TRUE(mesh->IsOptimized());
    EXPECT_EQ(mesh->GetRefCount(), references + 1);
  }
  EXPECT_FALSE(mesh->IsOptimized());
  EXPECT_EQ(mesh->GetRefCount(), references);

  // Optimization nests: this call adds a level of the caller's own, and the helper's end removes
  // only the level the helper added.
  mesh->Optimize();
  { TopologyRef topology = On(mesh); }
  EXPECT_TRUE(mesh->IsOptimized());  // the caller's own level is left alone
}

TEST(MoxCldTopologyUtil, NullMeshAnswersZeroOrFalse) {
  TopologyRef topology(new MoxCldTopologyUtil(nullptr));
  // Starting values other than the expected answers keep an untouched variable from looking like a
  // result.
  int k = -1, a = -1, b = -1;
  MoxRawCollint list;
  list.Append(7);
  EXPECT_FALSE(topology->GetEdgeIndex(1, 1, 2, k));
  EXPECT_EQ(topology->GetNextVertex(1, 1), 0);
  EXPECT_EQ(topology->GetEdge(1, 2, a, b), 0);
  EXPECT_FALSE(topology->IsAVertexOf(1, 1));
  EXPECT_FALSE(topology->IsHoleEdge(1, 2));
  EXPECT_FALSE(topology->IsHoleVertex(1));
  EXPECT_EQ(topology->GetNeighborVertices(1, list), 0);
  // The 7 added earlier is gone, so the output list is emptied even though there is no mesh.
  EXPECT_EQ(list.Size(), 0);
  EXPECT_EQ(topology->GetNextHoleVertex(1), 0);
  EXPECT_EQ(topology->GetNextHoleVertex(1, 2), 0);
  EXPECT_EQ(topology->SameTriangle(VertexPoint(1), VertexPoint(2)), 0);
  EXPECT_FALSE(topology->GetTrianglesFromVertices(list, list));
  int v = 1, t = 1;
  // Triangle and vertex are in-out arguments, so they need variables although nothing can be
  // found.
  EXPECT_FALSE(topology->NextVertexAndTriangle(2, v, t));
}

// ---- Triangle queries ----

TEST(MoxCldTopologyUtil, SingleTriangleQueries) {
  MeshRef mesh(MoxMakeSingleTriangle());
  TopologyRef topology = On(mesh);
  int e[6];
  EXPECT_EQ(topology->GetHoleEdges(1, e), 3);
  // Each free edge fills two consecutive entries, start then end, in the direction in which the
  // triangle runs.
  EXPECT_EQ(std::vector<int>(e, e + 6), (std::vector<int>{1, 2, 2, 3, 3, 1}));
  // The corners are cyclic, so the vertex after 3 is 1, and the one before 1 is 3.
  EXPECT_EQ(topology->GetNextVertex(1, 3), 1);
  EXPECT_EQ(topology->GetPreviousVertex(1, 1), 3);
  // Vertex 4 is not a corner of the triangle and triangle 0 does not exist; both give 0 instead of
  // stopping the program.
  EXPECT_EQ(topology->GetNextVertex(1, 4), 0);
  EXPECT_EQ(topology->GetNextVertex(0, 1), 0);
  // The triangle runs from 1 to 2, so asking for 2 to 1 gives -1, while 3 to 1 follows it and
  // gives 1. Anything that is not an edge gives 0.
  EXPECT_EQ(topology->GetEdgeOrientation(1, 2, 1), -1);
  EXPECT_EQ(topology->GetEdgeOrientation(1, 3, 1), 1);
  EXPECT_EQ(topology->GetEdgeOrientation(1, 1, 4), 0);
  EXPECT_EQ(topology->GetEdgeOrientation(0, 1, 2), 0);
  EXPECT_EQ(topology->GetOppositeVertex(1, 3, 1), 2);
  EXPECT_EQ(topology->GetOppositeVertex(1, 1, 4), 0);

  int a = 0, b = 0, k = -1;
  // The edge opposite 2 comes out in the triangle's own direction, from 3 to 1 and not from 1 to
  // 3.
  EXPECT_TRUE(topology->GetOppositeEdge(1, 2, a, b));
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(topology->GetOppositeEdge(1, 5, a, b));
  // Edge k starts at corner k, counted from 0, so the edge between 3 and 1 has index 2. The query
  // finds it in either direction.
  EXPECT_TRUE(topology->GetEdgeIndex(1, 1, 3, k));
  EXPECT_EQ(k, 2);
  EXPECT_FALSE(topology->GetEdgeIndex(0, 1, 3, k));
  EXPECT_TRUE(topology->GetVertexIndex(1, 3, k));
  EXPECT_EQ(k, 2);
  EXPECT_FALSE(topology->GetVertexIndex(1, 4, k));
  topology->GetEdgeVertices(1, 1, a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 3);
  bool orientation = false;
  topology->GetOrientation(1, orientation);
  EXPECT_TRUE(orientation);

  EXPECT_TRUE(topology->IsAVertexOf(1, 2));
  EXPECT_FALSE(topology->IsAVertexOf(1, 0));
  EXPECT_TRUE(topology->IsAnEdgeOf(1, 3, 2));
  EXPECT_FALSE(topology->IsAnEdgeOf(1, 2, 2));
  // Triangle 0 stands for the missing neighbour across a free edge, so it counts as a neighbour
  // here.
  EXPECT_TRUE(topology->IsANeighborOf(1, 0));  // every edge is free
}

TEST(MoxCldTopologyUtil, GetEdgeOrientsTheSharedEdgeAsInTheFirstTriangle) {
  // Grid square (0, 0): triangle 1 = (1, 2, 5), triangle 2 = (1, 5, 4).
  MeshRef mesh(MoxMakeGrid(2, 2));
  TopologyRef topology = On(mesh);
  int a = 0, b = 0;
  // Triangle 1 runs along the shared diagonal from 5 to 1 and triangle 2 from 1 to 5. The answer
  // follows the first argument, so swapping the triangles swaps the ends.
  EXPECT_EQ(topology->GetEdge(1, 2, a, b), 1);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(topology->GetEdge(2, 1, a, b), 1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 5);
  // Triangle 3 = (2, 3, 6) shares only vertex 2 with triangle 1, and one common vertex is not
  // enough.
  EXPECT_EQ(topology->GetEdge(1, 3, a, b), 0);  // not a neighbour
  EXPECT_EQ(topology->GetEdge(1, 0, a, b), 0);
  int n[3];
  topology->GetNeighbors(1, n);
  // Entry k is the triangle across edge k: nothing across 1-2, triangle 4 across 2-5 and triangle
  // 2 across 5-1.
  EXPECT_EQ(std::vector<int>(n, n + 3), (std::vector<int>{0, 4, 2}));
  EXPECT_TRUE(topology->IsANeighborOf(1, 4));
  EXPECT_FALSE(topology->IsANeighborOf(1, 3));
}

TEST(MoxCldTopologyUtil, GetEdgeRefusesInconsistentOrientation) {
  // Both triangles run along their common edge from 1 to 2, so no direction fits one and is
  // reversed in the other.
  MeshRef mesh = Make({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, -1, 0}, {1, 2, 3, 1, 2, 4});
  TopologyRef topology = On(mesh);
  int a = 9, b = 9;
  EXPECT_EQ(topology->GetEdge(1, 2, a, b), 0);
  // The outputs are reset to 0 on refusal, so the 9s must not survive.
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
}

TEST(MoxCldTopologyUtil, DeletedTriangleHasNoHoleEdges) {
  MeshRef mesh(MoxMakeGrid(1, 1));
  mesh->RemoveTriangle(2);
  TopologyRef topology = On(mesh);
  int e[6] = {9, 9, 9, 9, 9, 9};
  EXPECT_EQ(topology->GetHoleEdges(2, e), 0);
  // The whole array is cleared even when there is nothing to report, so a caller never reads old
  // entries.
  EXPECT_EQ(std::vector<int>(e, e + 6), std::vector<int>(6, 0));
  // With its neighbour removed, the remaining triangle has lost its only interior edge and all
  // three edges are free.
  EXPECT_EQ(topology->GetHoleEdges(1, e), 3);
}

// ---- Vertex and edge queries ----

TEST(MoxCldTopologyUtil, HoleAndValidEdges) {
  MeshRef mesh(MoxMakeFan(6));
  TopologyRef topology = On(mesh);
  // The last row shows that the two answers are independent: 2-4 has no triangle at all, so it
  // counts as a hole edge but not as a valid one. A caller unsure that an edge exists has to ask
  // both.
  struct Case {
    int a, b;
    bool hole, valid;
  } cases[] = {
      {1, 2, false, true},  // spoke
      {2, 3, true, true},   // rim
      {3, 2, true, true},
      {2, 4, true, false},  // no triangle at all
  };
  for (const Case& c : cases) {
    // Comparing with TRUE turns the MoxBoolean result into a bool of the same type as the expected
    // value.
    EXPECT_EQ(topology->IsHoleEdge(c.a, c.b) == TRUE, c.hole) << c.a << "-" << c.b;
    EXPECT_EQ(topology->IsValidEdge(c.a, c.b) == TRUE, c.valid) << c.a << "-" << c.b;
  }
  EXPECT_FALSE(topology->IsHoleVertex(1));
  EXPECT_TRUE(topology->IsHoleVertex(4));
  EXPECT_TRUE(topology->IsHoleMeshPoint(VertexPoint(4)));
  EXPECT_FALSE(topology->IsHoleMeshPoint(VertexPoint(1)));
  // A point on an edge is judged by that edge: 3-4 lies on the rim, while 1-4 is a spoke with
  // triangles on both sides. Points on a face and undefined points give false.
  EXPECT_TRUE(topology->IsHoleMeshPoint(EdgePoint(3, 4)));
  EXPECT_FALSE(topology->IsHoleMeshPoint(EdgePoint(1, 4)));
  EXPECT_FALSE(topology->IsHoleMeshPoint(FacePoint(1)));
  EXPECT_FALSE(topology->IsHoleMeshPoint(MoxCldMeshPoint()));
}

TEST(MoxCldTopologyUtil, NoHoleOnAClosedMesh) {
  MeshRef mesh(MoxMakeOctahedron());
  TopologyRef topology = On(mesh);
  for (int v = 1; v <= 6; ++v) {
    EXPECT_FALSE(topology->IsHoleVertex(v));
    // Without a free edge there is no hole to walk, so the answer is 0 for each vertex.
    EXPECT_EQ(topology->GetNextHoleVertex(v), 0);
  }
}

TEST(MoxCldTopologyUtil, NeighborRingsComeRingByRingWithoutTheVertex) {
  MeshRef mesh(MoxMakeGrid(4, 4));
  TopologyRef topology = On(mesh);
  // The centre vertex keeps both rings inside the grid; nearer the border the counts of 6 and 18
  // would be smaller.
  const int v = MoxGridVertex(4, 2, 2);
  MoxRawCollint ring1, rings;
  ASSERT_EQ(topology->GetNeighborVertices(v, ring1), 6);
  // The total covers both rings: 6 vertices in the first and 12 in the second.
  ASSERT_EQ(topology->GetNeighborVertices(v, 2, rings), 18);
  const std::vector<int> all = MoxValues(rings);
  // Ring 1 of a grid vertex: its four axis neighbours and two diagonals.
  const std::set<int> expectedRing1 = {MoxGridVertex(4, 1, 2), MoxGridVertex(4, 3, 2), MoxGridVertex(4, 2, 1),
                                       MoxGridVertex(4, 2, 3), MoxGridVertex(4, 1, 1), MoxGridVertex(4, 3, 3)};
  EXPECT_EQ(std::set<int>(all.begin(), all.begin() + 6), expectedRing1);
  // The ring-by-ring form must list the first ring in the same order as the single-ring form.
  EXPECT_EQ(std::vector<int>(all.begin(), all.begin() + 6), MoxValues(ring1));
  EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), all.size());
  EXPECT_EQ(std::set<int>(all.begin(), all.end()).count(v), 0u);

  MoxRawCollint fan;
  EXPECT_EQ(topology->GetFirstNeighborTriangles(v, fan), 6);
}

TEST(MoxCldTopologyUtil, SecondNeighborTrianglesOfAVertexFollowTheWalk) {
  // Octahedron: fan of vertex 5 = triangles 1..4; first = (1, 3, 5), so n = 1,
  // p = 3, u = 5 across 1-3; spokes 3, 2, 4 and finally 1.
  MeshRef mesh(MoxMakeOctahedron());
  TopologyRef topology = On(mesh);
  MoxRawCollint ring;
  topology->GetSecondNeighborTriangles(5, ring);
  EXPECT_EQ(MoxValues(ring), (std::vector<int>{6, 7, 8, 5}));
  topology->GetSecondNeighborTriangles(6, ring);
  // For the opposite vertex only the content is checked: four triangles, all from the fan of
  // vertex 5.
  EXPECT_EQ(ring.Size(), 4);
  for (int t : ring) EXPECT_LE(t, 4);
}

TEST(MoxCldTopologyUtil, SecondNeighborTrianglesOfAnEdgeFollowTheFourWalks) {
  // Edge 5-1: t0 = 1 (w0 = 3), t1 = 4 (w1 = 4); s1 = 2 comes last.
  MeshRef mesh(MoxMakeOctahedron());
  TopologyRef topology = On(mesh);
  MoxRawCollint ring;
  topology->GetSecondNeighborTriangles(5, 1, ring);
  // Triangles 1 and 4 lie on the edge itself and are left out; the other six of the octahedron
  // each appear once.
  EXPECT_EQ(MoxValues(ring), (std::vector<int>{3, 7, 8, 5, 6, 2}));
}

TEST(MoxCldTopologyUtil, SecondNeighborWalksStopAtTheFirstFreeEdge) {
  MeshRef mesh(MoxMakeGrid(2, 2));
  TopologyRef topology = On(mesh);
  MoxRawCollint ring;
  // A leftover entry shows that the call replaces the list instead of adding to it.
  ring.Append(99);
  // Edge 5-2: walk 1 turns around 5 (triangles 5, 8, 7), walk 2 around 6
  // meets the grid border at once.
  topology->GetSecondNeighborTriangles(5, 2, ring);
  // A walk cut short keeps what it found. Triangle 2 = (1, 5, 4) also touches vertex 5 but is
  // absent, because the border ended the walk before its turn.
  EXPECT_EQ(MoxValues(ring), (std::vector<int>{5, 8, 7}));
  // Centre vertex: the edge across its first triangle is on the border.
  topology->GetSecondNeighborTriangles(5, ring);
  // The first triangle, (1, 2, 5), has the border edge 1-2 opposite the centre, so this walk
  // cannot start and the earlier result is cleared.
  EXPECT_EQ(ring.Size(), 0);
  // A border edge has one triangle only.
  topology->GetSecondNeighborTriangles(1, 2, ring);
  EXPECT_EQ(ring.Size(), 0);
}

TEST(MoxCldTopologyUtil, WalksTerminateOnANonManifoldEdge) {
  MeshRef mesh(MoxMakeThreeTrianglesOnEdge());
  TopologyRef topology = On(mesh);
  MoxRawCollint ring;
  // The lists are not compared here; what matters is that both calls return although three
  // triangles meet at edge 1-2.
  topology->GetSecondNeighborTriangles(1, 2, ring);
  topology->GetSecondNeighborTriangles(1, ring);
  int t = 1, v0 = 2, v1 = 3;  // (2, 3) is a free edge of triangle 1
  EXPECT_TRUE(topology->GetNextHoleEdge(t, v0, v1));
  EXPECT_EQ(t, 1);
  EXPECT_EQ(v0, 3);
  EXPECT_EQ(v1, 1);
  // From triangle 3 the turn around 1 crosses 1-2 into the lowest other
  // triangle of that edge, 1, and ends on its free edge 1-3.
  t = 3, v0 = 5, v1 = 1;
  EXPECT_TRUE(topology->GetNextHoleEdge(t, v0, v1));
  EXPECT_EQ(t, 1);
  EXPECT_EQ(v0, 1);
  EXPECT_EQ(v1, 3);
}

TEST(MoxCldTopologyUtil, SelectionConversionsAreAscendingWithoutRepeats) {
  MeshRef mesh(MoxMakeGrid(2, 2));
  TopologyRef topology = On(mesh);
  MoxRawCollint vertices, triangles;
  // The input is unsorted and holds 9 twice, so the ascending, unique result comes from the
  // conversion.
  vertices.Append(9);
  vertices.Append(1);
  vertices.Append(9);
  EXPECT_TRUE(topology->GetTrianglesFromVertices(vertices, triangles));
  // Vertex 1 belongs to triangles 1 and 2, vertex 9 to triangles 7 and 8.
  EXPECT_EQ(MoxValues(triangles), (std::vector<int>{1, 2, 7, 8}));
  EXPECT_TRUE(topology->GetVerticesFromTriangles(triangles, vertices));
  // Converting back does not restore the selection: the two vertices 1 and 9 have grown to seven,
  // and only 3 and 7 are missing.
  EXPECT_EQ(MoxValues(vertices), (std::vector<int>{1, 2, 4, 5, 6, 8, 9}));
}

// ---- Walking ----

TEST(MoxCldTopologyUtil, NextVertexAndTriangleSteps) {
  MeshRef mesh(MoxMakeGrid(2, 2));  // triangle 1 = (1, 2, 5), 2 = (1, 5, 4), 4 = (2, 6, 5)
  TopologyRef topology = On(mesh);
  // A step turns around the pivot: v becomes the third corner of t, and t becomes the triangle
  // across the edge from the pivot to that corner. With pivot 5, v = 2 and t = 1 = (1, 2, 5), the
  // third corner is 1 and the triangle across 5-1 is 2. Reaching the border still succeeds, with t
  // set to 0; a failed step changes neither value.
  struct Case {
    int pivot, v, t;
    bool ok;
    int vAfter, tAfter;
  } cases[] = {
      {5, 2, 1, true, 1, 2},    // across 5-1
      {5, 1, 1, true, 2, 4},    // across 5-2
      {1, 5, 1, true, 2, 0},    // 1-2 is on the border
      {5, 3, 1, false, 3, 1},   // 3 is no corner
      {5, 5, 1, false, 5, 1},   // the vertex is the pivot
      {5, 2, 0, false, 2, 0},   // no triangle
      {5, 2, 99, false, 2, 99}, // out of range
  };
  for (const Case& c : cases) {
    // Both values are overwritten by the call, so each case works on copies.
    int v = c.v, t = c.t;
    EXPECT_EQ(topology->NextVertexAndTriangle(c.pivot, v, t) == TRUE, c.ok) << c.pivot << " " << c.v << " " << c.t;
    EXPECT_EQ(v, c.vAfter);
    EXPECT_EQ(t, c.tAfter);
  }
}

TEST(MoxCldTopologyUtil, NextHoleEdgeTurnsToTheNextFreeEdge) {
  MeshRef mesh(MoxMakeGrid(2, 2));
  TopologyRef topology = On(mesh);
  // Border edge 1-2 of triangle 1; around 2 the next free edge is 2-3 of
  // triangle 3.
  int t = 1, v0 = 1, v1 = 2;
  // The turn around 2 crosses 2-5 from triangle 1 into triangle 4, then 2-6 into triangle 3, whose
  // edge 2-3 has no further neighbour.
  ASSERT_TRUE(topology->GetNextHoleEdge(t, v0, v1));
  EXPECT_EQ(t, 3);
  EXPECT_EQ(v0, 2);
  EXPECT_EQ(v1, 3);
  // An interior edge leads round a closed fan: refused, nothing changed.
  MeshRef fan(MoxMakeFan(5));
  // All edges at the fan's centre have two triangles, so turning around vertex 1 never meets a
  // free edge; the call must notice this and stop.
  TopologyRef fanTopology = On(fan);
  t = 1, v0 = 2, v1 = 1;
  EXPECT_FALSE(fanTopology->GetNextHoleEdge(t, v0, v1));
  EXPECT_EQ(t, 1);
  EXPECT_EQ(v0, 2);
  EXPECT_EQ(v1, 1);
}

TEST(MoxCldTopologyUtil, HoleWalkClosesTheInnerLoop) {
  MeshRef mesh(MoxMakeStripWithHole());
  TopologyRef topology = On(mesh);
  const int start = MoxGridVertex(3, 1, 1);
  int previous = start, current = 0;
  // Among the neighbours of an inner corner only hole vertices are on the
  // inner loop's free edges.
  current = topology->GetNextHoleVertex(start);
  ASSERT_NE(current, 0);
  std::vector<int> loop = {start};
  // The limit of 10 ends the loop should the walk fail to return; the later check for exactly 4
  // vertices then reports it.
  while (current != start && loop.size() < 10) {
    loop.push_back(current);
    // Each step needs the vertex just left, so that the walk goes on along the loop instead of
    // turning back.
    const int next = topology->GetNextHoleVertex(current, previous);
    previous = current;
    current = next;
  }
  EXPECT_EQ(current, start);
  EXPECT_EQ(std::set<int>(loop.begin(), loop.end()),
            (std::set<int>{MoxGridVertex(3, 1, 1), MoxGridVertex(3, 2, 1), MoxGridVertex(3, 2, 2),
                           MoxGridVertex(3, 1, 2)}));
  EXPECT_EQ(loop.size(), 4u);
  // Numbers outside the mesh give 0 here, whereas IsHoleVertex stops the program on them.
  EXPECT_EQ(topology->GetNextHoleVertex(0), 0);
  EXPECT_EQ(topology->GetNextHoleVertex(99), 0);
  // Not a free edge: both sides have a triangle.
  EXPECT_EQ(topology->GetNextHoleVertex(MoxGridVertex(3, 1, 1), MoxGridVertex(3, 0, 0)), 0);
}

TEST(MoxCldTopologyUtil, HoleWalkStaysInTheFanOfItsEdgeWhereHolesTouch) {
  struct Case {
    int vertex, from, next;
  };
  {
    MeshRef mesh(MoxMakeBowTie());
    TopologyRef topology = On(mesh);
    // Vertex 1 has four free edges in two fans. Arriving from 4 must lead to 2 and arriving from 7
    // to 5, and each pair works in reverse; crossing over would mix the two fans.
    const Case cases[] = {{1, 4, 2}, {1, 2, 4}, {1, 7, 5}, {1, 5, 7}};
    for (const Case& c : cases) EXPECT_EQ(topology->GetNextHoleVertex(c.vertex, c.from), c.next) << c.from;
  }
  {
    MeshRef mesh = MakeTouchingHoles();
    TopologyRef topology = On(mesh);
    const int v = MoxGridVertex(4, 2, 2);
    // From vertex 8 the fan of square (2, 1) leads to 14, so the walk passes from the border of
    // one missing square to that of the other. Square (1, 2) links 12 and 18 in the same way. A
    // walk may therefore run round both touching holes as one loop.
    const Case cases[] = {{v, MoxGridVertex(4, 2, 1), MoxGridVertex(4, 3, 2)},
                          {v, MoxGridVertex(4, 3, 2), MoxGridVertex(4, 2, 1)},
                          {v, MoxGridVertex(4, 1, 2), MoxGridVertex(4, 2, 3)},
                          {v, MoxGridVertex(4, 2, 3), MoxGridVertex(4, 1, 2)}};
    for (const Case& c : cases) EXPECT_EQ(topology->GetNextHoleVertex(c.vertex, c.from), c.next) << c.from;
  }
}

// ---- Mesh-point queries ----

TEST(MoxCldTopologyUtil, CommonTriangleOfMeshPoints) {
  // 2 by 2 grid: triangles 1 = (1, 2, 5), 2 = (1, 5, 4), 4 = (2, 6, 5),
  // 7 = (5, 6, 9).
  MeshRef mesh(MoxMakeGrid(2, 2));
  TopologyRef topology = On(mesh);
  // Where two triangles qualify, the lower number is expected: vertices 1 and 5 lie in triangles 1
  // and 2 and give 1. Two equal vertices give 0, although two points on the same edge still give a
  // triangle.
  struct Case {
    const char* name;
    MoxCldMeshPoint p, q;
    int triangle;
  } cases[] = {
      {"vertex-vertex edge", VertexPoint(1), VertexPoint(5), 1},
      {"vertex-vertex no edge", VertexPoint(1), VertexPoint(9), 0},
      {"same vertex", VertexPoint(5), VertexPoint(5), 0},
      {"vertex-edge", VertexPoint(4), EdgePoint(1, 5), 2},
      {"edge-vertex", EdgePoint(1, 5), VertexPoint(4), 2},
      {"vertex-edge far", VertexPoint(9), EdgePoint(1, 5), 0},
      {"vertex-face", VertexPoint(6), FacePoint(4), 4},
      {"vertex-face not a corner", VertexPoint(1), FacePoint(4), 0},
      {"edge-edge", EdgePoint(2, 5), EdgePoint(5, 6), 4},
      {"edge-edge same edge", EdgePoint(2, 5), EdgePoint(5, 2), 1},
      {"edge-edge apart", EdgePoint(1, 2), EdgePoint(8, 9), 0},
      {"edge-face", EdgePoint(6, 9), FacePoint(7), 7},
      {"face-edge not on it", FacePoint(7), EdgePoint(1, 2), 0},
      {"face-face", FacePoint(7), FacePoint(7), 7},
      {"face-face different", FacePoint(7), FacePoint(8), 0},
      {"undefined", MoxCldMeshPoint(), VertexPoint(1), 0},
      {"undefined second", VertexPoint(1), MoxCldMeshPoint(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(topology->SameTriangle(c.p, c.q), c.triangle) << c.name;

  // These forms take vertex numbers directly: 2-5 and 5-6 are both edges of triangle 4 = (2, 6,
  // 5).
  EXPECT_EQ(topology->CheckSameTriangleEdgeEdge(2, 5, 5, 6), 4);
  EXPECT_EQ(topology->CheckSameTriangleVertexEdge(1, 2, 5), 1);
  EXPECT_EQ(topology->CheckSameTriangleVertexEdge(6, 2, 5), 4);
  EXPECT_EQ(topology->CheckSameTriangleEdgeTriangle(5, 5, 1), 0);
  // A point on a vertex or edge lies in several triangles, and the expected one is the lowest: 1
  // for vertex 5, and 4 for edge 5-6, which triangles 4 and 7 share.
  EXPECT_EQ(topology->GetTriangle(VertexPoint(5)), 1);
  EXPECT_EQ(topology->GetTriangle(EdgePoint(6, 5)), 4);
  // Vertices 1 and 9 are not joined by an edge, so no triangle can hold the point.
  EXPECT_EQ(topology->GetTriangle(EdgePoint(1, 9)), 0);
  EXPECT_EQ(topology->GetTriangle(FacePoint(3)), 3);
  EXPECT_EQ(topology->GetTriangle(MoxCldMeshPoint()), 0);
}

TEST(MoxCldTopologyUtil, SameEdgeAndEdgeEqual) {
  // SameEdge is called without a mesh and compares vertex numbers only. Two vertices therefore
  // pass even if no edge joins them, and whether the edge exists has to be asked separately.
  struct Case {
    const char* name;
    MoxCldMeshPoint p, q;
    bool same;
  } cases[] = {
      {"two vertices", VertexPoint(1), VertexPoint(7), true},
      {"same edge reversed", EdgePoint(3, 7), EdgePoint(7, 3), true},
      {"edges sharing an end", EdgePoint(3, 7), EdgePoint(3, 8), false},
      {"vertex at an end", VertexPoint(7), EdgePoint(3, 7), true},
      {"edge then its end", EdgePoint(3, 7), VertexPoint(3), true},
      {"vertex off the edge", VertexPoint(4), EdgePoint(3, 7), false},
      {"face", FacePoint(1), FacePoint(1), false},
      {"undefined", MoxCldMeshPoint(), VertexPoint(1), false},
  };
  for (const auto& c : cases) EXPECT_EQ(MoxCldTopologyUtil::SameEdge(c.p, c.q) == TRUE, c.same) << c.name;
  // The direction of an edge does not count; both ends have to match.
  EXPECT_TRUE(MoxCldTopologyUtil::EdgeEqual(1, 2, 2, 1));
  EXPECT_TRUE(MoxCldTopologyUtil::EdgeEqual(1, 2, 1, 2));
  EXPECT_FALSE(MoxCldTopologyUtil::EdgeEqual(1, 2, 1, 3));
}

// ---- Fatal preconditions ----

TEST(MoxCldTopologyUtilDeathTest, RangeViolationsStopWithTheirMessage) {
  MeshRef mesh(MoxMakeSingleTriangle());
  TopologyRef topology = On(mesh);
  int c[6], a, b, k;
  MoxRawCollint list, one;
  // The mesh has a single triangle, so 2 is a number that is not valid in it.
  one.Append(2);
  // Triangle 0 stops this query, while GetNextVertex answers it with 0. Each query has its own
  // treatment of bad numbers, so callers cannot carry a check over from one to another.
  EXPECT_DEATH(topology->GetVertices(0, c),
               MoxFatalMessage("AssertionFailed:triangle > 0 && triangle <= _polygon->GetNbTriangles()"));
  EXPECT_DEATH(topology->GetOppositeVertex(2, 1, 2),
               MoxFatalMessage("AssertionFailed:triangle > 0 && triangle <= _polygon->GetNbTriangles()"));
  // Only numbers above the range stop this query; triangle 0 gives false, as the single-triangle
  // test shows.
  EXPECT_DEATH(topology->GetEdgeIndex(2, 1, 2, k),
               MoxFatalMessage("AssertionFailed:triangle <= _polygon->GetNbTriangles ()"));
  EXPECT_DEATH(topology->GetEdgeVertices(1, 3, a, b), MoxFatalMessage("AssertionFailed:edge >= 0 && edge <= 2"));
  EXPECT_DEATH(topology->GetHoleEdges(0, c),
               MoxFatalMessage("AssertionFailed:triangle >= 1 && triangle <= _polygon->GetNbTriangles()"));
  int t = 2, v0 = 1, v1 = 2;
  EXPECT_DEATH(topology->GetNextHoleEdge(t, v0, v1),
               MoxFatalMessage("AssertionFailed:triangle >= 1 && triangle <= _polygon->GetNbTriangles()"));
  EXPECT_DEATH(topology->IsHoleVertex(4),
               MoxFatalMessage("AssertionFailed:vertex >= 1 && vertex <= _polygon->GetNbPoints()"));
  EXPECT_DEATH(topology->GetNeighborVertices(0, 2, list),
               MoxFatalMessage("AssertionFailed:vertex >= 1 && vertex <= _polygon->GetNbPoints()"));
  // The message names the argument that is out of range: the first end here, the second in the
  // next check.
  EXPECT_DEATH(topology->IsHoleEdge(0, 1),
               MoxFatalMessage("AssertionFailed:vertex0 >= 1 && vertex0 <= _polygon->GetNbPoints()"));
  EXPECT_DEATH(topology->IsValidEdge(1, 4),
               MoxFatalMessage("AssertionFailed:vertex1 >= 1 && vertex1 <= _polygon->GetNbPoints()"));
  EXPECT_DEATH(topology->GetVerticesFromTriangles(one, list),
               MoxFatalMessage("AssertionFailed:_polygon->IsTriangleValid(triangle)"));
}

// Complements the earlier null-mesh test: the queries listed here stop the program, whereas those
// listed there answer with 0 or false.
TEST(MoxCldTopologyUtilDeathTest, NullMeshStopsTheQueriesThatNeedIt) {
  TopologyRef topology(new MoxCldTopologyUtil(nullptr));
  MoxRawCollint list;
  int c[3];
  const std::string message = MoxFatalMessage("AssertionFailed:_polygon");
  // Asking for a number of rings needs a mesh, although the form without that argument returns 0
  // and an empty list when there is none.
  EXPECT_DEATH(topology->GetNeighborVertices(1, 2, list), message);
  EXPECT_DEATH(topology->GetFirstNeighborTriangles(1, list), message);
  EXPECT_DEATH(topology->GetSecondNeighborTriangles(1, list), message);
  EXPECT_DEATH(topology->GetSecondNeighborTriangles(1, 2, list), message);
  EXPECT_DEATH(topology->GetEdgeOrientation(1, 1, 2), message);
  EXPECT_DEATH(topology->GetVertices(1, c), message);
}

}  // namespace
