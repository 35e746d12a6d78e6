// Sweeps over every edge: manifold test, free and non-manifold edges, scans.
//
// An edge is a pair of distinct vertices joined in some valid triangle; it is
// visited once, from its lower end, by grouping the corners seen around that
// vertex. Self-edges of degenerate triangles (a, a) are not edges here.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "MoxCldPolygonQal.h"
#include "MoxCldScan.h"

namespace {
struct EdgeUse {
  int other;
  int triangle;
  bool operator<(const EdgeUse& e) const { return other != e.other ? other < e.other : triangle < e.triangle; }
};

// Direction of edge {a, b} in triangle c: true when it runs a -> b.
bool RunsFrom(const int* c, int a, int b) {
  for (int k = 0; k < 3; ++k)
    if (c[k] == a && c[(k + 1) % 3] == b) return true;
  return false;
}

int* MallocCopy(const std::vector<int>& iValues) {
  if (iValues.empty()) return nullptr;
  int* out = static_cast<int*>(std::malloc(sizeof(int) * iValues.size()));
  std::copy(iValues.begin(), iValues.end(), out);
  return out;
}
}  // namespace

template <class Visit>
void MoxCldPolygonQal::ForEachEdge(Visit iVisit) const {
  const int* corners = _corners.data();
  const int* next = _next.data();
  std::vector<EdgeUse> uses;
  for (int a = 1; a <= _nbPoints; ++a) {
    uses.clear();
    for (int slot = _links[a].head; slot; slot = next[slot]) {
      const int base = slot - slot % 3, k = slot - base, t = base / 3;
      const int after = corners[base + (k + 1) % 3], before = corners[base + (k + 2) % 3];
      if (after > a) uses.push_back({after, t});
      if (before > a && before != after) uses.push_back({before, t});
    }
    if (uses.size() > 1) std::sort(uses.begin(), uses.end());
    for (size_t i = 0; i < uses.size();) {
      const int b = uses[i].other, first = uses[i].triangle;
      int count = 0, last = 0;
      for (; i < uses.size() && uses[i].other == b; ++i)
        if (uses[i].triangle != last) {
          last = uses[i].triangle;
          ++count;
        }
      if (!iVisit(a, b, count, first)) return;
    }
  }
}

MoxBoolean MoxCldPolygonQal::IsManifold() const {
  if (_manifold < 0) {
    bool manifold = true;
    ForEachEdge([&](int, int, int count, int) { return (manifold = count <= 2); });
    _manifold = manifold ? 1 : 0;
  }
  return _manifold ? TRUE : FALSE;
}

MoxBoolean MoxCldPolygonQal::GetFreeEdges(int*& oPairs, int& oNbEdges, MoxBoolean) const {
  std::vector<int> pairs;
  ForEachEdge([&](int a, int b, int count, int t) {
    if (count == 1) {
      const bool forward = RunsFrom(&_corners[3 * t], a, b);
      pairs.push_back(forward ? a : b);
      pairs.push_back(forward ? b : a);
    }
    return true;
  });
  oNbEdges = static_cast<int>(pairs.size() / 2);
  oPairs = MallocCopy(pairs);
  return oNbEdges > 0 ? TRUE : FALSE;
}

MoxBoolean MoxCldPolygonQal::GetNonManifoldEdges(int& oNbEdges, int*& oPairs, MoxBoolean) const {
  std::vector<int> pairs;
  ForEachEdge([&](int a, int b, int count, int) {
    if (count > 2) {
      pairs.push_back(a);
      pairs.push_back(b);
    }
    return true;
  });
  oNbEdges = static_cast<int>(pairs.size() / 2);
  oPairs = MallocCopy(pairs);
  return oNbEdges > 0 ? TRUE : FALSE;
}

// ---- Scans ----

void MoxCldPolygonQal::DropScans() const {
  for (int i = 1; i <= _scans.Size(); ++i) delete static_cast<MoxCldScan*>(_scans[i]);
  _scans.RemoveAll();
  _scansValid = false;
}

const MoxRawCollPV& MoxCldPolygonQal::GetScans() const {
  if (!_scansValid) BuildScans();
  return _scans;
}

void MoxCldPolygonQal::BuildScans() const {
  DropScans();
  // Free edges in the direction they have in their triangle.
  struct HalfEdge {
    int from, to, triangle;
  };
  std::vector<HalfEdge> edges;
  ForEachEdge([&](int a, int b, int count, int t) {
    if (count == 1) {
      if (RunsFrom(&_corners[3 * t], a, b))
        edges.push_back({a, b, t});
      else
        edges.push_back({b, a, t});
    }
    return true;
  });

  // Outgoing edges grouped by start vertex, lowest triangle first.
  std::sort(edges.begin(), edges.end(), [](const HalfEdge& e, const HalfEdge& f) {
    return e.from != f.from ? e.from < f.from : e.triangle < f.triangle;
  });
  // Loops start from the lowest triangle not yet walked.
  std::vector<int> order(edges.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::sort(order.begin(), order.end(), [&](int i, int j) {
    return edges[i].triangle != edges[j].triangle ? edges[i].triangle < edges[j].triangle : i < j;
  });
  std::vector<char> used(edges.size(), 0);
  auto nextFrom = [&](int v) -> int {
    auto it = std::lower_bound(edges.begin(), edges.end(), v,
                               [](const HalfEdge& e, int value) { return e.from < value; });
    for (; it != edges.end() && it->from == v; ++it)
      if (!used[it - edges.begin()]) return static_cast<int>(it - edges.begin());
    return -1;
  };

  std::vector<int> loop;
  for (int start : order) {
    if (used[start]) continue;
    loop.clear();
    int h = start;
    bool closed = false;
    while (h >= 0) {
      used[h] = 1;
      loop.push_back(edges[h].from);
      if (edges[h].to == edges[start].from) {
        closed = true;
        break;
      }
      h = nextFrom(edges[h].to);
    }
    if (!closed) continue;
    // The scan runs against the triangles' direction, from the same point.
    std::vector<int> points;
    points.reserve(loop.size() + 1);
    points.push_back(loop[0]);
    for (size_t i = loop.size() - 1; i >= 1; --i) points.push_back(loop[i]);
    points.push_back(loop[0]);
    _scans.Append(new MoxCldScan(points, true));
  }
  _scansValid = true;
}
