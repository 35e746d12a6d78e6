/*
 * Places a 3D point on a mesh element by testing its barycentric coordinates against thresholds
 * scaled to the triangle. The triangle form decides between the face and its edges; once an edge
 * wins, it projects the point onto that edge's line and hands over to the edge form, which tries
 * the two end vertices before the edge itself. A point near a corner can thus still become a
 * vertex point.
 */
#include "MoxCldMeshPointClassifier.h"

#include <algorithm>
#include <cmath>

#include "MoxCldBarycentric.h"
#include "MoxCldPolygon.h"
#include "MoxCldTolerances.h"
#include "MoxMathDistance.h"
#include "MoxMathLine.h"
#include "MoxTolerance.h"

namespace {
bool IsStrictlyInside(double iCoordinate) { return iCoordinate > 0.0 && iCoordinate < 1.0; }
}  // namespace

MoxBoolean MoxCldMeshPointClassifier::Classify(MoxCldPolygon* iMesh, int iTriangle, const MoxMathPoint& iPoint,
                                               MoxCldMeshPoint& oPoint) const {
  if (!iMesh || iTriangle == 0) return FALSE;
  int corner[3];
  if (!iMesh->GetTriangle(iTriangle, corner)) return FALSE;  // deleted or out of range
  const MoxTolerance& tolerance = MoxCldTolerances::GetTolerance(iMesh);
  MoxMathPoint position[3];
  for (int k = 0; k < 3; ++k) iMesh->GetPoint(corner[k], position[k]);
  const MoxMathPoint &pA = position[0], &pB = position[1], &pC = position[2];

  double lambdaA = 0, lambdaB = 0, lambdaC = 0, area = 0;
  if (!MoxCldBarycentric::ComputeBarycentricCoordinates(pA, pB, pC, iPoint, lambdaA, lambdaB, lambdaC, area,
                                                        tolerance))
    return FALSE;

  // lambdaC is area(P, A, B) / area, so |lambdaC| <= TolG0 |AB| / area means
  // P lies within 2 TolG0 of the line AB; likewise for the other edges.
  const double lengthAB = pA.DistanceTo(pB), lengthBC = pB.DistanceTo(pC), lengthCA = pC.DistanceTo(pA);
  // Example with TolG0 = 0.001, |AB| = 10 and area 50: k = 0.00002 and rAB = 0.0002. A point at
  // distance d from AB has lambdaC = 10 d / 2 / 50 = 0.1 d, so it is near up to d = 0.002. In a
  // very thin or small triangle the ratio can exceed 1, hence the cap.
  const double k = MoxCldTolerances::TolG0(iMesh) / area;
  const double rAB = std::min(1.0, k * lengthAB), rBC = std::min(1.0, k * lengthBC),
               rCA = std::min(1.0, k * lengthCA);

  // Edges in order AB, BC, CA; each is near when its opposite coordinate is
  // within its threshold, and the nearest of those wins.
  struct Edge {
    double lambda, threshold;
    int from, to;
  };
  const Edge edges[3] = {{std::fabs(lambdaC), rAB, 0, 1}, {std::fabs(lambdaA), rBC, 1, 2},
                         {std::fabs(lambdaB), rCA, 2, 0}};
  // Both limits start at the largest value in the triangle and then shrink together: a later edge
  // replaces the chosen one only if its coordinate and its distance are both strictly smaller.
  double best = std::max({rAB, rBC, rCA});
  double bestDistance = std::max({lengthAB, lengthBC, lengthCA});
  int chosen = -1;
  bool near = false;
  for (int e = 0; e < 3; ++e) {
    const Edge& edge = edges[e];
    if (edge.lambda > edge.threshold) continue;
    // Set before the strict comparisons, so a point near an edge that does not win is never taken
    // for a face point.
    near = true;
    if (edge.lambda >= best) continue;
    const double distance = Distance(iPoint, MoxMathLine(position[edge.from], position[edge.to]));
    if (distance < bestDistance) {
      chosen = e;
      bestDistance = distance;
      best = edge.lambda;
    }
  }

  if (!near) {
    if (IsStrictlyInside(lambdaA) && IsStrictlyInside(lambdaB) && IsStrictlyInside(lambdaC)) {
      oPoint.SetTriangle(iTriangle);
      oPoint.SetPosition(iPoint);
      return TRUE;
    }
    // Reached by points that are near no edge line and not strictly inside. Corners are tried in
    // triangle order and the first match wins.
    for (int v = 0; v < 3; ++v) {
      if (MoxCldComparePoints(iPoint, position[v], tolerance)) {
        oPoint.SetVertex(corner[v]);
        oPoint.SetPosition(position[v]);
        return TRUE;
      }
    }
    return FALSE;
  }
  // Near an edge line but no edge won (exact ties, or edges shorter than the
  // point's distance): the point cannot be placed.
  if (chosen < 0) return FALSE;
  const Edge& edge = edges[chosen];
  const MoxMathPoint projected = Projection(iPoint, MoxMathLine(position[edge.from], position[edge.to]));
  // This can still fail, since near the line is not near the edge. With A = (0, 0), B = (10, 0), C
  // = (0, 10) and the point (12, 0.001), AB wins, but the projection (12, 0) has weights -0.2 and
  // 1.2 and is refused.
  return Classify(iMesh, corner[edge.from], corner[edge.to], projected, oPoint);
}

MoxBoolean MoxCldMeshPointClassifier::Classify(MoxCldPolygon* iMesh, int iVertex1, int iVertex2,
                                               const MoxMathPoint& iPoint, MoxCldMeshPoint& oPoint) const {
  if (!iMesh || iVertex1 == 0 || iVertex2 == 0) return FALSE;
  const int highest = iMesh->GetNbPoints(TRUE);
  // Checked here because the results of the GetPoint calls below are not looked at.
  if (iVertex1 < 0 || iVertex1 > highest || iVertex2 < 0 || iVertex2 > highest) return FALSE;
  const MoxTolerance& tolerance = MoxCldTolerances::GetTolerance(iMesh);
  MoxMathPoint pA, pB;
  iMesh->GetPoint(iVertex1, pA);
  iMesh->GetPoint(iVertex2, pB);
  // The ends come before the interior test, so a point that coincides with an end is never stored
  // as an edge point right beside that vertex.
  if (MoxCldComparePoints(iPoint, pA, tolerance)) {
    oPoint.SetVertex(iVertex1);
    oPoint.SetPosition(pA);
    return TRUE;
  }
  if (MoxCldComparePoints(iPoint, pB, tolerance)) {
    oPoint.SetVertex(iVertex2);
    oPoint.SetPosition(pB);
    return TRUE;
  }
  double l0 = 0, l1 = 0;
  if (!MoxCldBarycentric::ComputeBarycentricCoordinates(pA, pB, iPoint, l0, l1, tolerance)) return FALSE;
  if (!IsStrictlyInside(l0) || !IsStrictlyInside(l1)) return FALSE;
  oPoint.SetEdge(iVertex1, iVertex2);
  // A point coming from the triangle form is already on this line, so projecting again matters for
  // direct callers, whose point may lie beside the edge.
  oPoint.SetPosition(Projection(iPoint, MoxMathLine(pA, pB)));
  return TRUE;
}
