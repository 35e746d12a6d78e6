#include "MoxCldProjectionTree.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "MoxCldClosestPoint.h"

// Node of the binary tree the four-way tree is collapsed from.
struct MoxCldProjectionTree::BinaryNode {
  float lo[3], hi[3];
  int first;  // leaf: first position; inner: left child (right = first + 1)
  int count;  // leaf: number of triangles; inner: 0
};

namespace {
const int kLeafSize = 4;
using BinaryNode = MoxCldProjectionTree::BinaryNode;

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

double Area(const BinaryNode& iNode) {
  const double x = iNode.hi[0] - iNode.lo[0], y = iNode.hi[1] - iNode.lo[1], z = iNode.hi[2] - iNode.lo[2];
  return x * y + y * z + z * x;
}

// Keeps triangle t, with corners a, b, c, when it is nearer to p than the
// hit, or as near and lower-numbered.
inline void Consider(const double* a, const double* b, const double* c, int t, const double* p,
                     MoxCldProjectionTree::Hit& ioHit) {
  double q[3];
  const int region = MoxCldClosestOnTriangle(a, b, c, p, q);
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

inline void Consider(const double* iXyz, const int* iCorners, int t, const double* p,
                     MoxCldProjectionTree::Hit& ioHit) {
  const int* c = iCorners + 3 * t;
  Consider(iXyz + 3 * c[0], iXyz + 3 * c[1], iXyz + 3 * c[2], t, p, ioHit);
}
}  // namespace

MoxCldProjectionTree::MoxCldProjectionTree(const double* iXyz, const int* iCorners, int iNbTriangles) {
  CollectLiveTriangles(iCorners, iNbTriangles);
  if (_triangles.empty()) return;
  std::vector<BinaryNode> binary = BuildBinaryTree(iXyz, iCorners);
  CopyCorners(iXyz, iCorners);
  ComputeBoxes(iXyz, iCorners, binary);
  if (binary[0].count > 0) {
    _rootLeafCount = binary[0].count;
    return;
  }
  CollapseToFourWay(binary);
}

void MoxCldProjectionTree::CollectLiveTriangles(const int* iCorners, int iNbTriangles) {
  int live = 0;
  for (int t = 1; t <= iNbTriangles; ++t)
    if (iCorners[3 * t]) ++live;
  _triangles.reserve(static_cast<size_t>(live));
  for (int t = 1; t <= iNbTriangles; ++t)
    if (iCorners[3 * t]) _triangles.push_back(t);
}

// Median split of the centroids along the longest axis; the triangles travel
// with their centroid, so _triangles ends in leaf order.
std::vector<MoxCldProjectionTree::BinaryNode> MoxCldProjectionTree::BuildBinaryTree(const double* iXyz,
                                                                                    const int* iCorners) {
  const int n = static_cast<int>(_triangles.size());
  struct Item {
    float centroid[3];
    int triangle;
  };
  std::vector<Item> items(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const int* c = iCorners + 3 * _triangles[i];
    for (int k = 0; k < 3; ++k)
      items[i].centroid[k] = static_cast<float>((iXyz[3 * c[0] + k] + iXyz[3 * c[1] + k] + iXyz[3 * c[2] + k]) / 3.0);
    items[i].triangle = _triangles[i];
  }
  std::vector<BinaryNode> binary;
  binary.reserve(2 * static_cast<size_t>(n / kLeafSize + 1));
  binary.push_back(BinaryNode{});
  struct Range {
    int node, begin, end;
  };
  std::vector<Range> ranges = {{0, 0, n}};
  while (!ranges.empty()) {
    const Range r = ranges.back();
    ranges.pop_back();
    if (r.end - r.begin <= kLeafSize) {
      binary[r.node].first = r.begin;
      binary[r.node].count = r.end - r.begin;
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
    const int left = static_cast<int>(binary.size());
    binary.push_back(BinaryNode{});
    binary.push_back(BinaryNode{});
    binary[r.node].first = left;
    binary[r.node].count = 0;
    ranges.push_back({left + 1, middle, r.end});
    ranges.push_back({left, r.begin, middle});
  }
  for (int i = 0; i < n; ++i) _triangles[i] = items[i].triangle;
  return binary;
}

// The float copy of the corners in leaf order, and the bound on its error.
void MoxCldProjectionTree::CopyCorners(const double* iXyz, const int* iCorners) {
  const size_t n = _triangles.size();
  _corners.resize(9 * n);
  double rounding = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const int* c = iCorners + 3 * _triangles[i];
    for (int m = 0; m < 3; ++m)
      for (int k = 0; k < 3; ++k) {
        const double x = iXyz[3 * c[m] + k];
        const float f = static_cast<float>(x);
        _corners[9 * i + 3 * static_cast<size_t>(m) + static_cast<size_t>(k)] = f;
        rounding = std::max(rounding, std::fabs(x - static_cast<double>(f)));
        _magnitude = std::max(_magnitude, std::fabs(x));
      }
  }
  // A corner moves by at most sqrt(3) rounding, and so does every point of
  // its triangle and the distance to it.
  _rounding = 1.7320508075688772 * rounding * (1.0 + 1e-6);
}

// Boxes bottom-up (children always come after their parent), leaves from the
// mesh's doubles rounded outwards.
void MoxCldProjectionTree::ComputeBoxes(const double* iXyz, const int* iCorners,
                                        std::vector<BinaryNode>& ioBinary) const {
  for (int i = static_cast<int>(ioBinary.size()) - 1; i >= 0; --i) {
    BinaryNode& node = ioBinary[i];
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
      const BinaryNode& a = ioBinary[node.first];
      const BinaryNode& b = ioBinary[node.first + 1];
      for (int k = 0; k < 3; ++k) {
        node.lo[k] = std::min(a.lo[k], b.lo[k]);
        node.hi[k] = std::max(a.hi[k], b.hi[k]);
      }
    }
  }
}

