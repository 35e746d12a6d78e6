/*
 * Feeds the base engine's heap with edge lengths and, before each contraction, places the merged
 * vertex from its two ends' current positions.
 */
#include "MoxCldEdgeCollapseELength.h"

#include "MoxCldGeometryUtil.h"
#include "MoxCldPolygon.h"
#include "MoxFatalError.h"

double MoxCldEdgeCollapseELength::ComputeEdgeCost(int iVertexA, int iVertexB) {
  MOX_ASSERT(_GeoUtil);
  return _GeoUtil->GetEdgeLength(iVertexA, iVertexB);
}

void MoxCldEdgeCollapseELength::ComputeContractionPoint(int iKept, int iRemoved, MoxMathPoint& oPoint) {
  MoxMathPoint kept, removed;
  _cldPolygon->GetPoint(iKept, kept);
  _cldPolygon->GetPoint(iRemoved, removed);
  const bool keptOnHole = IsHoleVertex(iKept), removedOnHole = IsHoleVertex(iRemoved);
  // A lone hole end wins in either argument order, so the boundary stays put; otherwise ends at x
  // = 0 and 4 meet at 2.
  if (keptOnHole && !removedOnHole)
    oPoint = kept;
  else if (removedOnHole && !keptOnHole)
    oPoint = removed;
  else
    oPoint = (kept + removed) * 0.5;
}
