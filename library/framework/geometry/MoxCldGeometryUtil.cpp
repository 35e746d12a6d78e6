/*
 * Answers geometric questions about one mesh: points, normals, angles, longest edges and the
 * projection of a point onto it. The constructor takes a reference to the mesh and has it
 * optimized if it was not already; the destructor undoes just that. Queries check their vertex or
 * triangle numbers by assertion before reading the mesh. The angle and longest-edge queries all
 * start from the corner points that GetPoints fetches.
 */
#include "MoxCldGeometryUtil.h"

#include "MoxCldMeshPoint.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldTolerances.h"
#include "MoxCldTopologyUtil.h"
#include "MoxCldTriangleUtil.h"
#include "MoxFatalError.h"

MOX_IMPLEMENT_CLASS(MoxCldGeometryUtil, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

MoxCldGeometryUtil::MoxCldGeometryUtil(MoxCldPolygon* iPolygon) : _polygon(iPolygon) {
  // A null mesh is accepted here, but the Check methods assert on it later.
  if (!_polygon) return;
  _polygon->AddRef();
  // Remembered so that the destructor releases the optimization only if this object asked for it,
  // leaving one set up by someone else in place.
  _wasOptimized = _polygon->IsOptimized() ? true : false;
  if (!_wasOptimized) _polygon->Optimize();
  _topology = new MoxCldTopologyUtil(_polygon);
}

MoxCldGeometryUtil::~MoxCldGeometryUtil() {
  // The topology helper was built on the mesh, so it is let go before the optimization and the
  // mesh reference.
  if (_topology) _topology->Release();
  if (!_polygon) return;
  if (!_wasOptimized) _polygon->ReleaseOptimization();
  _polygon->Release();
}

void MoxCldGeometryUtil::CheckTriangle(int triangle) const {
  MOX_ASSERT(_polygon);
  // Only the range is checked, so a deleted triangle passes; GetPoints allows for its zero
  // corners.
  MOX_ASSERT(triangle > 0 && triangle <= _polygon->GetNbTriangles());
}

void MoxCldGeometryUtil::CheckVertex(int vertex) const {
  MOX_ASSERT(_polygon);
  MOX_ASSERT(vertex >= 1 && vertex <= _polygon->GetNbPoints());
}

// Checks that both numbers are vertices, not that an edge joins them.
void MoxCldGeometryUtil::CheckEdge(int vertex0, int vertex1) const {
  MOX_ASSERT(_polygon);
  MOX_ASSERT(vertex0 >= 1 && vertex0 <= _polygon->GetNbPoints());
  MOX_ASSERT(vertex1 >= 1 && vertex1 <= _polygon->GetNbPoints());
}

MoxMathPoint MoxCldGeometryUtil::GetVertexPoint(int iVertex) const {
  CheckVertex(iVertex);
  MoxMathPoint p;
  _polygon->GetPoint(iVertex, p);
  return p;
}

void MoxCldGeometryUtil::GetPoints(int iTriangle, MoxMathPoint& oP0, MoxMathPoint& oP1, MoxMathPoint& oP2) const {
  CheckTriangle(iTriangle);
  int c[3];
  _polygon->GetTriangle(iTriangle, c);
  // A deleted triangle has zero corners; its points stay at the origin.
  oP0 = oP1 = oP2 = MoxMathPoint();
  if (c[0] > 0) _polygon->GetPoint(c[0], oP0);
  if (c[1] > 0) _polygon->GetPoint(c[1], oP1);
  if (c[2] > 0) _polygon->GetPoint(c[2], oP2);
}

MoxMathVector MoxCldGeometryUtil::GetVertexNormal(int iVertex) const {
  CheckVertex(iVertex);
  MoxMathVector n;
  _polygon->GetVertexNormal(iVertex, n, TRUE);
  return n.GetNormalized();
}

MoxMathVector MoxCldGeometryUtil::GetTriangleNormal(int iTriangle) const {
  CheckTriangle(iTriangle);
  MoxMathVector n;
  _polygon->GetTriangleNormal(iTriangle, n, TRUE);
  return n.GetNormalized();
}

// Sums the unit normals of the adjacent triangles, so each counts equally whatever its area. A
// border edge, with one triangle number at 0, gets the normal of its single triangle. Normals (0,
// 0, 1) and (1, 0, 0) give about (0.707, 0, 0.707).
MoxMathVector MoxCldGeometryUtil::GetEdgeNormal(int iVertexA, int iVertexB) const {
  CheckEdge(iVertexA, iVertexB);
  int t0 = 0, t1 = 0;
  _polygon->GetEdgeTriangles(iVertexA, iVertexB, t0, t1);
  MoxMathVector sum;
  if (t0 > 0) sum += GetTriangleNormal(t0);
  if (t1 > 0) sum += GetTriangleNormal(t1);
  return sum.GetNormalized();
}

// Tries vertex, then edge, then triangle; oNormal is left untouched when the point is on none of
// them.
MoxBoolean MoxCldGeometryUtil::GetMeshPointNormal(const MoxCldMeshPoint& iPoint, MoxMathVector& oNormal) const {
  MOX_ASSERT(_polygon);
  int a = 0, b = 0;
  if (iPoint.GetVertex(a)) {
    oNormal = GetVertexNormal(a);
    return TRUE;
  }
  if (iPoint.GetEdge(a, b)) {
    oNormal = GetEdgeNormal(a, b);
    return TRUE;
  }
  if (iPoint.GetTriangle(a)) {
    oNormal = GetTriangleNormal(a);
    return TRUE;
  }
  return FALSE;
}

double MoxCldGeometryUtil::GetEdgeLength(int iVertexA, int iVertexB) const {
  CheckEdge(iVertexA, iVertexB);
  MoxMathPoint a, b;
  _polygon->GetPoint(iVertexA, a);
  _polygon->GetPoint(iVertexB, b);
  return a.DistanceTo(b);
}

void MoxCldGeometryUtil::GetAngles(int iTriangle, double& oA0, double& oA1, double& oA2) const {
  MoxMathPoint p0, p1, p2;
  GetPoints(iTriangle, p0, p1, p2);
  MoxCldTriangleUtil::GetTriangleAngles(p0, p1, p2, &oA0, &oA1, &oA2);
}

// The strict comparison gives a tie to the lowest corner index, whereas GetMinimumAngle gives it
// to the highest. Three equal angles thus yield corners 0 and 2.
void MoxCldGeometryUtil::GetMaximumAngle(int iTriangle, int& oIndex, double& oAngle) const {
  double a[3];
  GetAngles(iTriangle, a[0], a[1], a[2]);
  oIndex = 0;
  for (int i = 1; i < 3; ++i)
    if (a[i] > a[oIndex]) oIndex = i;
  oAngle = a[oIndex];
}

void MoxCldGeometryUtil::GetMinimumAngle(int iTriangle, int& oIndex, double& oAngle) const {
  double a[3];
  GetAngles(iTriangle, a[0], a[1], a[2]);
  oIndex = 0;
  for (int i = 1; i < 3; ++i)
    if (a[i] <= a[oIndex]) oIndex = i;
  oAngle = a[oIndex];
}

void MoxCldGeometryUtil::GetSortedAngles(int iTriangle, double& oMax, double& oMid, double& oMin) const {
  int iMax, iMid, iMin;
  GetSortedAngles(iTriangle, oMax, oMid, oMin, iMax, iMid, iMin);
}

void MoxCldGeometryUtil::GetSortedAngles(int iTriangle, double& oMax, double& oMid, double& oMin, int& oIndexMax,
                                         int& oIndexMid, int& oIndexMin) const {
  double a[3];
  GetAngles(iTriangle, a[0], a[1], a[2]);
  // The same tie rules as GetMaximumAngle and GetMinimumAngle, so the two
  // indices always differ and the middle one is what is left.
  int hi = 0, lo = 0;
  for (int i = 1; i < 3; ++i) {
    if (a[i] > a[hi]) hi = i;
    if (a[i] <= a[lo]) lo = i;
  }
  if (hi == lo) {  // only for NaN angles, which compare false
    hi = 0;
    lo = 2;
  }
  // The three indices sum to 3, so the remaining one follows by subtraction. Angles 30, 90, 60
  // give hi = 1, lo = 0 and mid = 2.
  const int mid = 3 - hi - lo;
  oMax = a[hi];
  oMid = a[mid];
  oMin = a[lo];
  oIndexMax = hi;
  oIndexMid = mid;
  oIndexMin = lo;
}

// Edge k joins corner k to corner (k + 1) mod 3. Squared lengths order the edges just as lengths
// do, without square roots. A tie goes to the highest edge number, so a deleted triangle, with all
// its points at the origin, answers 2.
int MoxCldGeometryUtil::GetMaximumEdge(int iTriangle) const {
  MoxMathPoint p[3];
  GetPoints(iTriangle, p[0], p[1], p[2]);
  int longest = 0;
  double best = p[0].SquareDistanceTo(p[1]);
  for (int k = 1; k < 3; ++k) {
    const double l = p[k].SquareDistanceTo(p[(k + 1) % 3]);
    if (l >= best) {
      best = l;
      longest = k;
    }
  }
  return longest;
}

// Compares against the single edge that GetMaximumEdge picks: if edges 0 and 1 share the greatest
// length, only edge 1 passes.
MoxBoolean MoxCldGeometryUtil::IsMaximumEdge(int iTriangle, int iVertexA, int iVertexB) const {
  if (!_topology) return FALSE;
  const int k = GetMaximumEdge(iTriangle);
  int a = 0, b = 0;
  _topology->GetEdgeVertices(iTriangle, k, a, b);
  return MoxCldTopologyUtil::EdgeEqual(a, b, iVertexA, iVertexB);
}

MoxBoolean MoxCldGeometryUtil::ProjectPoint(const MoxMathPoint& iPoint, MoxCldMeshPoint& oPoint) const {
  MOX_ASSERT(_polygon);
  MoxMathPoint closest;
  int kind = MoxCldPolygon::eProjectionFailed, e1 = 0, e2 = 0;
  if (!_polygon->ProjectPoint(closest, iPoint, kind, e1, e2, MoxCldTolerances::TolG0(_polygon))) return FALSE;
  // The kind decides how e1 and e2 are read: a vertex, the two ends of an edge, or a triangle in
  // e1 alone.
  switch (kind) {
    case MoxCldPolygon::eProjectionOnVertex: {
      MoxMathPoint position;
      // The vertex's own coordinates are stored instead of the computed closest point, so position
      // and vertex agree exactly.
      _polygon->GetPoint(e1, position);
      oPoint.SetVertex(e1);
      oPoint.SetPosition(position);
      return TRUE;
    }
    case MoxCldPolygon::eProjectionOnEdge: {
      MoxMathPoint a, b;
      _polygon->GetPoint(e1, a);
      _polygon->GetPoint(e2, b);
      const MoxMathVector ab = b - a;
      const double squareLength = ab.SquareNorm();
      // Puts the position back on the line through the edge. For a = (0, 0, 0), b = (10, 0, 0) and
      // closest = (4, 0.001, 0), t is 40 / 100 = 0.4 and the position is (4, 0, 0). A zero-length
      // edge takes t = 0, which is its first end.
      const double t = squareLength > 0.0 ? (closest - a).Dot(ab) / squareLength : 0.0;
      oPoint.SetEdge(e1, e2);
      oPoint.SetPosition(a + ab * t);
      return TRUE;
    }
    case MoxCldPolygon::eProjectionOnTriangle:
      oPoint.SetTriangle(e1);
      oPoint.SetPosition(closest);
      return TRUE;
    default:
      return FALSE;
  }
}
