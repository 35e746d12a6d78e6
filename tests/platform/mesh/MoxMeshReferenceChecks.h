/*
 * Recomputes the adjacency of a mesh from its corner table and holds it against the mesh's own
 * answers with test expectations. CheckAll reads the table once through Corners, then derives from
 * it the triangles around each vertex, the triangles on each edge and a graph of joined vertices,
 * and compares each with the matching queries. Points and triangles are numbered from 1, so slot 0
 * of the tables stays unused. Looking up an edge scans the whole table, so the cost grows with the
 * square of the triangle count. FreeEdgeSet stands apart: it returns the mesh's own answer in a
 * form that other tests can compare.
 */
#pragma once
// Checks every adjacency answer of a small mesh against a recomputation from
// its corners alone, the slow obvious way. Used after each kind of edit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "MoxCldPolygonQal.h"
#include "MoxRawCollint.h"

namespace MoxMeshReference {

inline std::vector<int> ToVector(const MoxRawCollint& iList) { return std::vector<int>(iList.begin(), iList.end()); }

// The mesh's free edges (GetFreeEdges), each in its triangle's direction.
inline std::multiset<std::pair<int, int>> FreeEdgeSet(const MoxCldPolygon& iMesh) {
  int* pairs = nullptr;
  int n = 0;
  iMesh.GetFreeEdges(pairs, n);
  std::multiset<std::pair<int, int>> free;
  // The array is flat, with edge i at positions 2i and 2i + 1. A multiset keeps duplicates, so an
  // edge reported twice would still show in a comparison.
  for (int i = 0; i < n; ++i) free.insert({pairs[2 * i], pairs[2 * i + 1]});
  // The local set named free hides the C function, so the qualifier is needed. The array is null
  // when there are no free edges, which free accepts.
  std::free(pairs);
  return free;
}

// Corners of triangle t as stored; empty for an invalid one.
inline std::vector<std::vector<int>> Corners(const MoxCldPolygon& iMesh) {
  // TRUE includes removed triangles in the count, so the table can be indexed directly by triangle
  // number.
  std::vector<std::vector<int>> corners(iMesh.GetNbTriangles(TRUE) + 1);
  for (int t = 1; t <= iMesh.GetNbTriangles(TRUE); ++t) {
    int c[3];
    if (iMesh.GetTriangle(t, c)) corners[t] = {c[0], c[1], c[2]};
  }
  return corners;
}

// Both vertices at two different positions of the triangle.
inline bool HasEdge(const std::vector<int>& iC, int iA, int iB) {
  if (iC.empty()) return false;
  // Comparing positions, not just values, matters for repeated corners: {5,5,7} has an edge 5-5,
  // while {5,6,7} has not. Both orders of j and k are tried, so the direction does not matter.
  for (int j = 0; j < 3; ++j)
    for (int k = 0; k < 3; ++k)
      if (j != k && iC[j] == iA && iC[k] == iB) return true;
  return false;
}

// The list comes out in ascending triangle number, and CheckAll relies on that order for the
// expected neighbour and for the first two triangles of an edge.
inline std::vector<int> EdgeTriangles(const std::vector<std::vector<int>>& iCorners, int iA, int iB) {
  std::vector<int> out;
  for (int t = 1; t < static_cast<int>(iCorners.size()); ++t)
    if (HasEdge(iCorners[t], iA, iB)) out.push_back(t);
  return out;
}

inline void CheckAll(const MoxCldPolygonQal& iMesh) {
  const auto corners = Corners(iMesh);
  const int nbPoints = iMesh.GetNbPoints(TRUE);
  const int nbTriangles = iMesh.GetNbTriangles(TRUE);

  // Vertex triangles, vertices and counts.
  std::vector<std::vector<int>> around(nbPoints + 1);
  int live = 0;
  for (int t = 1; t <= nbTriangles; ++t) {
    EXPECT_EQ(iMesh.IsTriangleValid(t), corners[t].empty() ? FALSE : TRUE) << "triangle " << t;
    if (corners[t].empty()) continue;
    ++live;
    // The set drops repeated corners, so a degenerate triangle is listed once for a vertex that it
    // uses twice. Going through t upwards also gives the ascending order that the mesh's list must
    // have.
    for (int v : std::set<int>(corners[t].begin(), corners[t].end())) around[v].push_back(t);
  }
  EXPECT_EQ(iMesh.GetNbTriangles(FALSE), live);
  std::vector<int> vertices;
  MoxRawCollint list;
  for (int v = 1; v <= nbPoints; ++v) {
    iMesh.GetVertexTriangles(v, list);
    EXPECT_EQ(ToVector(list), around[v]) << "triangles of vertex " << v;
    EXPECT_EQ(iMesh.IsAVertex(v), around[v].empty() ? FALSE : TRUE) << "vertex " << v;
    if (!around[v].empty()) vertices.push_back(v);
  }
  EXPECT_EQ(iMesh.GetNbVertices(), static_cast<int>(vertices.size()));
  int n = -1, *array = nullptr;
  iMesh.GetVertices(n, array);
  EXPECT_EQ(std::vector<int>(array, array + n), vertices);
  std::free(array);

  // Neighbours, edge triangles, free and non-manifold edges.
  std::set<std::pair<int, int>> free, nonManifold;
  std::map<int, std::set<int>> joined;  // edge graph
  bool manifold = true;
  for (int t = 1; t <= nbTriangles; ++t) {
    // The corners and neighbours are left unset on purpose of the check below: even for a removed
    // triangle the mesh must write zeros into both.
    int c[3], b[3], c2[3], b2[3], crowded = -1;
    iMesh.GetTriangle(t, c, b);
    EXPECT_EQ(iMesh.GetTriangleEdges(t, c2, b2, crowded), corners[t].empty() ? FALSE : TRUE) << t;
    EXPECT_TRUE(std::equal(c, c + 3, c2) && std::equal(b, b + 3, b2)) << "corners and neighbours of " << t;
    if (corners[t].empty()) {
      EXPECT_TRUE(c[0] == 0 && c[1] == 0 && c[2] == 0 && b[0] == 0 && b[1] == 0 && b[2] == 0) << t;
      EXPECT_EQ(crowded, 0) << t;
      continue;
    }
    for (int k = 0; k < 3; ++k) {
      const int a = c[k], e = c[(k + 1) % 3];
      std::vector<int> edge = EdgeTriangles(corners, a, e);
      int expected = 0;
      // The neighbour is the lowest-numbered other triangle on the edge, or 0 for a free edge. If
      // triangles 2, 5 and 9 share an edge, the neighbour of 2 is 5, and that of 5 and 9 is 2.
      for (int s : edge)
        if (s != t) {
          expected = s;
          break;
        }
      EXPECT_EQ(b[k], expected) << "neighbour " << k << " of triangle " << t;
      // Bit k of the mask is set when more than two triangles share edge k.
      EXPECT_EQ((crowded >> k) & 1, edge.size() > 2 ? 1 : 0) << "crowding of edge " << k << " of triangle " << t;
      EXPECT_EQ(iMesh.GetAdjacentTriangle(t, a, e), expected);
      iMesh.GetAllEdgeTriangles(a, e, list);
      EXPECT_EQ(ToVector(list), edge);
      int t0 = -1, t1 = -1;
      // The ends are swapped here to check that the order does not matter. The call returns the
      // full count even above two, but hands out only the two lowest triangles, with 0 where there
      // is none.
      EXPECT_EQ(iMesh.GetEdgeTriangles(e, a, t0, t1), static_cast<int>(edge.size()));
      EXPECT_EQ(t0, edge.size() > 0 ? edge[0] : 0);
      EXPECT_EQ(t1, edge.size() > 1 ? edge[1] : 0);
      // A repeated corner makes an edge from a vertex to itself. Its neighbours are checked above,
      // but it is left out of the edge graph and of the free and non-manifold sets.
      if (a == e) continue;
      joined[a].insert(e);
      joined[e].insert(a);
      if (edge.size() == 1) free.insert({a, e});
      if (edge.size() > 2) {
        nonManifold.insert({std::min(a, e), std::max(a, e)});
        manifold = false;
      }
    }
  }
  EXPECT_EQ(iMesh.IsManifold(), manifold ? TRUE : FALSE);
  // A free edge comes in a direction it has in its triangle (a degenerate
  // triangle has it both ways).
  int* pairs = nullptr;
  iMesh.GetFreeEdges(pairs, n);
  std::set<std::pair<int, int>> got, gotUndirected, freeUndirected;
  for (int i = 0; i < n; ++i) {
    const int a = pairs[2 * i], b = pairs[2 * i + 1];
    EXPECT_TRUE(free.count({a, b})) << "free edge " << a << "-" << b << " in the wrong direction";
    gotUndirected.insert({std::min(a, b), std::max(a, b)});
  }
  for (const auto& e : free) freeUndirected.insert({std::min(e.first, e.second), std::max(e.first, e.second)});
  EXPECT_EQ(gotUndirected, freeUndirected);
  // With the undirected sets equal, this count also proves that no free edge is reported twice, in
  // the same or the opposite direction.
  EXPECT_EQ(n, static_cast<int>(freeUndirected.size()));
  EXPECT_EQ(n == 0, pairs == nullptr);
  std::free(pairs);
  pairs = nullptr;
  iMesh.GetNonManifoldEdges(n, pairs);
  got.clear();
  // The pairs are taken as they come, so the comparison also requires the smaller vertex of each
  // to be first.
  for (int i = 0; i < n; ++i) got.insert({pairs[2 * i], pairs[2 * i + 1]});
  EXPECT_EQ(got, nonManifold);
  EXPECT_EQ(n == 0, pairs == nullptr);
  std::free(pairs);

  // Rings of depth 2: breadth-first distances of the edge graph.
  for (int v = 1; v <= nbPoints; ++v) {
    // A removed point has index 0 and no rings to ask for.
    if (!iMesh.GetPointIndex(v)) continue;
    int* starts = nullptr;
    ASSERT_TRUE(iMesh.GetVertexRings(v, 2, &starts, list));
    // Ring 0 is the vertex itself; each pass then collects the neighbours that no earlier ring has
    // reached.
    std::map<int, int> distance = {{v, 0}};
    std::vector<int> frontier = {v};
    for (int d = 1; d <= 2; ++d) {
      std::vector<int> nextFrontier;
      for (int u : frontier)
        for (int w : joined[u])
          if (!distance.count(w)) {
            distance[w] = d;
            nextFrontier.push_back(w);
          }
      frontier = nextFrontier;
    }
    EXPECT_EQ(list.Size(), static_cast<int>(distance.size())) << "rings of " << v;
    EXPECT_EQ(starts[0], 1);
    // Ring d occupies positions starts[d] to starts[d + 1] - 1 of the list, counted from 1, so
    // depth 2 needs four entries. A vertex with 6 direct neighbours has starts[1] = 2 and
    // starts[2] = 8.
    EXPECT_EQ(starts[3], list.Size() + 1);
    for (int d = 0; d <= 2; ++d)
      for (int p = starts[d]; p < starts[d + 1]; ++p)
        EXPECT_EQ(distance[list[p]], d) << "vertex " << list[p] << " in ring " << d << " of " << v;
    std::free(starts);
  }
}

}  // namespace MoxMeshReference
