/*
 * Finds the best point on a mesh's hole edges by walking each hole polyline segment by segment.
 * The first Run scores plane crossings through ComPlaneLineIntersection, which reads the plane
 * from the members that Run has just stored. The second Run needs no plane and takes the closest
 * point of each segment. Both compare squared distances and keep the first of equal candidates.
 */
#include "MoxCldPointSnap2HoleOper.h"

#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldScan.h"
#include "MoxCldTolerances.h"
#include "MoxFatalError.h"
#include "MoxMathLine.h"
#include "MoxMathPlane.h"
#include "MoxRawCollPV.h"
#include "MoxTolerance.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldPointSnap2HoleOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
const MoxCldScan* Hole(const MoxRawCollPV& iScans, int i) { return static_cast<const MoxCldScan*>(iScans[i]); }

MoxMathPoint NearestOnSegment(const MoxMathPoint& iP, const MoxMathPoint& iA, const MoxMathPoint& iB) {
  const MoxMathVector ab = iB - iA;
  const double proj = (iP - iA).Dot(ab), len = ab.Norm();
  // Take A (0,0,0) and B (10,0,0). P (4,3,0) gives proj 40 and len 10, so the factor is 40 / 100
  // and the result (4,0,0). P (12,3,0) gives 120 / 10 = 12, beyond len, hence B. This test catches
  // points behind A and also keeps a zero-length segment away from the divisions.
  if (proj <= 1e-38 || len <= 1e-38) return iA;
  if (proj / len > len) return iB;
  return iA + ab * (proj / (len * len));
}
}  // namespace

MoxBoolean MoxCldPointSnap2HoleOper::Run(const MoxCldPolygon* ipMesh, const MoxMathPoint& iPoint,
                                         const MoxMathPoint* iReference, const MoxMathVector& iNormal,
                                         MoxMathPoint& oSnapped, double& oSquareDistance) {
  MOX_ASSERT(ipMesh);
  const MoxRawCollPV& holes = ipMesh->GetScans();
  if (holes.Size() == 0) return FALSE;
  _Origin = iPoint;
  _Normal = iNormal;
  bool kept = false;
  double best = MoxCldTolerances::InfiniteD();
  for (int h = 1; h <= holes.Size(); ++h) {
    const MoxCldScan* ipScan = Hole(holes, h);
    const int nbPoints = ipScan->GetNbPoints(TRUE);
    if (nbPoints < 2) continue;
    MoxMathPoint a = GetScanPoint(ipMesh, ipScan, 1);
    for (int i = 2; i <= nbPoints; ++i) {
      const MoxMathPoint b = GetScanPoint(ipMesh, ipScan, i);
      MoxMathPoint crossing;
      const double score = ComPlaneLineIntersection(a, b, crossing);
      // Must come before the tests below, since they can skip to the next segment, which starts at
      // this b.
      a = b;
      // A crossing at the point itself (score 0) is the point already on
      // the border, the best answer there is.
      if (!(score >= 0.0 && score < best)) continue;
      // With a score of 4, a crossing at squared distance 9 from the reference passes; one at 4 or
      // less is refused, so a tie is refused too.
      if (iReference && !(iReference->SquareDistanceTo(crossing) > score)) continue;
      best = score;
      oSnapped = crossing;
      kept = true;
    }
  }
  if (kept) oSquareDistance = best;
  return kept ? TRUE : FALSE;
}

MoxBoolean MoxCldPointSnap2HoleOper::Run(const MoxCldPolygon* ipMesh, MoxMathPoint& ioPoint,
                                         double& oSquareDistance) {
  MOX_ASSERT(ipMesh);
  oSquareDistance = MoxCldTolerances::InfiniteD();
  const MoxRawCollPV& holes = ipMesh->GetScans();
  // The best point is kept apart from ioPoint, because every segment must be measured from the
  // original position.
  MoxMathPoint nearest = ioPoint;
  for (int h = 1; h <= holes.Size(); ++h) {
    const MoxCldScan* ipScan = Hole(holes, h);
    for (int i = 2; i <= ipScan->GetNbPoints(TRUE); ++i) {
      const MoxMathPoint c = NearestOnSegment(ioPoint, GetScanPoint(ipMesh, ipScan, i - 1), GetScanPoint(ipMesh, ipScan, i));
      const double d = c.SquareDistanceTo(ioPoint);
      if (d < oSquareDistance) {
        oSquareDistance = d;
        nearest = c;
      }
    }
  }
  ioPoint = nearest;
  return holes.Size() > 0 ? TRUE : FALSE;
}

double MoxCldPointSnap2HoleOper::ComPlaneLineIntersection(const MoxMathPoint& iA, const MoxMathPoint& iB,
                                                          MoxMathPoint& oCrossing) const {
  const MoxMathPlane plane(_Origin, _Normal);
  const double da = plane.GetSignedDistance(iA), db = plane.GetSignedDistance(iB);
  // Distances 2 and 3 give 6, so the segment misses the plane; 2 and -1 give -2, so it crosses. An
  // end on the plane gives 0 and goes on. The -1 cannot be mistaken for a squared distance, which
  // is never negative.
  if (da * db > 0.0) return -1.0;
  double param = 0.0;
  const MoxMathIntersectionKind kind =
      plane.Intersect(MoxMathLine(iA, iB), MoxGetDefaultTolerance().GetResolution(), param, oCrossing);
  if (kind != ePointIntersection) {
    // The segment lies in the plane: its end nearer to the point.
    oCrossing = iA.SquareDistanceTo(_Origin) <= iB.SquareDistanceTo(_Origin) ? iA : iB;
  }
  return oCrossing.SquareDistanceTo(_Origin);
}

MoxMathPoint MoxCldPointSnap2HoleOper::GetScanPoint(const MoxCldPolygon* ipMesh, const MoxCldScan* ipScan, int iInd) {
  MOX_ASSERT(ipMesh);
  MOX_ASSERT(ipScan && ipScan->GetNbPoints( TRUE ) >= iInd);
  // A scan stores point indices, so the vertex must be looked up before its coordinates can be
  // read. Valid vertex numbers start at 1.
  const int vrtIndex = ipMesh->GetVertexOfPointIndex(ipScan->GetPointIndex(iInd));
  MOX_ASSERT(0 < vrtIndex && vrtIndex <= ipMesh->GetNbPoints ());
  MOX_ASSERT(ipMesh->IsAVertex ( vrtIndex ));
  MoxMathPoint point;
  ipMesh->GetPoint(vrtIndex, point);
  return point;
}
