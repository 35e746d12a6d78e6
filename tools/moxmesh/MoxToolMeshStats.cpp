/*
 * Gathers the figures of one mesh in a single Compute call and hands them to a report with AddTo.
 * Compute asks the mesh for its counts, box and edge lists, then scans vertices and triangles
 * itself to find duplicates, degenerate triangles and connected pieces. Numbers start at 1 and may
 * have gaps, so the scans run up to the highest number and not to the live count.
 */
#include "MoxToolMeshStats.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "MoxCldPolygon.h"
#include "MoxMathPoint.h"
#include "MoxMathVector.h"
#include "MoxRawCollPV.h"
#include "MoxToolReport.h"

namespace {
// Finds the root of i's tree in a union-find forest, where a root is its own parent. Each step
// links i to its grandparent, which shortens later searches: in the chain 1 to 2 to 3, a search
// from 1 leaves 1 pointing at 3.
int Find(std::vector<int>& ioParent, int i) {
  while (ioParent[i] != i) i = ioParent[i] = ioParent[ioParent[i]];
  return i;
}
}  // namespace

MoxToolMeshStats MoxToolMeshStats::Compute(MoxCldPolygon* iMesh) {
  MoxToolMeshStats s;
  s.highestVertex = iMesh->GetNbPoints(TRUE);
  s.liveVertices = iMesh->GetNbVertices();
  s.highestTriangle = iMesh->GetNbTriangles(TRUE);
  s.liveTriangles = iMesh->GetNbTriangles(FALSE);
  iMesh->GetBoundingBox(s.box);

  int* pairs = nullptr;
  int n = 0;
  iMesh->GetFreeEdges(pairs, n, FALSE);
  s.freeEdges = n;
  // The caller owns the returned buffer; pointer and count are reset before the next query reuses
  // them.
  std::free(pairs);
  pairs = nullptr;
  n = 0;
  iMesh->GetNonManifoldEdges(n, pairs, FALSE);
  s.nonManifoldEdges = n;
  std::free(pairs);
  s.holes = iMesh->GetScans().Size();

  std::vector<std::array<double, 3>> positions;
  for (int v = 1; v <= s.highestVertex; ++v) {
    if (!iMesh->IsAVertex(v)) continue;
    MoxMathPoint p;
    iMesh->GetPoint(v, p);
    positions.push_back({p.GetX(), p.GetY(), p.GetZ()});
  }
  // Every existing vertex number that no live triangle uses is an orphan.
  s.orphanVertices = 0;
  {
    std::vector<unsigned char> used(static_cast<size_t>(s.highestVertex) + 1, 0);
    for (int t = 1; t <= s.highestTriangle; ++t) {
      int c[3];
      if (!iMesh->IsTriangleValid(t) || !iMesh->GetTriangle(t, c)) continue;
      for (int v : c) used[v] = 1;
    }
    for (int v = 1; v <= s.highestVertex; ++v)
      if (!used[v]) ++s.orphanVertices;
  }
  std::sort(positions.begin(), positions.end());
  // Sorting puts equal positions side by side, and each one after the first counts: three vertices
  // at one point give 2. The comparison is exact, without a tolerance.
  for (size_t i = 1; i < positions.size(); ++i)
    if (positions[i] == positions[i - 1]) ++s.duplicatePoints;

  std::vector<int> parent(static_cast<size_t>(s.highestVertex) + 1);
  std::iota(parent.begin(), parent.end(), 0);
  std::vector<unsigned char> used(parent.size(), 0);
  for (int t = 1; t <= s.highestTriangle; ++t) {
    int c[3];
    if (!iMesh->IsTriangleValid(t) || !iMesh->GetTriangle(t, c)) continue;
    MoxMathPoint p0, p1, p2;
    iMesh->GetPoint(c[0], p0);
    iMesh->GetPoint(c[1], p1);
    iMesh->GetPoint(c[2], p2);
    const MoxMathVector normal = (p1 - p0) ^ (p2 - p0);
    if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2] || normal.SquareNorm() == 0.0) ++s.degenerateTriangles;
    for (int k = 0; k < 3; ++k) {
      used[c[k]] = 1;
      // Joins the sets of two corners. Triangles 1 2 3 and 3 4 5 share vertex 3, so all five
      // vertices end under one root and count as one component.
      parent[Find(parent, c[k])] = Find(parent, c[(k + 1) % 3]);
    }
  }
  // Each component has one root; used keeps isolated vertices, which are their own roots, out of
  // the count.
  for (int v = 1; v <= s.highestVertex; ++v)
    if (used[v] && Find(parent, v) == v) ++s.components;
  return s;
}

void MoxToolMeshStats::AddTo(MoxToolReport& ioReport) const {
  ioReport.Add("vertices", static_cast<long long>(liveVertices));
  ioReport.Add("vertex numbers", static_cast<long long>(highestVertex));
  ioReport.Add("isolated vertices", static_cast<long long>(orphanVertices));
  ioReport.Add("triangles", static_cast<long long>(liveTriangles));
  ioReport.Add("triangle numbers", static_cast<long long>(highestTriangle));
  ioReport.Add("components", static_cast<long long>(components));
  ioReport.Add("holes", static_cast<long long>(holes));  // free-edge loops; the extraction count follows
  ioReport.Add("free edges", static_cast<long long>(freeEdges));
  ioReport.Add("non-manifold edges", static_cast<long long>(nonManifoldEdges));
  ioReport.Add("duplicate points", static_cast<long long>(duplicatePoints));
  ioReport.Add("degenerate triangles", static_cast<long long>(degenerateTriangles));
  // An empty box has no corners to print, so its three entries are left out.
  if (!box.IsEmpty()) {
    ioReport.Add("box min", std::to_string(box.GetXMin()) + " " + std::to_string(box.GetYMin()) + " " +
                                std::to_string(box.GetZMin()));
    ioReport.Add("box max", std::to_string(box.GetXMax()) + " " + std::to_string(box.GetYMax()) + " " +
                                std::to_string(box.GetZMax()));
    ioReport.Add("box diagonal", box.GetDiagonal());
  }
}
