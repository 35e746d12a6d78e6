#include "MoxMeshHalves.h"

#include <algorithm>
#include <map>
#include <utility>

#include "MoxCldPolygon.h"
#include "MoxMathPoint.h"

namespace {
void MarkLowerHalf(const MoxCldPolygon& iMesh, MoxMeshHalves& ioHalves) {
  const int n = iMesh.GetNbTriangles(TRUE);
  std::vector<std::pair<double, int>> ys;
  for (int t = 1; t <= n; ++t) {
    int c[3];
    if (!iMesh.GetTriangle(t, c)) continue;
    double y = 0.0;
    for (int v : c) {
      MoxMathPoint p;
      iMesh.GetPoint(v, p);
      y += p.GetY() / 3.0;
    }
    ys.push_back({y, t});
  }
  std::sort(ys.begin(), ys.end());
  ioHalves.lower.assign(static_cast<size_t>(n) + 1, 0);
  ioHalves.nbLower = static_cast<int>(ys.size() / 2);
  for (int i = 0; i < ioHalves.nbLower; ++i) ioHalves.lower[ys[i].second] = 1;
  if (!ys.empty()) ioHalves.seed = ys[0].second;
}

// Seam neighbours of each seam vertex: edges with a lower triangle on one
// side and an upper one on the other.
std::map<int, std::vector<int>> SeamEdges(const MoxCldPolygon& iMesh, const MoxMeshHalves& iHalves) {
  std::map<int, std::vector<int>> next;
  for (int t = 1; t <= iMesh.GetNbTriangles(TRUE); ++t) {
    int c[3], nb[3];
    if (!iHalves.lower[t] || !iMesh.GetTriangle(t, c, nb)) continue;
    for (int k = 0; k < 3; ++k)
      if (nb[k] && !iHalves.lower[nb[k]]) {
        next[c[k]].push_back(c[(k + 1) % 3]);
        next[c[(k + 1) % 3]].push_back(c[k]);
      }
  }
  return next;
}

void WalkSeam(const std::map<int, std::vector<int>>& iNext, MoxRawCollint& oSeam) {
  for (const auto& around : iNext)
    if (around.second.size() != 2) return;
  if (iNext.empty()) return;
  int previous = 0, at = iNext.begin()->first;
  do {
    oSeam.Append(at);
    const std::vector<int>& around = iNext.at(at);
    const int step = around[0] != previous ? around[0] : around[1];
    previous = at;
    at = step;
  } while (at != oSeam[1] && oSeam.Size() <= static_cast<int>(iNext.size()));
  oSeam.Append(at);
  if (oSeam.Size() != static_cast<int>(iNext.size()) + 1) oSeam.RemoveAll();  // several loops
}
}  // namespace

MoxMeshHalves MoxCutAtMedianY(const MoxCldPolygon& iMesh) {
  MoxMeshHalves halves;
  MarkLowerHalf(iMesh, halves);
  WalkSeam(SeamEdges(iMesh, halves), halves.seam);
  return halves;
}
