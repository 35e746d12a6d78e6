/*
 * Measures a mesh in two independent ways: the mean distance between a vertex and the centre of
 * its neighbours, and a count of non-manifold edges and of vertices where several triangle fans
 * meet.
 */
#include "MoxToolMeasures.h"

#include <cstdlib>
#include <vector>

#include "MoxCldFixNonManifoldVerticesOper.h"
#include "MoxCldPolygon.h"
#include "MoxMathPoint.h"
#include "MoxRawCollint.h"
#include "MoxRef.h"

double MoxToolRoughness(MoxCldPolygon* iMesh) {
  MoxRawCollint ring;
  double sum = 0.0;
  int count = 0;
  for (int v = 1; v <= iMesh->GetNbPoints(TRUE); ++v) {
    if (!iMesh->IsAVertex(v) || !iMesh->GetVertexRings(v, 1, nullptr, ring) || ring.Size() < 2) continue;
    MoxMathPoint mean, p, q;
    for (int k = 2; k <= ring.Size(); ++k) {
      iMesh->GetPoint(ring[k], q);
      mean += q;
    }
    // Ring entry 1 is skipped above, so a ring of 7 entries averages 6 points.
    mean /= ring.Size() - 1;
    iMesh->GetPoint(v, p);
    sum += p.DistanceTo(mean);
    ++count;
  }
  return count ? sum / count : 0.0;
}

MoxToolRepairDefects MoxToolRepairCensus(MoxCldPolygon* iMesh) {
  MoxToolRepairDefects d;
  int* pairs = nullptr;
  iMesh->GetNonManifoldEdges(d.nonManifoldEdges, pairs, FALSE);
  std::vector<char> onEdge(static_cast<size_t>(iMesh->GetNbPoints(TRUE)) + 1, 0);
  for (int i = 0; i < 2 * d.nonManifoldEdges; ++i) onEdge[pairs[i]] = 1;
  std::free(pairs);
  // Marks are summed, not list entries: edges 4-7 and 7-9 give 3 ends, not 4.
  for (char mark : onEdge) d.edgeEnds += mark;
  MoxRef<MoxCldFixNonManifoldVerticesOper> vertices(new MoxCldFixNonManifoldVerticesOper);
  MoxRawCollint onHoles, severalFans;
  vertices->GetNonManifoldVertices(iMesh, onHoles);
  vertices->GetVerticesWithSeveralFans(iMesh, severalFans);
  for (int v : onHoles) d.holeVertices += !onEdge[v];
  for (int v : severalFans) d.otherVertices += !onEdge[v];
  // Relies on every hole vertex also being in severalFans: 5 found there less 2 on holes leaves 3
  // elsewhere.
  d.otherVertices -= d.holeVertices;
  return d;
}
