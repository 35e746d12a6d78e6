/*
 * Moves edge points that lie very close to an end of their edge onto that vertex, editing the
 * curves in place. For each curve, Run first collects the vertices that need snapping, then makes
 * one pass over the curve per vertex. The vertex list is shared by the whole call and grows from
 * curve to curve, so list order can influence the result.
 */
#include "MoxCldMeshCurveRelaxOper.h"

#include <algorithm>

#include "MoxCldGeometryUtil.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldTolerances.h"
#include "MoxFatalError.h"

MOX_IMPLEMENT_CLASS(MoxCldMeshCurveRelaxOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

MoxCldMeshCurveRelaxOper::MoxCldMeshCurveRelaxOper(MoxCldPolygon* iMesh) : _mesh(iMesh) {
  if (!_mesh) return;
  _mesh->AddRef();
  _geometryUtil = new MoxCldGeometryUtil(_mesh);
  _tolerance = MoxCldTolerances::TolG0(_mesh);
}

MoxCldMeshCurveRelaxOper::~MoxCldMeshCurveRelaxOper() {
  if (_geometryUtil) _geometryUtil->Release();
  if (_mesh) _mesh->Release();
}

MoxBoolean MoxCldMeshCurveRelaxOper::Run(const MoxListPtrMoxCldMeshCurve& iCurves) {
  MoxRawCollint vertices;
  for (MoxCldMeshCurve* curve : iCurves) {
    if (!curve) continue;
    // The list is not emptied between curves, so this call adds to the vertices already found.
    GetVertices(curve, vertices);
    if (vertices.Size()) Relax(curve, vertices);
  }
  return TRUE;
}

bool MoxCldMeshCurveRelaxOper::NearEnds(const MoxCldMeshPoint& iPoint, bool& oNearA, bool& oNearB) const {
  oNearA = oNearB = false;
  int a = 0, b = 0;
  if (!iPoint.GetEdge(a, b)) return false;
  const MoxMathPoint pa = _geometryUtil->GetVertexPoint(a), pb = _geometryUtil->GetVertexPoint(b);
  const MoxMathPoint x = iPoint.GetPosition();
  // The radius scales with the edge but does not fall below the mesh tolerance: with tolerance
  // 0.005, an edge of length 10 gives 0.01 and an edge of length 1 gives 0.005.
  const double r = std::max(0.001 * pa.DistanceTo(pb), _tolerance);
  oNearA = pa.DistanceTo(x) < r;
  oNearB = pb.DistanceTo(x) < r;
  return true;
}

MoxBoolean MoxCldMeshCurveRelaxOper::GetVertices(MoxCldMeshCurve* iCurve, MoxRawCollint& ioVertices) const {
  MOX_ASSERT(_geometryUtil);
  if (!iCurve) return FALSE;
  for (int i = 1; i <= iCurve->GetNumPoints(); ++i) {
    MoxCldMeshPoint point;
    iCurve->GetMeshPoint(i, point);
    bool nearA = false, nearB = false;
    if (!NearEnds(point, nearA, nearB) || !(nearA || nearB)) continue;
    int a = 0, b = 0;
    point.GetEdge(a, b);
    // On an edge shorter than twice the radius a point can be near both ends; the first vertex is
    // then chosen.
    const int vertex = nearA ? a : b;
    if (!ioVertices.Locate(vertex)) ioVertices.Append(vertex);
  }
  return TRUE;
}

void MoxCldMeshCurveRelaxOper::SnapTo(MoxCldMeshCurve& ioCurve, int iVertex) const {
  MOX_ASSERT(_geometryUtil);
  for (int i = 1; i <= ioCurve.GetNumPoints(); ++i) {
    MoxCldMeshPoint point;
    ioCurve.GetMeshPoint(i, point);
    bool nearA = false, nearB = false;
    if (!NearEnds(point, nearA, nearB)) continue;
    int a = 0, b = 0;
    point.GetEdge(a, b);
    if (!(iVertex == a && nearA) && !(iVertex == b && nearB)) continue;
    MoxCldMeshPoint snapped;
    snapped.SetVertex(iVertex);
    snapped.SetPosition(_geometryUtil->GetVertexPoint(iVertex));
    // The point is now a vertex point, which NearEnds rejects, so vertices later in the list
    // cannot move it again.
    ioCurve.SetMeshPoint(i, snapped);
  }
}

MoxBoolean MoxCldMeshCurveRelaxOper::Relax(MoxCldMeshCurve* iCurve, const MoxRawCollint& iVertices) {
  if (!iCurve) return FALSE;
  for (int vertex : iVertices) {
    SnapTo(*iCurve, vertex);
    // Merging waits until SnapTo has finished its pass, because removing points shifts the numbers
    // that loop runs on.
    iCurve->RemoveDuplicates();
  }
  return TRUE;
}

MoxBoolean MoxCldMeshCurveRelaxOper::Relax(MoxCldMeshCurve* iCurve, int iVertex) {
  if (!iCurve) return FALSE;
  SnapTo(*iCurve, iVertex);
  iCurve->RemoveDuplicates();
  return TRUE;
}
