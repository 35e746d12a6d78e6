/*
 * Measures how far apart two triangle surfaces are by sampling each one and finding the nearest
 * triangle of the other. The constructor builds a bounding-box tree and then stores the corners in
 * leaf order, so a leaf is a plain range of triangles. Sample walks that same order, which keeps
 * consecutive area samples close together and makes the hint handed from query to query useful.
 * Distances stay squared until the final results. Queries change nothing but the caller's hint, so
 * several threads can query one surface at once.
 */
#include "MoxSampledSurface.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <random>
#include <thread>

namespace {

const int kLeafSize = 4;

inline double Dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

inline void Sub(const double* a, const double* b, double* o) {
  o[0] = a[0] - b[0];
  o[1] = a[1] - b[1];
  o[2] = a[2] - b[2];
}

inline double SquaredDistanceToPoint(const double* p, const double* a) {
  double d[3];
  Sub(p, a, d);
  return Dot(d, d);
}

double SquaredDistanceToSegment(const double* p, const double* a, const double* b) {
  double ab[3], ap[3];
  Sub(b, a, ab);
  Sub(p, a, ap);
  const double len = Dot(ab, ab);
  // A segment of zero length takes t = 0 and is measured as the point a.
  double t = len > 0.0 ? Dot(ap, ab) / len : 0.0;
  t = std::min(1.0, std::max(0.0, t));
  const double q[3] = {a[0] + t * ab[0], a[1] + t * ab[1], a[2] + t * ab[2]};
  return SquaredDistanceToPoint(p, q);
}

// Closest point by Voronoi regions of the triangle (vertices, edges, face);
// degenerate triangles fall back to their edges.
double SquaredDistanceToTriangle(const double* p, const double* t) {
  const double *a = t, *b = t + 3, *c = t + 6;
  double ab[3], ac[3], ap[3], bp[3], cp[3];
  Sub(b, a, ab);
  Sub(c, a, ac);
  Sub(p, a, ap);
  // When both products are zero or less, p lies behind a along both edges and a is the closest
  // point. For a = (0,0,0), b = (1,0,0), c = (0,1,0) and p = (-1,-1,0) both are -1, and the result
  // is 2.
  const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
  if (d1 <= 0.0 && d2 <= 0.0) return Dot(ap, ap);
  Sub(p, b, bp);
  const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
  if (d3 >= 0.0 && d4 <= d3) return Dot(bp, bp);
  // vc, vb and va are the barycentric weights of c, b and a before division by their sum. A weight
  // of zero or less puts the projection on or beyond the opposite edge. In the same triangle, p =
  // (0.5,-1,0) gives d1 = 0.5, d2 = -1, d3 = -0.5, d4 = -1 and vc = -1, so edge ab is measured and
  // the result is 1.
  const double vc = d1 * d4 - d3 * d2;
  if (vc <= 0.0 && d1 >= 0.0 && d3 <= 0.0) return SquaredDistanceToSegment(p, a, b);
  Sub(p, c, cp);
  const double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
  if (d6 >= 0.0 && d5 <= d6) return Dot(cp, cp);
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0 && d2 >= 0.0 && d6 <= 0.0) return SquaredDistanceToSegment(p, a, c);
  const double va = d3 * d6 - d5 * d4;
  if (va <= 0.0 && d4 - d3 >= 0.0 && d5 - d6 >= 0.0) return SquaredDistanceToSegment(p, b, c);
  const double sum = va + vb + vc;
  // Written as a negation so that a NaN sum also takes the edges instead of reaching the division
  // below.
  if (!(sum > 0.0))
    return std::min(SquaredDistanceToSegment(p, a, b),
                    std::min(SquaredDistanceToSegment(p, b, c), SquaredDistanceToSegment(p, a, c)));
  const double v = vb / sum, w = vc / sum;
  const double q[3] = {a[0] + v * ab[0] + w * ac[0], a[1] + v * ab[1] + w * ac[1], a[2] + v * ab[2] + w * ac[2]};
  return SquaredDistanceToPoint(p, q);
}

inline double SquaredDistanceToBox(const double* p, const double* lo, const double* hi) {
  double d = 0.0;
  for (int k = 0; k < 3; ++k) {
    // Distance outside the box along one axis, 0 between its sides. The sum is a lower bound for
    // everything in the box, which is what lets a query skip whole subtrees.
    const double e = p[k] < lo[k] ? lo[k] - p[k] : (p[k] > hi[k] ? p[k] - hi[k] : 0.0);
    d += e * e;
  }
  return d;
}

