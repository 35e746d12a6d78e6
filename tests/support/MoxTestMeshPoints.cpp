/*
 * Builds edge and face points from the mesh's current vertex positions and strings points into
 * curves. Each point stores both the element it lies on and a position, which do not follow later
 * moves of the vertices by themselves.
 */
#include "MoxTestMeshPoints.h"

#include "MoxCldMeshCurve.h"
#include "MoxCldPolygon.h"

MoxCldMeshPoint MoxTestEdgePoint(MoxCldPolygon* iMesh, int iA, int iB, double iT) {
  MoxMathPoint a, b;
  iMesh->GetPoint(iA, a);
  iMesh->GetPoint(iB, b);
  MoxCldMeshPoint point;
  point.SetEdge(iA, iB);
  // iT counts from iA, so swapping the vertices mirrors the point: 0.25 from iA is 0.75 from iB.
  point.SetPosition(a + (b - a) * iT);
  return point;
}

MoxCldMeshPoint MoxTestFacePoint(MoxCldPolygon* iMesh, int iTriangle) {
  int c[3];
  iMesh->GetTriangle(iTriangle, c);
  MoxMathPoint p[3];
  for (int k = 0; k < 3; ++k) iMesh->GetPoint(c[k], p[k]);
  MoxCldMeshPoint point;
  point.SetTriangle(iTriangle);
  point.SetPosition((p[0] + p[1] + p[2]) * (1.0 / 3.0));
  return point;
}

MoxCldMeshCurve* MoxTestCurveOf(MoxCldPolygon* iMesh, const std::vector<MoxCldMeshPoint>& iPoints) {
  MoxCldMeshCurve* curve = new MoxCldMeshCurve(iMesh);
  for (const MoxCldMeshPoint& p : iPoints) curve->AppendPoint(p);
  return curve;
}
