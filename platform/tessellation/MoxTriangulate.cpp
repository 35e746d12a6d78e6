#include "MoxTriangulate.h"

#include <algorithm>
#include <vector>

#include "MoxHLRMemoryManager.h"
#include "MoxPolygonEarClipper.h"

namespace {

// The corners in ring order from corner 0 along the edges; empty when the
// edges do not make one ring through every corner.
std::vector<int> FollowRing(int iNb, const int* iEdges) {
  std::vector<int> next(iNb, -1), ring;
  for (int k = 0; k < iNb; ++k) {
    const int a = iEdges[2 * k], b = iEdges[2 * k + 1];
    if (a < 0 || a >= iNb || b < 0 || b >= iNb || next[a] >= 0) return ring;
    next[a] = b;
  }
  ring.reserve(iNb);
  for (int k = 0; static_cast<int>(ring.size()) < iNb; k = next[k]) {
    if (k < 0 || (!ring.empty() && k == 0)) return {};
    ring.push_back(k);
  }
  if (next[ring.back()] != 0) ring.clear();
  return ring;
}

}  // namespace

int Triangulate(MoxHLRMemoryManager&, int iNb, const double* iCoordinates, const int* iEdges,
                MoxRawCollint& ioTriangles) {
  if (iNb < 3 || !iCoordinates || !iEdges) return 0;
  const std::vector<int> ring = FollowRing(iNb, iEdges);
  if (ring.empty()) return 0;
  std::vector<double> u(iNb), v(iNb);
  double twiceArea = 0.0;
  for (int k = 0; k < iNb; ++k) {
    u[k] = iCoordinates[2 * ring[k]];
    v[k] = iCoordinates[2 * ring[k] + 1];
  }
  for (int k = 0; k < iNb; ++k) {
    const int l = (k + 1) % iNb;
    twiceArea += u[k] * v[l] - u[l] * v[k];
  }
  // The clipper wants a counter-clockwise ring: a clockwise one is mirrored,
  // which keeps the ring order, hence the triples' winding.
  if (twiceArea < 0.0)
    for (double& y : v) y = -y;
  // Turns below 1e-12 of the box's squared size are rounding, not corners.
  double low[2] = {u[0], v[0]}, high[2] = {u[0], v[0]};
  for (int k = 1; k < iNb; ++k) {
    low[0] = std::min(low[0], u[k]);
    high[0] = std::max(high[0], u[k]);
    low[1] = std::min(low[1], v[k]);
    high[1] = std::max(high[1], v[k]);
  }
  const double size = std::max(high[0] - low[0], high[1] - low[1]);
  std::vector<int> ears;
  MoxPolygonEarClipper clipper;
  bool convex = false;
  const std::vector<int>& rest = clipper.Clip(u.data(), v.data(), iNb, ears, convex, 1e-12 * size * size);
  for (size_t k = 1; convex && k + 1 < rest.size(); ++k) ears.insert(ears.end(), {rest[0], rest[k], rest[k + 1]});
  for (int k : ears) ioTriangles.Append(ring[k]);
  return static_cast<int>(ears.size() / 3);
}
