/*
 * Turns a plane contour into a closed path of vertex numbers, and a vertex path into a mesh curve.
 * For the loop, the contours are built, one is chosen, its points are snapped to vertices and
 * direct repeats are dropped. The contours are released before returning, so the result holds
 * plain numbers that do not depend on them.
 */
#include "MoxTestVertexLoop.h"

#include <algorithm>

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldPolygon.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxTestPlaneCut.h"

namespace {
// Answers 0 for a point on neither a vertex nor an edge, which the loop then leaves out. At equal
// distance the first end of the edge wins.
int SnappedVertex(const MoxCldPolygon& iMesh, const MoxCldMeshPoint& iPoint) {
  int a = 0, b = 0;
  if (iPoint.GetVertex(a)) return a;
  if (!iPoint.GetEdge(a, b)) return 0;
  MoxMathPoint pa, pb;
  iMesh.GetPoint(a, pa);
  iMesh.GetPoint(b, pb);
  return pa.SquareDistanceTo(iPoint.GetPosition()) <= pb.SquareDistanceTo(iPoint.GetPosition()) ? a : b;
}
}  // namespace

MoxRawCollint MoxTestVertexLoop(MoxCldPolygon* iMesh, int iAxis, double iRatio) {
  MoxListPtrMoxCldMeshCurve curves;
  MoxTestContours(iMesh, iAxis, iRatio, curves);
  MoxCldMeshCurve* longest = nullptr;
  // The longest contour is the one with the most points, not the greatest length; the first wins a
  // tie.
  for (int k = 1; k <= curves.Size(); ++k)
    if (!longest || curves[k]->GetNumPoints() > longest->GetNumPoints()) longest = curves[k];
  MoxRawCollint loop;
  for (int i = 1; longest && i <= longest->GetNumPoints(); ++i) {
    MoxCldMeshPoint point;
    longest->GetMeshPoint(i, point);
    const int vertex = SnappedVertex(*iMesh, point);
    // Neighbouring contour points often snap to the same vertex. Only direct repeats go, so 7, 7,
    // 9, 7 becomes 7, 9, 7.
    if (vertex && (loop.Size() == 0 || loop[loop.Size()] != vertex)) loop.Append(vertex);
  }
  // Closes 7, 9, 4 to 7, 9, 4, 7, but adds nothing when the last point already snapped to the
  // first vertex.
  if (loop.Size() > 1 && loop[1] != loop[loop.Size()]) loop.Append(loop[1]);
  // Must follow the last use of longest, which is one of these curves.
  for (int k = 1; k <= curves.Size(); ++k) curves[k]->Release();
  return loop;
}

MoxCldMeshCurve* MoxTestVertexPathCurve(MoxCldPolygon* iMesh, const MoxRawCollint& iPath) {
  MoxCldMeshCurve* curve = new MoxCldMeshCurve(iMesh);
  for (int k = 1; k <= iPath.Size(); ++k) {
    MoxCldMeshPoint point;
    point.SetVertex(iPath[k]);
    MoxMathPoint position;
    iMesh->GetPoint(iPath[k], position);
    point.SetPosition(position);
    curve->AppendPoint(point);
  }
  return curve;
}

// Stays 0 when the mesh has no valid triangle.
double MoxTestLongestEdge(const MoxCldPolygon& iMesh) {
  double longest = 0.0;
  for (int t = 1; t <= iMesh.GetNbTriangles(TRUE); ++t) {
    int c[3];
    if (!iMesh.GetTriangle(t, c)) continue;
    for (int k = 0; k < 3; ++k) {
      MoxMathPoint a, b;
      iMesh.GetPoint(c[k], a);
      iMesh.GetPoint(c[(k + 1) % 3], b);
      longest = std::max(longest, a.DistanceTo(b));
    }
  }
  return longest;
}
