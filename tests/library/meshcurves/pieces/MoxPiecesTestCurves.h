#pragma once
// Curves for the tests of the curve-piece operators, built from point
// numbers on a given mesh.
#include <initializer_list>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldPolygon.h"
#include "MoxCldTopologyUtil.h"
#include "MoxRawCollint.h"
#include "MoxRef.h"

inline MoxCldMeshPoint MoxPiecesVertexPoint(MoxCldPolygon* iMesh, int iVertex) {
  MoxMathPoint p;
  iMesh->GetPoint(iVertex, p);
  MoxCldMeshPoint point;
  point.SetVertex(iVertex);
  point.SetPosition(p);
  return point;
}

// A new vertex path through iVertices (the caller releases it).
inline MoxCldMeshCurve* MoxPiecesVertexPath(MoxCldPolygon* iMesh, const std::vector<int>& iVertices) {
  MoxCldMeshCurve* curve = new MoxCldMeshCurve(iMesh);
  for (int v : iVertices) curve->AppendPoint(MoxPiecesVertexPoint(iMesh, v));
  return curve;
}

// Extends iVertices by iSteps random steps along edges from its last vertex.
inline void MoxPiecesRandomWalk(MoxCldPolygon* iMesh, int iSteps, std::mt19937& ioRandom,
                                std::vector<int>& ioVertices) {
  MoxRef<MoxCldTopologyUtil> topology(new MoxCldTopologyUtil(iMesh));
  MoxRawCollint ring;
  for (int s = 0; s < iSteps; ++s) {
    if (topology->GetNeighborVertices(ioVertices.back(), ring) == 0) return;
    ioVertices.push_back(ring[1 + static_cast<int>(ioRandom() % static_cast<unsigned>(ring.Size()))]);
  }
}

// One free edge (a, b) on every hole of the mesh, found by walking each
// boundary loop once.
inline std::vector<std::pair<int, int>> MoxPiecesOneEdgePerHole(MoxCldPolygon* iMesh, MoxCldTopologyUtil& iTopology) {
  std::set<std::pair<int, int>> seen;
  std::vector<std::pair<int, int>> holes;
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
    if (!iMesh->IsTriangleValid(t)) continue;
    int edges[6];
    const int n = iTopology.GetHoleEdges(t, edges);
    for (int e = 0; e < n; ++e) {
      int a = edges[2 * e], b = edges[2 * e + 1];
      if (seen.count({a, b})) continue;
      holes.emplace_back(a, b);
      for (int steps = 0; steps < 1000000 && seen.insert({a, b}).second; ++steps) {
        const int next = iTopology.GetNextHoleVertex(b, a);
        if (!next) break;
        a = b;
        b = next;
      }
    }
  }
  return holes;
}