// Four-way nodes: each takes the children of a binary node and opens the
// largest inner ones among them until it has four.
void MoxCldProjectionTree::CollapseToFourWay(const std::vector<BinaryNode>& iBinary) {
  _nodes.reserve(iBinary.size() / 3 + 1);
  struct Pending {
    int binaryNode, node;
  };
  std::vector<Pending> pending = {{0, 0}};
  _nodes.push_back(Node{});
  while (!pending.empty()) {
    const Pending p = pending.back();
    pending.pop_back();
    int slots[4] = {iBinary[p.binaryNode].first, iBinary[p.binaryNode].first + 1, -1, -1};
    int used = 2;
    while (used < 4) {
      int open = -1;
      for (int s = 0; s < used; ++s)
        if (iBinary[slots[s]].count == 0 && (open < 0 || Area(iBinary[slots[s]]) > Area(iBinary[slots[open]])))
          open = s;
      if (open < 0) break;
      const int children = iBinary[slots[open]].first;
      slots[open] = children;
      slots[used++] = children + 1;
    }
    for (int s = 0; s < 4; ++s) {
      if (s >= used) {
        Node& node = _nodes[p.node];
        for (int k = 0; k < 3; ++k) {
          node.lo[k][s] = FLT_MAX;
          node.hi[k][s] = -FLT_MAX;
        }
        node.child[s] = 0;
        node.count[s] = -1;
        continue;
      }
      const BinaryNode& b = iBinary[slots[s]];
      int child = b.first, count = b.count;
      if (b.count == 0) {
        child = static_cast<int>(_nodes.size());
        _nodes.push_back(Node{});  // may move the array: no reference is held across it
        pending.push_back({slots[s], child});
      }
      Node& node = _nodes[p.node];
      for (int k = 0; k < 3; ++k) {
        node.lo[k][s] = b.lo[k];
        node.hi[k][s] = b.hi[k];
      }
      node.child[s] = child;
      node.count[s] = count;
    }
  }
  _nodes.shrink_to_fit();
}

