/*
 * Measures the seams of a joined mesh from its triangles' corners. The census counts how many
 * triangles use each edge, once with direction and once without. The T-junction count collects the
 * edges near the seam, sorts them by x and tests each vertex only against the edges that can reach
 * it.
 */
#include "MoxSeamChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "MoxCldPolygon.h"

bool operator==(const MoxSeamCensus& iA, const MoxSeamCensus& iB) {
  return iA.liveVertices == iB.liveVertices && iA.liveTriangles == iB.liveTriangles &&
         iA.freeEdges == iB.freeEdges && iA.nonManifoldEdges == iB.nonManifoldEdges &&
         iA.repeatedHalfEdges == iB.repeatedHalfEdges;
}

void PrintTo(const MoxSeamCensus& iCensus, std::ostream* oStream) {
  *oStream << "{vertices " << iCensus.liveVertices << ", triangles " << iCensus.liveTriangles << ", free edges "
           << iCensus.freeEdges << ", non-manifold " << iCensus.nonManifoldEdges << ", repeated half-edges "
           << iCensus.repeatedHalfEdges << "}";
}

MoxSeamCensus MoxTakeSeamCensus(const MoxCldPolygon& iMesh) {
  MoxSeamCensus census;
  census.liveVertices = iMesh.GetNbVertices();
  census.liveTriangles = iMesh.GetNbTriangles(FALSE);
  std::unordered_map<std::uint64_t, int> halfEdges, edges;
  // The cast of b to 32 unsigned bits keeps its sign from spreading into the half that holds a.
  auto key = [](int a, int b) { return (static_cast<std::uint64_t>(a) << 32) | static_cast<std::uint32_t>(b); };
  int c[3];
  for (int t = 1; t <= iMesh.GetNbTriangles(TRUE); ++t) {
    if (!iMesh.GetTriangle(t, c)) continue;
    for (int k = 0; k < 3; ++k) {
      const int a = c[k], b = c[(k + 1) % 3];
      // Neighbours turning the same way run along their shared edge in opposite directions:
      // (1,2,3) and (2,1,4) use 1-2 and 2-1, while (1,2,3) and (1,2,4) repeat 1-2.
      ++halfEdges[key(a, b)];
      ++edges[key(std::min(a, b), std::max(a, b))];
    }
  }
  for (const auto& e : edges) {
    census.freeEdges += e.second == 1;
    census.nonManifoldEdges += e.second > 2;
  }
  for (const auto& h : halfEdges) census.repeatedHalfEdges += h.second > 1;
  return census;
}

int MoxCountTJunctions(const MoxCldPolygon& iMesh, int iAxis, double iLow, double iHigh, double iDistance) {
  std::vector<std::pair<int, int>> edges;
  int c[3];
  MoxMathPoint p, q;
  // Overwrites the shared p, so p must be read again after a call.
  auto inSlab = [&](int v) {
    iMesh.GetPoint(v, p);
    return p[iAxis] >= iLow && p[iAxis] <= iHigh;
  };
  for (int t = 1; t <= iMesh.GetNbTriangles(TRUE); ++t) {
    if (!iMesh.GetTriangle(t, c)) continue;
    for (int k = 0; k < 3; ++k) {
      const int a = std::min(c[k], c[(k + 1) % 3]), b = std::max(c[k], c[(k + 1) % 3]);
      if (inSlab(a) || inSlab(b)) edges.emplace_back(a, b);
    }
  }
  // An edge shared by triangles was collected once for each; one copy is enough to test.
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  // Edges by the lower x of their ends: a vertex only meets those whose x
  // range can reach it.
  struct Span {
    double xMin;
    int a, b;
  };
  std::vector<Span> spans;
  double longest = 0.0;
  for (const auto& e : edges) {
    iMesh.GetPoint(e.first, p);
    iMesh.GetPoint(e.second, q);
    spans.push_back({std::min(p.GetX(), q.GetX()), e.first, e.second});
    longest = std::max(longest, std::fabs(p.GetX() - q.GetX()));
  }
  std::sort(spans.begin(), spans.end(), [](const Span& x, const Span& y) { return x.xMin < y.xMin; });
  int count = 0;
  for (int v = 1; v <= iMesh.GetNbPoints(TRUE); ++v) {
    if (!iMesh.IsAVertex(v) || !inSlab(v)) continue;
    MoxMathPoint x;
    iMesh.GetPoint(v, x);
    // No edge spans more than longest in x, so one starting earlier cannot reach the vertex. With
    // longest 2, iDistance 0.1 and the vertex at x = 5, only xMin from 2.9 to 5.1 is scanned.
    auto it = std::lower_bound(spans.begin(), spans.end(), x.GetX() - longest - iDistance,
                               [](const Span& s, double value) { return s.xMin < value; });
    for (; it != spans.end() && it->xMin <= x.GetX() + iDistance; ++it) {
      if (it->a == v || it->b == v) continue;
      iMesh.GetPoint(it->a, p);
      iMesh.GetPoint(it->b, q);
      const MoxMathVector d = q - p;
      const double len2 = d.Dot(d);
      if (len2 <= 0.0) continue;
      const double t = (x - p).Dot(d) / len2;
      // Leaves out vertices that project onto an end of the edge or beyond it, such as a separate
      // vertex at the same position as an end.
      if (t <= 1e-9 || t >= 1.0 - 1e-9) continue;
      if (x.SquareDistanceTo(p + d * t) < iDistance * iDistance) {
        // A vertex counts once, however many edges it lies on.
        ++count;
        break;
      }
    }
  }
  return count;
}
