// Locating points on a curve, hole curves, ordering by length and the
// polyline NURBS curve.
#include <cmath>
#include <vector>

#include "MoxCldHeapSort.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveUtil.h"
#include "MoxCldPolygon.h"
#include "MoxCldTolerances.h"
#include "MoxCldTopologyUtil.h"
#include "MoxCldUtil.h"
#include "MoxGeoFactory.h"
#include "MoxKnotVector.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMathSetOfPoints.h"
#include "MoxMathVector.h"
#include "MoxNurbsCurve.h"
#include "MoxRef.h"

namespace {
double Tau(const MoxCldMeshCurve& iCurve) { return MoxCldTolerances::TolG0(iCurve.GetPolyMesh()); }

// x lies on segment ab: the detour through x is at most tau and x is closer
// than tau to the line ab.
bool IsOnSegment(const MoxMathPoint& iX, const MoxMathPoint& iA, const MoxMathPoint& iB, double iTau) {
  const double ab = iA.DistanceTo(iB);
  // This test bounds x past the ends, but near the middle of a long segment it is loose. With ab =
  // 10 and x 0.05 beside the midpoint the detour is only about 0.0005, within a tau of 0.001; the
  // distance to the line below then rejects x.
  if (iA.DistanceTo(iX) + iX.DistanceTo(iB) > ab + iTau) return false;
  // A segment of length zero has no line to measure against, and the division below would be by
  // zero, so x is compared with the point itself.
  if (ab == 0.0) return iA.DistanceTo(iX) < iTau;
  // The cross product's length is the area of a parallelogram on ab; divided by ab it gives the
  // height of x over the line.
  return (iX - iA).Cross(iB - iA).Norm() / ab < iTau;
}

// The first match wins, so a position at inner point k is normally reported as segment k - 1. That
// is why the callers look for a matching point before they come here. Fewer than two points give
// 0.
int SegmentIndex(const MoxCldMeshCurve& iCurve, const MoxMathPoint& iX) {
  const double tau = Tau(iCurve);
  MoxMathPoint a, b;
  for (int i = 1; i < iCurve.GetNumPoints(); ++i) {
    iCurve.GetPoint(i, a);
    iCurve.GetPoint(i + 1, b);
    if (IsOnSegment(iX, a, b, tau)) return i;
  }
  return 0;
}

struct LengthEntry {
  double length;
  MoxCldMeshCurve* curve;
};

// The sorted collection holds LengthEntry pointers, which arrive here directly. The values are
// compared rather than subtracted, since a difference such as 0.3 would become 0 as an int.
int CompareLengths(const void* iEntry1, const void* iEntry2) {
  const double a = static_cast<const LengthEntry*>(iEntry1)->length;
  const double b = static_cast<const LengthEntry*>(iEntry2)->length;
  return a < b ? -1 : (a > b ? 1 : 0);
}
}  // namespace

int MoxCldMeshCurveUtil::GetMeshPointIndex(MoxCldMeshCurve* iCurve, const MoxCldMeshPoint& iPoint) {
  if (!iCurve || !iCurve->IsRegular()) return 0;
  const int found = iCurve->FindPoint(iPoint);
  return found ? found : SegmentIndex(*iCurve, iPoint.GetPosition());
}

int MoxCldMeshCurveUtil::GetPointIndex(MoxCldMeshCurve* iCurve, const MoxMathPoint& iPoint) {
  // An empty curve leaves before the tolerance is looked up; unlike GetMeshPointIndex, this search
  // does not ask for a regular curve.
  if (!iCurve || iCurve->GetNumPoints() == 0) return 0;
  const double tau = Tau(*iCurve);
  MoxMathPoint p;
  for (int i = 1; i <= iCurve->GetNumPoints(); ++i) {
    iCurve->GetPoint(i, p);
    if (p.DistanceTo(iPoint) < tau) return i;
  }
  return SegmentIndex(*iCurve, iPoint);
}

// There is no prior search for a matching point and no regularity check here, so the answer is
// always a segment index, at most n - 1.
int MoxCldMeshCurveUtil::GetIndexFromPoint(MoxCldMeshCurve* iCurve, const MoxMathPoint& iPoint) {
  if (!iCurve) return 0;
  const MoxTolerance& tolerance = MoxCldTolerances::GetTolerance(iCurve->GetPolyMesh());
  MoxMathPoint a, b;
  for (int i = 1; i < iCurve->GetNumPoints(); ++i) {
    iCurve->GetPoint(i, a);
    iCurve->GetPoint(i + 1, b);
    if (MoxCldUtil::IsOnLineSegment(iPoint, a, b, tolerance)) return i;
  }
  return 0;
}