bool MoxCldProjectionTree::Nearest(const double* iXyz, const int* iCorners, const double iPoint[3], Hit& oHit) const {
  oHit = Hit();
  if (_triangles.empty()) return false;
  // Screening error: the float copy plus generous room for the arithmetic
  // (slivers make the closest-point computation less accurate).
  const double pointMagnitude = std::max(std::fabs(iPoint[0]), std::max(std::fabs(iPoint[1]), std::fabs(iPoint[2])));
  const double margin = _rounding + 1e-9 * (_magnitude + pointMagnitude);
  double screenedBest = HUGE_VAL;  // least screened distance so far
  double exactBest = HUGE_VAL;     // distance of oHit
  // No triangle farther than this can be the answer or tie with it.
  auto bound = [&]() { return std::min(exactBest, screenedBest + margin); };
  // A box exactly at the bound may still hold a lower-numbered tie; the slack
  // absorbs rounding between box and triangle distances.
  auto beyond = [&](double d2) {
    const double b = bound();
    return b != HUGE_VAL && d2 > b * b * (1.0 + 1e-12);
  };

  struct Pending {
    int index;  // leaf: first position; else node index
    int count;  // leaf: triangles; node: 0
    double distance2;
  };
  Pending stack[256];
  int top = 0;
  if (_nodes.empty())
    stack[top++] = {0, _rootLeafCount, 0.0};
  else
    stack[top++] = {0, 0, 0.0};
  while (top > 0) {
    const Pending p = stack[--top];
    if (beyond(p.distance2)) continue;
    if (p.count > 0) {
      if (_rounding == 0.0) {
        // The float copy is the mesh's own coordinates: no screening needed.
        for (int j = p.index; j < p.index + p.count; ++j) {
          const float* f = &_corners[9 * static_cast<size_t>(j)];
          const double a[3] = {f[0], f[1], f[2]}, b[3] = {f[3], f[4], f[5]}, c[3] = {f[6], f[7], f[8]};
          Consider(a, b, c, _triangles[j], iPoint, oHit);
        }
        exactBest = std::sqrt(oHit.distance2);
        continue;
      }
      // Screen the whole leaf, then measure exactly from the nearest up.
      double screened[kLeafSize];
      int order[kLeafSize];
      for (int i = 0; i < p.count; ++i) {
        const float* f = &_corners[9 * static_cast<size_t>(p.index + i)];
        const double a[3] = {f[0], f[1], f[2]}, b[3] = {f[3], f[4], f[5]}, c[3] = {f[6], f[7], f[8]};
        double q[3];
        MoxCldClosestOnTriangle(a, b, c, iPoint, q);
        const double d = std::sqrt((q[0] - iPoint[0]) * (q[0] - iPoint[0]) + (q[1] - iPoint[1]) * (q[1] - iPoint[1]) +
                                   (q[2] - iPoint[2]) * (q[2] - iPoint[2]));
        screenedBest = std::min(screenedBest, d);
        int k = i;
        while (k > 0 && screened[k - 1] > d) {
          screened[k] = screened[k - 1];
          order[k] = order[k - 1];
          --k;
        }
        screened[k] = d;
        order[k] = i;
      }
      for (int i = 0; i < p.count && screened[i] - margin <= bound(); ++i) {
        Consider(iXyz, iCorners, _triangles[p.index + order[i]], iPoint, oHit);
        exactBest = std::sqrt(oHit.distance2);
      }
      continue;
    }
    const Node& node = _nodes[p.index];
    double d2[4];
    int order[4], used = 0;
    for (int s = 0; s < 4; ++s) {
      if (node.count[s] < 0) continue;
      double sum = 0.0;
      for (int k = 0; k < 3; ++k) {
        const double lo = node.lo[k][s], hi = node.hi[k][s], x = iPoint[k];
        const double d = x < lo ? lo - x : (x > hi ? x - hi : 0.0);
        sum += d * d;
      }
      if (beyond(sum)) continue;
      d2[s] = sum;
      // Insertion by decreasing distance: the nearest is pushed last.
      int i = used++;
      while (i > 0 && d2[order[i - 1]] < sum) {
        order[i] = order[i - 1];
        --i;
      }
      order[i] = s;
    }
    for (int i = 0; i < used; ++i) {
      const int s = order[i];
      stack[top++] = {node.child[s], node.count[s], d2[s]};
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
