/*
 * Cuts a mesh with one plane and returns the section curve nearest a given point. CutTriangles
 * gathers the crossed triangles and, in step with them, two end points each; the curve creator
 * chains these into curves, and DistanceToCurve picks one. The chosen curve is copied before the
 * whole list is released.
 */
#include "MoxToolPlaneLoop.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveCreator.h"
#include "MoxCldPolygon.h"
#include "MoxCldUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxRawCollint.h"

namespace {

// The normal must have unit length for Height to be a signed distance; the caller divides by the
// norm before filling this in.
struct Plane {
  MoxMathPoint point;
  MoxMathVector normal;
  double Height(const MoxMathPoint& iP) const { return (iP - point).Dot(normal); }
};

// The two ends must lie on different sides, one height at least 0 and the other below, so the
// divisor cannot be zero. Heights of -1 and 3 give -1 / -4 = 0.25, a quarter of the way from a to
// b.
MoxMathPoint Crossing(MoxCldPolygon* iMesh, const Plane& iPlane, int iA, int iB) {
  MoxMathPoint a, b;
  iMesh->GetPoint(std::min(iA, iB), a);
  iMesh->GetPoint(std::max(iA, iB), b);
  const double ha = iPlane.Height(a), hb = iPlane.Height(b);
  return a + (b - a) * (ha / (ha - hb));
}

void CutTriangles(MoxCldPolygon* iMesh, const Plane& iPlane, MoxRawCollint& oTriangles,
                  std::vector<MoxMathPoint>& oEnds) {
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
    int c[3];
    if (!iMesh->GetTriangle(t, c)) continue;
    bool above[3];
    int nbAbove = 0;
    for (int k = 0; k < 3; ++k) {
      MoxMathPoint p;
      iMesh->GetPoint(c[k], p);
      above[k] = iPlane.Height(p) >= 0.0;
      nbAbove += above[k];
    }
    if (nbAbove == 0 || nbAbove == 3) continue;
    oTriangles.Append(t);
    for (int k = 0; k < 3; ++k)
      if (above[k] != above[(k + 1) % 3]) oEnds.push_back(Crossing(iMesh, iPlane, c[k], c[(k + 1) % 3]));
  }
}

// Measures to the curve's points, not to the segments between them; a curve without points answers
// HUGE_VAL and is never chosen.
double DistanceToCurve(const MoxMathPoint& iPoint, const MoxCldMeshCurve& iCurve) {
  double best = HUGE_VAL;
  for (int i = 1; i <= iCurve.GetNumPoints(); ++i) {
    MoxMathPoint p;
    iCurve.GetPoint(i, p);
    best = std::min(best, iPoint.DistanceTo(p));
  }
  return best;
}

}  // namespace

MoxCldMeshCurve* MoxToolSectionCurveThrough(MoxCldPolygon* iMesh, const MoxMathPoint& iPoint,
                                            const MoxMathVector& iNormal) {
  // Written as a negation so that a NaN norm is refused along with zero.
  if (!(iNormal.Norm() > 0.0)) return nullptr;
  const Plane plane{iPoint, iNormal / iNormal.Norm()};
  MoxRawCollint triangles;
  std::vector<MoxMathPoint> ends;
  CutTriangles(iMesh, plane, triangles, ends);
  if (triangles.Size() == 0) return nullptr;
  std::vector<MoxMathPoint*> segments;
  // Pointers into ends are taken only now that it has stopped growing, as a reallocation would
  // leave them dangling. Segment k starts at ends[2k], its other end following directly.
  for (size_t k = 0; k < ends.size(); k += 2) segments.push_back(&ends[k]);
  MoxListPtrMoxCldMeshCurve curves;
  MoxCldMeshCurveCreator creator;
  creator.CreateMeshCurves(iMesh, triangles, segments.data(), triangles.Size(), curves);
  MoxCldMeshCurve* nearest = nullptr;
  double best = HUGE_VAL;
  for (MoxCldMeshCurve* curve : curves) {
    const double distance = DistanceToCurve(iPoint, *curve);
    if (distance < best) best = distance, nearest = curve;
  }
  MoxCldMeshCurve* kept = nearest ? new MoxCldMeshCurve(*nearest) : nullptr;
  MoxCldUtil::ReleaseObjects(curves);
  return kept;
}
