/*
 * Finds where a stored plane cuts the edges and triangles of one mesh. Setup references the mesh,
 * brings it into its optimized state and creates the two helpers on it; the destructor undoes this
 * in reverse order. SetPlane has to come before the crossing tests, which answer FALSE without a
 * plane. Distances are sorted into sides by the tolerance; the edge test compares the sides of its
 * two ends, and the triangle test looks for a corner in the plane before it asks the edge test.
 */
#include "MoxCldPlanarSectionUtil.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "MoxCldGeometryUtil.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldTopologyUtil.h"

MOX_IMPLEMENT_CLASS(MoxCldPlanarSectionUtil, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

MoxCldPlanarSectionUtil::MoxCldPlanarSectionUtil(MoxCldPolygon* iMesh) { Setup(iMesh); }

MoxCldPlanarSectionUtil::MoxCldPlanarSectionUtil(const MoxCldPlanarSectionUtil& iCopy) : MoxBaseUnknown() {
  Setup(iCopy._polygon);
  SetPlane(iCopy._plane);
}

void MoxCldPlanarSectionUtil::Setup(MoxCldPolygon* iMesh) {
  _polygon = iMesh;
  if (!_polygon) return;
  _polygon->AddRef();
  // Remembered so that the destructor drops the optimization if it was raised here and leaves one
  // that was already there.
  _wasOptimized = _polygon->IsOptimized();
  if (!_wasOptimized) _polygon->Optimize();
  _topologyUtil = new (std::nothrow) MoxCldTopologyUtil(_polygon);
  _geometryUtil = new (std::nothrow) MoxCldGeometryUtil(_polygon);
}

MoxCldPlanarSectionUtil::~MoxCldPlanarSectionUtil() {
  if (_geometryUtil) _geometryUtil->Release();
  if (_topologyUtil) _topologyUtil->Release();
  if (_polygon) {
    if (!_wasOptimized) _polygon->ReleaseOptimization();
    _polygon->Release();
  }
}

void MoxCldPlanarSectionUtil::SetPlane(const MoxMathPlane& iPlane) {
  _plane = iPlane;
  _planeSet = !iPlane.IsDegenerate();
  const MoxMathVector& normal = iPlane.GetNormal();
  const MoxMathPoint& origin = iPlane.GetOrigin();
  for (int k = 0; k < 3; ++k) {
    _normal[k] = normal[k];
    _origin[k] = origin[k];
  }
}

MoxMathPlane MoxCldPlanarSectionUtil::GetSectionPlane(const MoxCldMeshPoint& iStart,
                                                      const MoxCldMeshPoint& iEnd) const {
  const MoxMathPoint start = iStart.GetPosition();
  if (!_geometryUtil) return MoxMathPlane(start, MoxMathVector(), MoxMathVector());
  MoxMathVector normalStart, normalEnd;
  // A missing normal counts as zero, so the other end's normal alone then sets the tilt of the
  // plane.
  if (!_geometryUtil->GetMeshPointNormal(iStart, normalStart)) normalStart = MoxMathVector();
  if (!_geometryUtil->GetMeshPointNormal(iEnd, normalEnd)) normalEnd = MoxMathVector();
  return MoxMathPlane(start, iEnd.GetPosition() - start, normalStart + normalEnd);
}

double MoxCldPlanarSectionUtil::SignedDistance(int iVertex) const {
  MoxMathPoint point;
  _polygon->GetPoint(iVertex, point);
  return SignedDistance(point);
}

MoxBoolean MoxCldPlanarSectionUtil::FindIntersection(int iVertexA, int iVertexB, MoxMathPoint& oPoint,
                                                     int& oVertex) const {
  oVertex = 0;
  if (!_geometryUtil || !_planeSet) return FALSE;
  MoxMathPoint a, b;
  _polygon->GetPoint(iVertexA, a);
  _polygon->GetPoint(iVertexB, b);
  const double dA = SignedDistance(a);
  const double dB = SignedDistance(b);
  const int sideA = Side(dA);
  const int sideB = Side(dB);
  if (sideA == 0) {
    oPoint = a;
    oVertex = iVertexA;
    return TRUE;
  }
  if (sideB == 0) {
    oPoint = b;
    oVertex = iVertexB;
    return TRUE;
  }
  if (sideA == sideB) return FALSE;
  // Both distances exceed the tolerance here, so the sum cannot be zero. With dA = 1 and dB = -3,
  // t is 1 / 4 and the point lies a quarter of the way from A to B.
  const double t = std::min(1.0, std::fabs(dA) / (std::fabs(dA) + std::fabs(dB)));
  oPoint = MoxMathPoint((1.0 - t) * a.GetX() + t * b.GetX(), (1.0 - t) * a.GetY() + t * b.GetY(),
                        (1.0 - t) * a.GetZ() + t * b.GetZ());
  return TRUE;
}

MoxBoolean MoxCldPlanarSectionUtil::FindIntersection(int iTriangle, MoxMathPoint& oPoint, int& oA, int& oB) const {
  if (!_geometryUtil || !_topologyUtil || !_planeSet) return FALSE;
  int corners[3];
  _topologyUtil->GetVertices(iTriangle, corners);
  for (int k = 0; k < 3; ++k) {
    MoxMathPoint point;
    _polygon->GetPoint(corners[k], point);
    if (std::fabs(SignedDistance(point)) < _tolerance) {
      oPoint = point;
      oA = oB = corners[k];
      return TRUE;
    }
  }
  // The loop goes on after a hit: with corners 1, 2, 3 and corner 1 alone above the plane, edges
  // (1, 2) and (3, 1) are both crossed and (3, 1) is returned.
  MoxBoolean found = FALSE;
  for (int k = 0; k < 3; ++k) {
    const int va = corners[k];
    const int vb = corners[(k + 1) % 3];
    MoxMathPoint point;
    int vertex = 0;
    if (!FindIntersection(va, vb, point, vertex)) continue;
    found = TRUE;
    oPoint = point;
    oA = vertex ? vertex : va;
    oB = vertex ? vertex : vb;
  }
  return found;
}
