// One sampler for every result: random points by area on both surfaces,
// distances to the other surface through CGAL's AABB tree.
#include <CGAL/AABB_traits.h>
#include <CGAL/AABB_tree.h>
#include <CGAL/AABB_triangle_primitive.h>
#include <CGAL/Simple_cartesian.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

#include "MoxDecimationBench.h"

namespace {
using Kernel = CGAL::Simple_cartesian<double>;
using Point = Kernel::Point_3;
using Triangle = Kernel::Triangle_3;
using Iterator = std::vector<Triangle>::const_iterator;
using Primitive = CGAL::AABB_triangle_primitive<Kernel, Iterator>;
using Tree = CGAL::AABB_tree<CGAL::AABB_traits<Kernel, Primitive>>;

// Indices are 0-based here. Triangles without area are dropped, as they can receive no sample, so
// a position in the returned list is not a triangle number of the mesh.
std::vector<Triangle> Triangles(const MoxBenchMesh& iMesh) {
  std::vector<Triangle> out;
  out.reserve(iMesh.NbTriangles());
  auto point = [&](unsigned v) { return Point(iMesh.xyz[3 * v], iMesh.xyz[3 * v + 1], iMesh.xyz[3 * v + 2]); };
  for (size_t t = 0; t < iMesh.NbTriangles(); ++t) {
    const Triangle tri(point(iMesh.corners[3 * t]), point(iMesh.corners[3 * t + 1]), point(iMesh.corners[3 * t + 2]));
    if (!tri.is_degenerate()) out.push_back(tri);
  }
  return out;
}

// Largest and summed squared distances of iSamples points of iFrom to iTo.
void Sample(const std::vector<Triangle>& iFrom, const Tree& iTo, size_t iSamples, unsigned iSeed, double& oMax2,
            double& oSum2) {
  // Running sums of the areas turn a uniform number into a triangle chosen by area. Areas 1, 3, 4
  // become 1, 4, 8; a draw of 2.5 finds 4, the second triangle, which owns the range from 1 to 4.
  // iFrom must not be empty, since the last sum is read.
  std::vector<double> areas(iFrom.size());
  for (size_t i = 0; i < iFrom.size(); ++i) areas[i] = std::sqrt(iFrom[i].squared_area());
  std::partial_sum(areas.begin(), areas.end(), areas.begin());
  // A fixed seed repeats the same points on each run, so results can be compared between runs.
  std::mt19937_64 random(iSeed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  oMax2 = oSum2 = 0;
  for (size_t s = 0; s < iSamples; ++s) {
    const double at = unit(random) * areas.back();
    // The clamp keeps the index valid should the search run past the last sum.
    const size_t t = std::min(static_cast<size_t>(std::lower_bound(areas.begin(), areas.end(), at) - areas.begin()),
                              iFrom.size() - 1);
    double u = unit(random), v = unit(random);
    // Pairs beyond the diagonal of the unit square are folded back into the triangle, which keeps
    // the density uniform: 0.8 and 0.6 become 0.2 and 0.4.
    if (u + v > 1) {
      u = 1 - u;
      v = 1 - v;
    }
    const Triangle& tri = iFrom[t];
    const Point p = tri[0] + u * (tri[1] - tri[0]) + v * (tri[2] - tri[0]);
    const double d2 = iTo.squared_distance(p);
    oMax2 = std::max(oMax2, d2);
    oSum2 += d2;
  }
}

// The standard library has no hash for pairs. With 32-bit indices the two halves do not overlap,
// so distinct edges give distinct keys.
struct PairHash {
  size_t operator()(const std::pair<unsigned, unsigned>& p) const {
    return std::hash<unsigned long long>()((static_cast<unsigned long long>(p.first) << 32) | p.second);
  }
};

// Root of v's set in a union-find forest. Each step links v to its grandparent, which shortens
// later searches without changing any root.
unsigned Find(std::vector<unsigned>& ioParent, unsigned v) {
  while (ioParent[v] != v) v = ioParent[v] = ioParent[ioParent[v]];
  return v;
}
}  // namespace

// Counts the triangles on each edge: more than two make it non-manifold, exactly one puts it on a
// border. Holes are the connected groups of border edges, so two openings that share a vertex
// count as one.
void MoxBenchCountDefects(const MoxBenchMesh& iMesh, long& oNonManifoldEdges, long& oHoles) {
  std::unordered_map<std::pair<unsigned, unsigned>, int, PairHash> edges;
  edges.reserve(iMesh.corners.size() * 2);
  for (size_t t = 0; t < iMesh.NbTriangles(); ++t)
    for (int k = 0; k < 3; ++k) {
      unsigned a = iMesh.corners[3 * t + k], b = iMesh.corners[3 * t + (k + 1) % 3];
      // Neighbouring triangles may run along their common edge in opposite directions; ordering
      // the ends gives both the same key.
      if (a > b) std::swap(a, b);
      ++edges[{a, b}];
    }
  oNonManifoldEdges = 0;
  std::vector<unsigned> parent(iMesh.xyz.size() / 3);
  std::iota(parent.begin(), parent.end(), 0u);
  // A vertex off every border is also its own root, so this flag is what keeps it from counting as
  // a hole.
  std::vector<char> onHole(parent.size(), 0);
  for (const auto& e : edges) {
    if (e.second > 2) ++oNonManifoldEdges;
    if (e.second != 1) continue;
    onHole[e.first.first] = onHole[e.first.second] = 1;
    parent[Find(parent, e.first.first)] = Find(parent, e.first.second);
  }
  oHoles = 0;
  // Only border vertices are ever joined, so each group has one flagged root: two separate square
  // openings flag 8 vertices and give 2.
  for (unsigned v = 0; v < parent.size(); ++v)
    if (onHole[v] && Find(parent, v) == v) ++oHoles;
}

MoxBenchMeasures MoxBenchMeasure(const MoxBenchMesh& iInput, const MoxBenchMesh& iOutput, size_t iSamples) {
  MoxBenchMeasures m;
  const std::vector<Triangle> input = Triangles(iInput), output = Triangles(iOutput);
  double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
  // Going through the corners leaves vertices that no triangle uses out of the box.
  for (unsigned v : iInput.corners)
    for (int d = 0; d < 3; ++d) {
      lo[d] = std::min(lo[d], iInput.xyz[3 * v + d]);
      hi[d] = std::max(hi[d], iInput.xyz[3 * v + d]);
    }
  const double diagonal = std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                                    (hi[2] - lo[2]) * (hi[2] - lo[2]));
  if (!output.empty()) {
    // The trees refer to the triangles through iterators, so both vectors must outlive them
    // unchanged.
    Tree inputTree(input.begin(), input.end()), outputTree(output.begin(), output.end());
    inputTree.accelerate_distance_queries();
    outputTree.accelerate_distance_queries();
    double max1, sum1, max2, sum2;
    // Both directions are needed: input to output finds features that were lost, output to input
    // finds surface that strays from the original.
    Sample(input, outputTree, iSamples, 1, max1, sum1);
    Sample(output, inputTree, iSamples, 2, max2, sum2);
    m.hausdorff = 100.0 * std::sqrt(std::max(max1, max2)) / diagonal;
    // The mean is taken over the samples of both directions. Sums of 4 and 12 with 2 samples each
    // give sqrt(16 / 4) = 2, before scaling by the diagonal.
    m.rms = 100.0 * std::sqrt((sum1 + sum2) / (2.0 * iSamples)) / diagonal;
  }
  size_t slivers = 0;
  // A larger cosine means a smaller angle, so comparing with cos 10°, about 0.985, spares an arc
  // cosine per corner.
  const double limit = std::cos(10.0 * M_PI / 180.0);
  for (size_t t = 0; t < iOutput.NbTriangles(); ++t) {
    double p[3][3];
    for (int k = 0; k < 3; ++k)
      for (int d = 0; d < 3; ++d) p[k][d] = iOutput.xyz[3 * iOutput.corners[3 * t + k] + d];
    bool sliver = false;
    for (int k = 0; k < 3 && !sliver; ++k) {
      double u[3], w[3], uu = 0, ww = 0, uw = 0;
      for (int d = 0; d < 3; ++d) {
        u[d] = p[(k + 1) % 3][d] - p[k][d];
        w[d] = p[(k + 2) % 3][d] - p[k][d];
        uu += u[d] * u[d];
        ww += w[d] * w[d];
        uw += u[d] * w[d];
      }
      // Zero-length edges are tested first, which avoids dividing by zero and counts the collapsed
      // triangle as a sliver. Triangles dropped from the distance samples are thus still counted
      // here.
      sliver = uu == 0 || ww == 0 || uw / std::sqrt(uu * ww) > limit;
    }
    slivers += sliver;
  }
  m.slivers = iOutput.NbTriangles() ? 100.0 * slivers / iOutput.NbTriangles() : 0;
  MoxBenchCountDefects(iOutput, m.nonManifoldEdges, m.holes);
  return m;
}
