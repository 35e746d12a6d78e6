/*
 * Finds the connected pieces of a mesh by sorting its edges and joining the triangles that share
 * one in a union-find over triangle numbers. A final pass turns the parents into roots and piece
 * sizes.
 */
#include "MoxMeshPieces.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "MoxCldPolygon.h"

namespace {
// Halves the path while walking up: each visited entry is pointed at its grandparent, which
// shortens later searches.
int Find(std::vector<int>& ioParent, int x) {
  while (ioParent[x] != x) x = ioParent[x] = ioParent[ioParent[x]];
  return x;
}

// (edge key, triangle) for every non-degenerate edge of every valid triangle.
std::vector<std::pair<long long, int>> SortedEdges(const MoxCldPolygon& iMesh) {
  std::vector<std::pair<long long, int>> edges;
  // Larger than every point number, so a key belongs to one edge: with 9 points the base is 10 and
  // edge (3, 7) gives 37.
  const long long base = iMesh.GetNbPoints(TRUE) + 1LL;
  for (int t = 1; t <= iMesh.GetNbTriangles(TRUE); ++t) {
    int c[3];
    if (!iMesh.GetTriangle(t, c)) continue;
    for (int k = 0; k < 3; ++k) {
      const int a = std::min(c[k], c[(k + 1) % 3]), b = std::max(c[k], c[(k + 1) % 3]);
      if (a != b) edges.push_back({a * base + b, t});
    }
  }
  std::sort(edges.begin(), edges.end());
  return edges;
}
}  // namespace

int MoxMeshPieces::Largest() const {
  int best = 0;
  // The strict comparison keeps the first piece met among equals.
  for (size_t t = 1; t < root.size(); ++t)
    if (root[t] && (!best || size[root[t]] > size[best])) best = root[t];
  return best;
}

MoxMeshPieces MoxCountPieces(const MoxCldPolygon& iMesh) {
  const int n = iMesh.GetNbTriangles(TRUE);
  std::vector<int> parent(static_cast<size_t>(n) + 1);
  std::iota(parent.begin(), parent.end(), 0);
  const auto edges = SortedEdges(iMesh);
  // Equal keys are adjacent after the sort, so linking neighbours in the list joins all triangles
  // of an edge, even three or more.
  for (size_t i = 1; i < edges.size(); ++i)
    if (edges[i].first == edges[i - 1].first) parent[Find(parent, edges[i].second)] = Find(parent, edges[i - 1].second);
  MoxMeshPieces pieces;
  pieces.root.assign(static_cast<size_t>(n) + 1, 0);
  pieces.size.assign(static_cast<size_t>(n) + 1, 0);
  for (int t = 1; t <= n; ++t)
    if (iMesh.IsTriangleValid(t)) ++pieces.size[pieces.root[t] = Find(parent, t)];
  // Only roots have a size, so each piece is listed once.
  for (int t = 1; t <= n; ++t)
    if (pieces.size[t]) pieces.sizes.push_back(pieces.size[t]);
  std::sort(pieces.sizes.rbegin(), pieces.sizes.rend());
  pieces.count = static_cast<int>(pieces.sizes.size());
  return pieces;
}
