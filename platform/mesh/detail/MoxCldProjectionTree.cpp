#include "MoxCldProjectionTree.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "MoxCldClosestPoint.h"

namespace {
const int kLeafSize = 4;

float RoundDown(double iValue) {
  float f = static_cast<float>(iValue);
  if (static_cast<double>(f) > iValue) f = std::nextafter(f, -FLT_MAX);
  return f;
}
float RoundUp(double iValue) {
  float f = static_cast<float>(iValue);
  if (static_cast<double>(f) < iValue) f = std::nextafter(f, FLT_MAX);
  return f;
}

// Tests triangle t and keeps it when nearer, or as near and lower-numbered.
inline void Consider(const double* iXyz, const int* iCorners, int t, const double* p,
                     MoxCldProjectionTree::Hit& ioHit) {
  const int* c = iCorners + 3 * t;
  double q[3];
  const int region = MoxCldClosestOnTriangle(iXyz + 3 * c[0], iXyz + 3 * c[1], iXyz + 3 * c[2], p, q);
  const double d2 = (q[0] - p[0]) * (q[0] - p[0]) + (q[1] - p[1]) * (q[1] - p[1]) + (q[2] - p[2]) * (q[2] - p[2]);
  if (ioHit.triangle == 0 || d2 < ioHit.distance2 || (d2 == ioHit.distance2 && t < ioHit.triangle)) {
    ioHit.triangle = t;
    ioHit.region = region;
    ioHit.distance2 = d2;
    ioHit.point[0] = q[0];
    ioHit.point[1] = q[1];
    ioHit.point[2] = q[2];
  }
}
}  // namespace

MoxCldProjectionTree::MoxCldProjectionTree(const double* iXyz, const int* iCorners, int iNbTriangles) {
  for (int t = 1; t <= iNbTriangles; ++t)
    if (iCorners[3 * t]) _triangles.push_back(t);
  const int n = static_cast<int>(_triangles.size());
  if (n == 0) return;

  // Centroids, indexed by position in _triangles' initial order, travel
  // with the triangles through the partitioning.
  struct Item {
    float centroid[3];
    int triangle;
  };
  std::vector<Item> items(n);
  for (int i = 0; i < n; ++i) {
    const int* c = iCorners + 3 * _triangles[i];
    for (int k = 0; k < 3; ++k)
      items[i].centroid[k] =
          static_cast<float>((iXyz[3 * c[0] + k] + iXyz[3 * c[1] + k] + iXyz[3 * c[2] + k]) / 3.0);
    items[i].triangle = _triangles[i];
  }

  _nodes.reserve(2 * static_cast<size_t>(n / kLeafSize + 1));
  _nodes.push_back(Node{});
  struct Range {
    int node, begin, end;
  };
  std::vector<Range> stack;
  stack.push_back({0, 0, n});
  while (!stack.empty()) {
    const Range r = stack.back();
    stack.pop_back();
    if (r.end - r.begin <= kLeafSize) {
      _nodes[r.node].first = r.begin;
      _nodes[r.node].count = r.end - r.begin;
      continue;
    }
    float lo[3] = {FLT_MAX, FLT_MAX, FLT_MAX}, hi[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (int i = r.begin; i < r.end; ++i)
      for (int k = 0; k < 3; ++k) {
        lo[k] = std::min(lo[k], items[i].centroid[k]);
        hi[k] = std::max(hi[k], items[i].centroid[k]);
      }
    int axis = 0;
    for (int k = 1; k < 3; ++k)
      if (hi[k] - lo[k] > hi[axis] - lo[axis]) axis = k;
    const int middle = r.begin + (r.end - r.begin) / 2;
    std::nth_element(items.begin() + r.begin, items.begin() + middle, items.begin() + r.end,
                     [axis](const Item& x, const Item& y) { return x.centroid[axis] < y.centroid[axis]; });
    const int left = static_cast<int>(_nodes.size());
    _nodes.push_back(Node{});
    _nodes.push_back(Node{});
    _nodes[r.node].first = left;
    _nodes[r.node].count = 0;
    stack.push_back({left + 1, middle, r.end});
    stack.push_back({left, r.begin, middle});
  }
  for (int i = 0; i < n; ++i) _triangles[i] = items[i].triangle;

  // Boxes bottom-up: children always come after their parent.
  for (int i = static_cast<int>(_nodes.size()) - 1; i >= 0; --i) {
    Node& node = _nodes[i];
    if (node.count > 0) {
      double lo[3] = {DBL_MAX, DBL_MAX, DBL_MAX}, hi[3] = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
      for (int j = node.first; j < node.first + node.count; ++j) {
        const int* c = iCorners + 3 * _triangles[j];
        for (int m = 0; m < 3; ++m)
          for (int k = 0; k < 3; ++k) {
            const double x = iXyz[3 * c[m] + k];
            lo[k] = std::min(lo[k], x);
            hi[k] = std::max(hi[k], x);
          }
      }
      for (int k = 0; k < 3; ++k) {
        node.lo[k] = RoundDown(lo[k]);
        node.hi[k] = RoundUp(hi[k]);
      }
    } else {
      const Node& a = _nodes[node.first];
      const Node& b = _nodes[node.first + 1];
      for (int k = 0; k < 3; ++k) {
        node.lo[k] = std::min(a.lo[k], b.lo[k]);
        node.hi[k] = std::max(a.hi[k], b.hi[k]);
      }
    }
  }
}

bool MoxCldProjectionTree::Nearest(const double* iXyz, const int* iCorners, const double iPoint[3],
                                   Hit& oHit) const {
  oHit = Hit();
  if (_nodes.empty() || _triangles.empty()) return false;
  auto boxDistance2 = [iPoint](const Node& node) {
    double d2 = 0.0;
    for (int k = 0; k < 3; ++k) {
      const double lo = node.lo[k], hi = node.hi[k], x = iPoint[k];
      const double d = x < lo ? lo - x : (x > hi ? x - hi : 0.0);
      d2 += d * d;
    }
    return d2;
  };
  // A box exactly as far as the best triangle may still hold a lower-numbered
  // tie; the slack absorbs rounding between the two distance computations.
  auto beyond = [&oHit](double d2) {
    return oHit.triangle != 0 && d2 > oHit.distance2 * (1.0 + 1e-12);
  };

  struct Pending {
    int node;
    double distance2;
  };
  Pending stack[128];
  int top = 0;
  stack[top++] = {0, boxDistance2(_nodes[0])};
  while (top > 0) {
    const Pending p = stack[--top];
    if (beyond(p.distance2)) continue;
    const Node& node = _nodes[p.node];
    if (node.count > 0) {
      for (int j = node.first; j < node.first + node.count; ++j) Consider(iXyz, iCorners, _triangles[j], iPoint, oHit);
      continue;
    }
    const int a = node.first, b = node.first + 1;
    const double da = boxDistance2(_nodes[a]), db = boxDistance2(_nodes[b]);
    // Nearer child on top of the stack, visited first.
    if (da <= db) {
      if (!beyond(db)) stack[top++] = {b, db};
      stack[top++] = {a, da};
    } else {
      if (!beyond(da)) stack[top++] = {a, da};
      stack[top++] = {b, db};
    }
  }
  return oHit.triangle != 0;
}

bool MoxCldProjectionTree::NearestBruteForce(const double* iXyz, const int* iCorners, int iNbTriangles,
                                             const double iPoint[3], Hit& oHit) {
  oHit = Hit();
  for (int t = 1; t <= iNbTriangles; ++t)
    if (iCorners[3 * t]) Consider(iXyz, iCorners, t, iPoint, oHit);
  return oHit.triangle != 0;
}