double TriangleArea(const double* t) {
  double ab[3], ac[3];
  Sub(t + 3, t, ab);
  Sub(t + 6, t, ac);
  const double n[3] = {ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2], ab[0] * ac[1] - ab[1] * ac[0]};
  return 0.5 * std::sqrt(Dot(n, n));
}

}  // namespace

MoxSampledSurface::MoxSampledSurface(const MoxMeshArrays& iArrays) {
  const int nbTriangles = iArrays.GetNbTriangles();
  std::vector<double> centroids(3 * static_cast<size_t>(nbTriangles));
  for (int t = 0; t < nbTriangles; ++t)
    for (int k = 0; k < 3; ++k) {
      double s = 0.0;
      // Corners are point numbers starting at 1, hence the - 1 when indexing the coordinates.
      for (int c = 0; c < 3; ++c) s += iArrays.xyz[3 * (iArrays.corners[3 * t + c] - 1) + k];
      centroids[3 * t + k] = s / 3.0;
    }
  std::vector<int> order(nbTriangles);
  for (int t = 0; t < nbTriangles; ++t) order[t] = t;
  // Must run before the corners are copied: it permutes order, and the leaves refer to positions
  // in that final order.
  Build(order, centroids, iArrays);

  _corners.resize(9 * static_cast<size_t>(nbTriangles));
  // Indexed by point number, so entry 0 is unused. It makes a vertex shared by several triangles
  // enter _vertices once.
  std::vector<char> used(iArrays.GetNbPoints() + 1, 0);
  for (int i = 0; i < nbTriangles; ++i)
    for (int c = 0; c < 3; ++c) {
      const int v = iArrays.corners[3 * order[i] + c];
      const double* p = &iArrays.xyz[3 * (v - 1)];
      std::copy(p, p + 3, &_corners[9 * i + 3 * c]);
      if (!used[v]) {
        used[v] = 1;
        _vertices.insert(_vertices.end(), p, p + 3);
      }
    }
  // The root's box encloses every triangle. Without triangles there is no root and the box stays
  // at zero.
  if (!_nodes.empty()) {
    std::copy(_nodes[0].lo, _nodes[0].lo + 3, _lo);
    std::copy(_nodes[0].hi, _nodes[0].hi + 3, _hi);
  }
}

void MoxSampledSurface::Build(std::vector<int>& ioOrder, const std::vector<double>& iCentroids,
                              const MoxMeshArrays& iArrays) {
  const int nbTriangles = static_cast<int>(ioOrder.size());
  if (nbTriangles == 0) return;
  // A first estimate only; the vector may still grow. 20 triangles reserve 12 nodes but end in 8
  // leaves and 7 inner nodes.
  _nodes.reserve(2 * (nbTriangles / kLeafSize + 1));
  _nodes.push_back(Node());
  struct Task {
    int node, begin, end;
  };
  std::vector<Task> tasks{{0, 0, nbTriangles}};
  while (!tasks.empty()) {
    const Task task = tasks.back();
    tasks.pop_back();
    // Two boxes are gathered: lo and hi enclose the corners and are stored for queries, while clo
    // and chi enclose the centroids and only choose the split axis.
    double lo[3], hi[3], clo[3], chi[3];
    for (int k = 0; k < 3; ++k) lo[k] = clo[k] = std::numeric_limits<double>::max(), hi[k] = chi[k] = -lo[k];
    for (int i = task.begin; i < task.end; ++i) {
      const int t = ioOrder[i];
      for (int c = 0; c < 3; ++c) {
        const double* p = &iArrays.xyz[3 * (iArrays.corners[3 * t + c] - 1)];
        for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
      }
      for (int k = 0; k < 3; ++k)
        clo[k] = std::min(clo[k], iCentroids[3 * t + k]), chi[k] = std::max(chi[k], iCentroids[3 * t + k]);
    }
    Node& node = _nodes[task.node];
    std::copy(lo, lo + 3, node.lo);
    std::copy(hi, hi + 3, node.hi);
    if (task.end - task.begin <= kLeafSize) {
      node.first = task.begin;
      node.count = task.end - task.begin;
      continue;
    }
    int axis = 0;
    for (int k = 1; k < 3; ++k)
      if (chi[k] - clo[k] > chi[axis] - clo[axis]) axis = k;
    // Splitting by position rather than by coordinate leaves neither half empty, even when all
    // centroids coincide, so the loop ends. 5 triangles become 2 and 3.
    const int middle = task.begin + (task.end - task.begin) / 2;
    // Only partitions the range around the middle, which is all the split needs and cheaper than a
    // full sort.
    std::nth_element(ioOrder.begin() + task.begin, ioOrder.begin() + middle, ioOrder.begin() + task.end,
                     [&](int a, int b) { return iCentroids[3 * a + axis] < iCentroids[3 * b + axis]; });
    // The two children are appended together, so the parent needs only the left index.
    const int left = static_cast<int>(_nodes.size());
    node.first = left;
    node.count = 0;
    _nodes.push_back(Node());  // invalidates node
    _nodes.push_back(Node());
    tasks.push_back({left, task.begin, middle});
    tasks.push_back({left + 1, middle, task.end});
  }
}

