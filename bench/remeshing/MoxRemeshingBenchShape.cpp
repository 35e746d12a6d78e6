/*
 * Measures a triangle mesh in two passes. The first visits the triangles, keeping the smallest
 * angle and packing their sides into integer keys. Sorting and removing duplicates then leaves
 * each edge once, so the second pass can take lengths and vertex valences without counting a
 * shared edge twice.
 */
#include "MoxRemeshingBenchShape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {
double Distance(const MoxMeshArrays& iA, int iV, int iW) {
  // Vertex numbers start at 1, coordinates at 0: vertex 2 begins at xyz[3].
  const double* p = &iA.xyz[3 * (iV - 1)];
  const double* q = &iA.xyz[3 * (iW - 1)];
  return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
}

double SmallestAngleOf(const MoxMeshArrays& iA, const int* iC) {
  const double a = Distance(iA, iC[1], iC[2]), b = Distance(iA, iC[0], iC[2]), c = Distance(iA, iC[0], iC[1]);
  const double lengths[3] = {a, b, c};
  double smallest = 180.0;
  for (int k = 0; k < 3; ++k) {
    const double opposite = lengths[k], u = lengths[(k + 1) % 3], v = lengths[(k + 2) % 3];
    // A zero-length side would divide by zero in the cosine law, so such a triangle counts as 0
    // degrees.
    if (u == 0.0 || v == 0.0) return 0.0;
    // Rounding can push the cosine of a thin triangle just past 1, where acos gives NaN.
    const double cosine = std::max(-1.0, std::min(1.0, (u * u + v * v - opposite * opposite) / (2 * u * v)));
    smallest = std::min(smallest, std::acos(cosine) * 180.0 / M_PI);
  }
  return smallest;
}
}  // namespace

MoxRemeshingShape MoxRemeshingMeasureShape(const MoxMeshArrays& iArrays, double iLength) {
  MoxRemeshingShape shape;
  std::vector<uint64_t> edges;
  edges.reserve(iArrays.corners.size());
  shape.smallestAngle = 180.0;
  for (int t = 0; t < iArrays.GetNbTriangles(); ++t) {
    const int* c = &iArrays.corners[3 * t];
    shape.smallestAngle = std::min(shape.smallestAngle, SmallestAngleOf(iArrays, c));
    for (int k = 0; k < 3; ++k) {
      // The smaller number goes first, so sides 7-3 and 3-7 give the same key.
      const uint64_t lo = std::min(c[k], c[(k + 1) % 3]), hi = std::max(c[k], c[(k + 1) % 3]);
      edges.push_back(lo << 32 | hi);
    }
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::vector<int> valence(static_cast<size_t>(iArrays.GetNbPoints()) + 1, 0);
  long within = 0;
  for (uint64_t e : edges) {
    const int v = static_cast<int>(e >> 32), w = static_cast<int>(e & 0xffffffffu);
    ++valence[v];
    ++valence[w];
    const double length = Distance(iArrays, v, w);
    if (length >= 0.8 * iLength && length <= 4.0 / 3.0 * iLength) ++within;
  }
  long used = 0, six = 0;
  for (size_t v = 1; v < valence.size(); ++v)
    if (valence[v]) {
      ++used;
      six += valence[v] == 6;
    }
  shape.shareWithin = edges.empty() ? 0.0 : static_cast<double>(within) / edges.size();
  shape.valence6Share = used ? static_cast<double>(six) / used : 0.0;
  return shape;
}
