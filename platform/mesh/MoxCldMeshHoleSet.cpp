#include "MoxCldMeshHoleSet.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "MoxCldPolygon.h"
#include "MoxFatalError.h"
#include "MoxRawCollint.h"

namespace {
struct HalfEdge {
  int from, to, triangle;
};

std::uint64_t Mix(std::uint64_t iValue) {
  iValue += 0x9e3779b97f4a7c15ull;
  iValue = (iValue ^ (iValue >> 30)) * 0xbf58476d1ce4e5b9ull;
  iValue = (iValue ^ (iValue >> 27)) * 0x94d049bb133111ebull;
  return iValue ^ (iValue >> 31);
}

// Vertices that may end a free edge. Around a vertex whose edges all have
// two (or an even number of) triangles, the ends of its outgoing edges and
// of its incoming edges are the same multiset; a free edge leaves one end
// unmatched. The multisets are compared through two sums of hashed vertex
// numbers, and the corners of degenerate triangles (which hold both
// directions of an edge at once) are always kept. One pass over the
// triangles, no sorting: most of a scan is skipped here.
std::vector<int> FreeEdgeCandidates(const MoxCldPolygon& iMesh) {
  const int nbPoints = iMesh.GetNbPoints(TRUE);
  std::vector<std::uint64_t> balance(2 * (static_cast<size_t>(nbPoints) + 1), 0);
  std::vector<char> degenerate(static_cast<size_t>(nbPoints) + 1, 0);
  int c[3];
  const int nbTriangles = iMesh.GetNbTriangles(TRUE);
  for (int t = 1; t <= nbTriangles; ++t) {
    if (!iMesh.GetTriangle(t, c)) continue;
    if (c[0] == c[1] || c[1] == c[2] || c[2] == c[0]) {
      degenerate[c[0]] = degenerate[c[1]] = degenerate[c[2]] = 1;
      continue;
    }
    std::uint64_t h[3], g[3];
    for (int k = 0; k < 3; ++k) {
      h[k] = Mix(static_cast<std::uint64_t>(c[k]));
      g[k] = Mix(static_cast<std::uint64_t>(c[k]) ^ 0x5bd1e995u);
    }
    // Edge k runs c[k] -> c[k + 1].
    for (int k = 0; k < 3; ++k) {
      const int next = (k + 1) % 3;
      balance[2 * c[k]] += h[next];
      balance[2 * c[k] + 1] += g[next];
      balance[2 * c[next]] -= h[k];
      balance[2 * c[next] + 1] -= g[k];
    }
  }
  std::vector<int> candidates;
  for (int v = 1; v <= nbPoints; ++v)
    if (balance[2 * v] || balance[2 * v + 1] || degenerate[v]) candidates.push_back(v);
  return candidates;
}

// The free edges found from their lower end: an edge with exactly one
// triangle, in the direction it has in that triangle.
void FreeEdgesFrom(const MoxCldPolygon& iMesh, int iA, MoxRawCollint& ioTriangles, std::vector<HalfEdge>& ioEdges) {
  iMesh.GetVertexTriangles(iA, ioTriangles);
  struct Use {
    int other, triangle;
    bool forward;
  };
  std::vector<Use> uses;
  int c[3];
  for (int t : ioTriangles) {
    iMesh.GetTriangle(t, c);
    const size_t first = uses.size();
    for (int k = 0; k < 3; ++k) {
      if (c[k] != iA) continue;
      for (int other : {c[(k + 1) % 3], c[(k + 2) % 3]}) {
        if (other <= iA) continue;
        bool listed = false;  // a triangle counts once per edge
        for (size_t u = first; u < uses.size() && !listed; ++u) listed = uses[u].other == other;
        if (!listed) uses.push_back({other, t, other == c[(k + 1) % 3]});
      }
    }
  }
  for (size_t u = 0; u < uses.size(); ++u) {
    int count = 0;
    for (const Use& w : uses) count += w.other == uses[u].other;
    if (count != 1) continue;
    // Direction as the triangle runs it: a -> b when b follows a somewhere.
    iMesh.GetTriangle(uses[u].triangle, c);
    bool forward = false;
    for (int k = 0; k < 3; ++k) forward = forward || (c[k] == iA && c[(k + 1) % 3] == uses[u].other);
    if (forward)
      ioEdges.push_back({iA, uses[u].other, uses[u].triangle});
    else
      ioEdges.push_back({uses[u].other, iA, uses[u].triangle});
  }
}

// Closed loops through the free edges: each starts at the edge of the lowest
// triangle not yet walked and, at a vertex with several free edges leaving
// it, goes on along the one of the lowest triangle. A walk that does not come
// back to its start is no hole.
std::vector<std::vector<int>> WalkLoops(std::vector<HalfEdge> iEdges) {
  std::sort(iEdges.begin(), iEdges.end(), [](const HalfEdge& e, const HalfEdge& f) {
    return e.from != f.from ? e.from < f.from : e.triangle < f.triangle;
  });
  std::vector<int> byTriangle(iEdges.size());
  for (size_t i = 0; i < byTriangle.size(); ++i) byTriangle[i] = static_cast<int>(i);
  std::stable_sort(byTriangle.begin(), byTriangle.end(),
                   [&](int i, int j) { return iEdges[i].triangle < iEdges[j].triangle; });
  std::vector<char> walked(iEdges.size(), 0);
  auto leaving = [&](int iVertex) {
    auto it = std::lower_bound(iEdges.begin(), iEdges.end(), iVertex,
                               [](const HalfEdge& e, int v) { return e.from < v; });
    for (; it != iEdges.end() && it->from == iVertex; ++it)
      if (!walked[it - iEdges.begin()]) return static_cast<int>(it - iEdges.begin());
    return -1;
  };
  std::vector<std::vector<int>> loops;
  for (int start : byTriangle) {
    if (walked[start]) continue;
    std::vector<int> loop;
    bool closed = false;
    for (int h = start; h >= 0 && !closed; h = closed ? -1 : leaving(iEdges[h].to)) {
      walked[h] = 1;
      loop.push_back(iEdges[h].from);
      closed = iEdges[h].to == iEdges[start].from;
    }
    if (!closed) continue;
    loop.push_back(loop.front());
    loops.push_back(std::move(loop));
  }
  return loops;
}

MoxCldMeshHole HoleOfLoop(const MoxCldPolygon& iMesh, std::vector<int> iVertices) {
  std::vector<MoxMathPoint> points(iVertices.size());
  bool valid = iVertices.size() >= 2;
  for (size_t i = 0; i < iVertices.size(); ++i) {
    if (iMesh.IsAVertex(iVertices[i]))
      iMesh.GetPoint(iVertices[i], points[i]);
    else
      valid = false;
  }
  return MoxCldMeshHole(std::move(iVertices), std::move(points), valid);
}
}  // namespace

MoxCldMeshHoleSet::MoxCldMeshHoleSet(const MoxCldPolygon& iMesh) {
  std::vector<HalfEdge> edges;
  MoxRawCollint triangles;
  for (int a : FreeEdgeCandidates(iMesh)) FreeEdgesFrom(iMesh, a, triangles, edges);
  for (std::vector<int>& loop : WalkLoops(std::move(edges))) _holes.push_back(HoleOfLoop(iMesh, std::move(loop)));
}

const MoxCldMeshHole& MoxCldMeshHoleSet::GetHole(int k) const {
  MOX_ASSERT(k >= 1 && k <= GetNbHoles());
  return _holes[k - 1];
}
