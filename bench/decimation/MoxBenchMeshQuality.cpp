/*
 * Measures a mesh from its bare arrays, with vertex numbers 1-based throughout. One pass over the
 * triangles tests their angles, marks the vertices in use and packs each side into a 64-bit key.
 * Sorting brings the sides of one edge together, so the length of a run tells free, ordinary and
 * non-manifold edges apart. The free edges, back in their triangle's direction, are then chained
 * into loops.
 */
#include "MoxBenchMeshQuality.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

const double kSmallAngle = 10.0 * M_PI / 180.0;

bool HasSmallAngle(const double* a, const double* b, const double* c) {
  const double* p[3] = {a, b, c};
  for (int k = 0; k < 3; ++k) {
    const double *o = p[k], *u = p[(k + 1) % 3], *w = p[(k + 2) % 3];
    const double e[3] = {u[0] - o[0], u[1] - o[1], u[2] - o[2]};
    const double f[3] = {w[0] - o[0], w[1] - o[1], w[2] - o[2]};
    const double n[3] = {e[1] * f[2] - e[2] * f[1], e[2] * f[0] - e[0] * f[2], e[0] * f[1] - e[1] * f[0]};
    const double cross = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    const double dot = e[0] * f[0] + e[1] * f[1] + e[2] * f[2];
    // atan2 needs no unit vectors, so a zero-length side causes no division. When two corners
    // coincide, the third sees both in the same direction, an angle of 0, and the triangle counts.
    if (std::atan2(cross, dot) < kSmallAngle) return true;
  }
  return false;
}

// Walks the free edges, each in the direction of its triangle, from vertex
// to vertex; a walk back to its start is a hole. At a vertex where several
// free edges start, any unused one continues the walk.
int CountHoles(int iNbPoints, const std::vector<std::pair<int, int>>& iFreeEdges) {
  std::vector<int> start(iNbPoints + 2, 0);
  for (const auto& e : iFreeEdges) ++start[e.first + 1];
  // After these sums the edges leaving v fill targets from start[v] up to, but not including,
  // start[v + 1].
  for (int v = 1; v <= iNbPoints + 1; ++v) start[v] += start[v - 1];
  std::vector<int> targets(iFreeEdges.size()), fill(start.begin(), start.end() - 1);
  for (const auto& e : iFreeEdges) targets[fill[e.first]++] = e.second;
  std::vector<int> nextUnused(start.begin(), start.end() - 1);  // per vertex, first unused outgoing edge
  int holes = 0;
  for (int v0 = 0; v0 <= iNbPoints; ++v0)
    while (nextUnused[v0] < start[v0 + 1]) {
      int v = targets[nextUnused[v0]++];
      while (v != v0 && nextUnused[v] < start[v + 1]) v = targets[nextUnused[v]++];
      // A walk stuck at another vertex is an open chain: it adds no hole, but its edges stay used.
      if (v == v0) ++holes;
    }
  return holes;
}

}  // namespace

MoxBenchMeshQuality MoxBenchMeasureQuality(const MoxMeshArrays& iArrays) {
  MoxBenchMeshQuality q;
  const int nbTriangles = iArrays.GetNbTriangles();
  q.nbTriangles = nbTriangles;
  std::vector<char> used(iArrays.GetNbPoints() + 1, 0);
  // Key: smaller vertex, larger vertex, and whether the triangle runs from
  // the larger to the smaller.
  std::vector<uint64_t> keys;
  keys.reserve(3 * static_cast<size_t>(nbTriangles));
  long small = 0;
  for (int t = 0; t < nbTriangles; ++t) {
    const int* c = &iArrays.corners[3 * t];
    if (HasSmallAngle(&iArrays.xyz[3 * (c[0] - 1)], &iArrays.xyz[3 * (c[1] - 1)], &iArrays.xyz[3 * (c[2] - 1)]))
      ++small;
    for (int k = 0; k < 3; ++k) {
      used[c[k]] = 1;
      const uint64_t a = c[k], b = c[(k + 1) % 3];
      if (a == b) continue;
      // Side 5 to 2 puts 2 from bit 33 up, 5 in bits 1 to 32 and 1 in bit 0; side 2 to 5 differs
      // only in bit 0.
      keys.push_back((std::min(a, b) << 33) | (std::max(a, b) << 1) | (a > b ? 1 : 0));
    }
  }
  for (int v = 1; v <= iArrays.GetNbPoints(); ++v) q.nbVertices += used[v];
  q.smallAngleShare = nbTriangles ? double(small) / nbTriangles : 0.0;

  std::sort(keys.begin(), keys.end());
  std::vector<std::pair<int, int>> freeEdges;
  for (size_t i = 0; i < keys.size();) {
    size_t j = i + 1;
    while (j < keys.size() && (keys[j] >> 1) == (keys[i] >> 1)) ++j;
    // Direction is ignored here: two triangles running the same way along an edge still make an
    // ordinary run of 2.
    if (j - i > 2) ++q.nbNonManifoldEdges;
    if (j - i == 1) {
      const int lo = static_cast<int>(keys[i] >> 33), hi = static_cast<int>((keys[i] >> 1) & 0xffffffffu);
      freeEdges.push_back((keys[i] & 1) ? std::make_pair(hi, lo) : std::make_pair(lo, hi));
    }
    i = j;
  }
  q.nbFreeEdges = static_cast<long>(freeEdges.size());
  q.nbHoles = CountHoles(iArrays.GetNbPoints(), freeEdges);
  return q;
}