double MoxSampledSurface::GetDiagonal() const {
  double d[3];
  Sub(_hi, _lo, d);
  return std::sqrt(Dot(d, d));
}

double MoxSampledSurface::SquaredDistance(const double iPoint[3], int& ioHint) const {
  double best = std::numeric_limits<double>::infinity();
  if (_nodes.empty()) return best;
  // The hinted triangle gives a true upper bound before the tree is entered, so far boxes are
  // rejected at once. A hint out of range is ignored.
  if (ioHint >= 0 && ioHint < GetNbTriangles()) best = SquaredDistanceToTriangle(iPoint, &_corners[9 * ioHint]);
  struct Entry {
    int node;
    double distance;
  };
  // Each inner node removes one entry and adds at most two, so the stack grows by at most one per
  // level. Halving an int count down to leaves takes about 30 levels, well within 128.
  Entry stack[128];
  int top = 0;
  stack[top++] = {0, SquaredDistanceToBox(iPoint, _nodes[0].lo, _nodes[0].hi)};
  while (top > 0) {
    const Entry entry = stack[--top];
    // Tested again here because best may have shrunk since the entry was pushed.
    if (entry.distance >= best) continue;
    const Node& node = _nodes[entry.node];
    if (node.count > 0) {
      for (int t = node.first; t < node.first + node.count; ++t) {
        const double d = SquaredDistanceToTriangle(iPoint, &_corners[9 * t]);
        // The hint moves only on a strict improvement, so a hinted triangle that is already
        // nearest stays the hint.
        if (d < best) best = d, ioHint = t;
      }
      continue;
    }
    const Node &left = _nodes[node.first], &right = _nodes[node.first + 1];
    const double dl = SquaredDistanceToBox(iPoint, left.lo, left.hi);
    const double dr = SquaredDistanceToBox(iPoint, right.lo, right.hi);
    // The nearer child is searched first: pushed last.
    const Entry near = dl <= dr ? Entry{node.first, dl} : Entry{node.first + 1, dr};
    const Entry far = dl <= dr ? Entry{node.first + 1, dr} : Entry{node.first, dl};
    if (far.distance < best) stack[top++] = far;
    if (near.distance < best) stack[top++] = near;
  }
  return best;
}