MoxBoolean MoxCldMeshCurveUtil::HasTriangle(MoxCldMeshCurve* iCurve, int iTriangle) {
  MoxCldPolygon* mesh = iCurve ? iCurve->GetPolyMesh() : nullptr;
  // The range is tested first, so IsTriangleValid is asked only about numbers from 1 to the
  // triangle count.
  if (!mesh || iTriangle < 1 || iTriangle > mesh->GetNbTriangles(TRUE) || !mesh->IsTriangleValid(iTriangle))
    return FALSE;
  // The MoxRef holds the new object and drops it on both ways out of the loop.
  MoxRef<MoxCldTopologyUtil> topology(new MoxCldTopologyUtil(mesh));
  MoxCldMeshPoint point;
  for (int i = 1; i <= iCurve->GetNumPoints(); ++i) {
    iCurve->GetMeshPoint(i, point);
    if (topology->CheckSameTriangleMeshPointTriangle(point, iTriangle)) return TRUE;
  }
  return FALSE;
}

MoxBoolean MoxCldMeshCurveUtil::IsHoleCurve(MoxCldMeshCurve* iCurve) {
  if (!iCurve || !iCurve->GetPolyMesh() || !iCurve->IsClosedLoop()) return FALSE;
  MoxRawCollint vertices;
  // A curve with a point that is not a vertex has no vertex path and so cannot be a hole curve.
  if (!iCurve->GetVertexPath(vertices)) return FALSE;
  MoxRef<MoxCldTopologyUtil> topology(new MoxCldTopologyUtil(iCurve->GetPolyMesh()));
  for (int i = 1; i < vertices.Size(); ++i)
    if (!topology->IsHoleEdge(vertices[i], vertices[i + 1])) return FALSE;
  return TRUE;
}

void MoxCldMeshCurveUtil::SortByLength(MoxListPtrMoxCldMeshCurve& ioCurves) {
  // Each length once, not once per comparison.
  std::vector<LengthEntry> entries(static_cast<size_t>(ioCurves.Size()));
  // The order list holds addresses into entries, so entries is given its full size beforehand and
  // must not grow while the list is in use.
  MoxRawCollPV order(ioCurves.Size());
  for (int i = 1; i <= ioCurves.Size(); ++i) {
    entries[i - 1] = {ioCurves[i] ? ioCurves[i]->GetLength() : 0.0, ioCurves[i]};
    order.Append(&entries[i - 1]);
  }
  MoxCldHeapSort(order, CompareLengths);
  // Every curve pointer was copied into entries first, so overwriting the list in place loses
  // none.
  for (int i = 1; i <= order.Size(); ++i) ioCurves[i] = static_cast<LengthEntry*>(order[i])->curve;
}

MoxNurbsCurve* MoxCldMeshCurveUtil::CreateNurbsCurve(MoxGeoFactory* iFactory, const MoxMathSetOfPoints& iPoints) {
  const int n = iPoints.GetNumberOfPoints();
  if (!iFactory || n < 2 || n > 9999) return nullptr;
  // With all weights equal to 1 the curve is an ordinary polyline, not a truly rational one.
  std::vector<double> knots(static_cast<size_t>(n)), weights(static_cast<size_t>(n), 1.0);
  std::vector<int> multiplicities(static_cast<size_t>(n), 1);
  for (int i = 0; i < n; ++i) knots[i] = i;
  // Doubled end knots make the curve start and end on the outer points. For n = 4 the knots 0, 1,
  // 2, 3 with multiplicities 2, 1, 1, 2 add up to 6, the n + degree + 1 that degree 1 requires.
  multiplicities.front() = multiplicities.back() = 2;
  const MoxKnotVector knotVector(1, 0, n, knots.data(), multiplicities.data());
  return iFactory->CreateNurbsCurve(knotVector, FALSE, iPoints.GetPointArray(), weights.data());
}

MoxNurbsCurve* MoxCldMeshCurveUtil::CreateNurbsCurve(MoxGeoFactory* iFactory, MoxCldMeshCurve* iCurve) {
  // The upper limit of 9999 points is left to the overload called below, which answers null as
  // well.
  if (!iFactory || !iCurve || iCurve->GetNumPoints() < 2) return nullptr;
  MoxMathSetOfPoints points;
  iCurve->GetPoints(points);
  return CreateNurbsCurve(iFactory, points);
}
