/*
 * Checks curves in two independent ways. One asks the mesh whether the vertex, edge or triangle
 * named by each curve point still exists; the other ignores those names and compares positions
 * alone, taking the distance from points to the segments of a polyline.
 */
#include "MoxTestCurveChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "MoxCldMeshCurve.h"
#include "MoxCldPolygon.h"

void MoxExpectLiveMeshPoints(const MoxCldMeshCurve& iCurve, MoxCldPolygon* iMesh) {
  for (int i = 1; i <= iCurve.GetNumPoints(); ++i) {
    MoxCldMeshPoint point;
    iCurve.GetMeshPoint(i, point);
    int a = 0, b = 0, t0 = 0, t1 = 0;
    if (point.GetVertex(a)) {
      EXPECT_TRUE(iMesh->IsAVertex(a)) << "point " << i << ": vertex " << a;
    } else if (point.GetEdge(a, b)) {
      EXPECT_TRUE(iMesh->IsAVertex(a) && iMesh->IsAVertex(b) && iMesh->GetEdgeTriangles(a, b, t0, t1) > 0)
          << "point " << i << ": edge " << a << "-" << b;
    } else if (point.GetTriangle(a)) {
      EXPECT_TRUE(iMesh->IsTriangleValid(a)) << "point " << i << ": triangle " << a;
    } else {
      ADD_FAILURE() << "point " << i << " is undefined";
    }
  }
}

namespace {
// Projects p on the line through a and b and clamps the parameter to the segment. With a =
// (0,0,0), b = (10,0,0) and p = (13,4,0), t is 1.3, clamped to 1, and the distance is 5.
// Coinciding ends would divide by zero, so t stays 0 and a is measured.
double SegmentDistance(const MoxMathPoint& p, const MoxMathPoint& a, const MoxMathPoint& b) {
  const MoxMathVector ab = b - a;
  const double dd = ab.SquareNorm();
  const double t = dd > 0.0 ? std::clamp((p - a).Dot(ab) / dd, 0.0, 1.0) : 0.0;
  return p.DistanceTo(a + ab * t);
}
}  // namespace

double MoxDistanceToPolyline(const MoxMathPoint& iPoint, const MoxCldMeshCurve& iCurve) {
  const int n = iCurve.GetNumPoints();
  if (n == 0) return std::numeric_limits<double>::infinity();
  MoxMathPoint a, b;
  iCurve.GetPoint(1, a);
  double best = iPoint.DistanceTo(a);
  for (int i = 2; i <= n; ++i, a = b) {
    iCurve.GetPoint(i, b);
    best = std::min(best, SegmentDistance(iPoint, a, b));
  }
  return best;
}

// Measures one way only: stretches of iOther far from iCurve go unnoticed unless the call is
// repeated with the curves swapped. An empty iCurve gives 0, an empty iOther infinity.
double MoxPolylineDeviation(const MoxCldMeshCurve& iCurve, const MoxCldMeshCurve& iOther) {
  double worst = 0.0;
  for (int i = 1; i <= iCurve.GetNumPoints(); ++i) {
    MoxMathPoint p;
    iCurve.GetPoint(i, p);
    worst = std::max(worst, MoxDistanceToPolyline(p, iOther));
  }
  return worst;
}
