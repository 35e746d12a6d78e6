/*
 * Turns the mesh's edge queries, which hand back a malloc'ed array of vertex numbers, into a
 * vector or a count, and frees the array.
 */
#include "MoxTestEdges.h"

#include <cstdlib>

#include "MoxCldPolygon.h"

std::vector<MoxTestEdge> MoxFreeEdges(const MoxCldPolygon& iMesh) {
  int* pairs = nullptr;
  int count = 0;
  std::vector<MoxTestEdge> edges;
  if (iMesh.GetFreeEdges(pairs, count)) {
    // Edge i occupies entries 2i and 2i + 1.
    for (int i = 0; i < count; ++i) edges.emplace_back(pairs[2 * i], pairs[2 * i + 1]);
  }
  // Freed whatever the query answered; free accepts the initial null.
  std::free(pairs);
  return edges;
}

int MoxCountFreeEdges(const MoxCldPolygon& iMesh) { return static_cast<int>(MoxFreeEdges(iMesh).size()); }

int MoxCountNonManifoldEdges(const MoxCldPolygon& iMesh) {
  int* pairs = nullptr;
  int count = 0;
  iMesh.GetNonManifoldEdges(count, pairs);
  std::free(pairs);
  return count;
}