void MoxSampledSurface::Sample(int iCount, uint64_t iSeed, std::vector<double>& oPoints,
                               size_t& oNbAreaSamples) const {
  oPoints.clear();
  oNbAreaSamples = 0;
  const int nbTriangles = GetNbTriangles();
  double total = 0.0;
  for (int t = 0; t < nbTriangles; ++t) total += TriangleArea(&_corners[9 * t]);
  std::mt19937_64 random(iSeed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  oPoints.reserve(3 * static_cast<size_t>(iCount) + _vertices.size());
  if (total > 0.0 && iCount > 0) {
    // Samples sit at equal steps along the running sum of areas, all shifted by one random offset.
    // With areas 1 and 3 and 4 samples the step is 1; an offset of 0.3 gives 0.3, 1.3, 2.3 and
    // 3.3, so one sample falls in the first triangle and three in the second.
    const double step = total / iCount;
    const double offset = unit(random) * step;
    double start = 0.0;
    int made = 0;
    for (int t = 0; t < nbTriangles && made < iCount; ++t) {
      const double* c = &_corners[9 * t];
      const double end = start + TriangleArea(c);
      // The last triangles take what rounding left over.
      while (made < iCount && (offset + made * step < end || t == nbTriangles - 1)) {
        // The square root makes the density uniform; a plain random s would crowd points near the
        // first corner. The weights sum to 1: s = 0.5 and r = 0.5 give 0.5, 0.25 and 0.25.
        const double s = std::sqrt(unit(random)), r = unit(random);
        const double wa = 1.0 - s, wb = s * (1.0 - r), wc = s * r;
        for (int k = 0; k < 3; ++k) oPoints.push_back(wa * c[k] + wb * c[3 + k] + wc * c[6 + k]);
        ++made;
      }
      start = end;
    }
    // Area samples come first in oPoints, and MeasureDirected relies on this count to tell them
    // from the vertices.
    oNbAreaSamples = made;
  }
  // Appended even when no area samples are made, so that corners, where extremes often lie, are
  // measured too.
  oPoints.insert(oPoints.end(), _vertices.begin(), _vertices.end());
}

namespace {

// Both values are built from squared distances.
struct Directed {
  double maximum = 0.0;
  double sumOfSquares = 0.0;
};

// Fixed blocks combined in their order, so that the sums do not depend on
// the number of threads.
Directed MeasureDirected(const std::vector<double>& iSamples, size_t iNbArea, const MoxSampledSurface& iTarget,
                         int iNbThreads) {
  const size_t nbSamples = iSamples.size() / 3;
  const size_t blockSize = 4096;
  // Rounds up so that a partial last block is included: 5000 samples make 2 blocks.
  const size_t nbBlocks = (nbSamples + blockSize - 1) / blockSize;
  std::vector<Directed> blocks(nbBlocks);
  std::atomic<size_t> next(0);
  auto work = [&]() {
    // The atomic increment hands each block to one thread, which alone writes that block's slot,
    // so no lock is needed.
    for (size_t b = next++; b < nbBlocks; b = next++) {
      // Starts afresh in each block, so a block's result does not depend on which thread ran which
      // block before.
      int hint = -1;
      Directed r;
      for (size_t i = b * blockSize; i < std::min(nbSamples, (b + 1) * blockSize); ++i) {
        const double d2 = iTarget.SquaredDistance(&iSamples[3 * i], hint);
        r.maximum = std::max(r.maximum, d2);
        // Vertices count for the maximum only; they are not spread by area and would bias the
        // mean.
        if (i < iNbArea) r.sumOfSquares += d2;
      }
      blocks[b] = r;
    }
  };
  std::vector<std::thread> threads;
  // Starts at 1 because the calling thread works as well; a count of 1 or less creates no thread.
  for (int t = 1; t < iNbThreads; ++t) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  Directed all;
  for (const Directed& r : blocks) {
    all.maximum = std::max(all.maximum, r.maximum);
    all.sumOfSquares += r.sumOfSquares;
  }
  return all;
}

}  // namespace

MoxSurfaceDistances MoxMeasureSurfaceDistances(const MoxSampledSurface& iA, const std::vector<double>& iSamplesA,
                                               size_t iNbAreaSamplesA, const MoxSampledSurface& iB,
                                               const std::vector<double>& iSamplesB, size_t iNbAreaSamplesB,
                                               int iNbThreads) {
  const Directed ab = MeasureDirected(iSamplesA, iNbAreaSamplesA, iB, iNbThreads);
  const Directed ba = MeasureDirected(iSamplesB, iNbAreaSamplesB, iA, iNbThreads);
  MoxSurfaceDistances d;
  // The larger direction is needed because a small patch can lie close to a large surface whose
  // far parts are distant from the patch.
  d.hausdorff = std::sqrt(std::max(ab.maximum, ba.maximum));
  const size_t n = iNbAreaSamplesA + iNbAreaSamplesB;
  d.rms = n > 0 ? std::sqrt((ab.sumOfSquares + ba.sumOfSquares) / n) : 0.0;
  return d;
}

MoxSurfaceDistances MoxMeasureSurfaceDistances(const MoxMeshArrays& iA, const MoxMeshArrays& iB, int iNbSamples) {
  const MoxSampledSurface a(iA), b(iB);
  std::vector<double> samplesA, samplesB;
  size_t nbAreaA = 0, nbAreaB = 0;
  // The two surfaces use different seeds, so their samples do not come from the same random
  // sequence.
  a.Sample(iNbSamples, 1, samplesA, nbAreaA);
  b.Sample(iNbSamples, 2, samplesB, nbAreaB);
  return MoxMeasureSurfaceDistances(a, samplesA, nbAreaA, b, samplesB, nbAreaB, 1);
}
