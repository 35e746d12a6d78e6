/*
 * Drops the middle point of redundant triples in a single forward scan over each curve. Both Run
 * forms end in FilterMeshCurve, which keeps a stack of accepted points and asks IsRedundant about
 * its top two and the next point. The decision rests on point types and mesh topology, not on
 * distances.
 */
#include "MoxCldMeshCurveFilterOper.h"

#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldTopologyUtil.h"
#include "MoxFatalError.h"

MOX_IMPLEMENT_CLASS(MoxCldMeshCurveFilterOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

MoxCldMeshCurveFilterOper::MoxCldMeshCurveFilterOper(MoxCldPolygon* iMesh) : _mesh(iMesh) {
  if (!_mesh) return;
  _mesh->AddRef();
  _wasOptimized = _mesh->IsOptimized() != FALSE;
  if (!_wasOptimized) _mesh->Optimize();
  _topologyUtil = new MoxCldTopologyUtil(_mesh);
}

MoxCldMeshCurveFilterOper::~MoxCldMeshCurveFilterOper() {
  if (_topologyUtil) _topologyUtil->Release();
  if (!_mesh) return;
  if (!_wasOptimized) _mesh->ReleaseOptimization();
  _mesh->Release();
}

MoxBoolean MoxCldMeshCurveFilterOper::Run(MoxCldMeshCurve* iCurve) { return FilterMeshCurve(iCurve); }

MoxBoolean MoxCldMeshCurveFilterOper::Run(const MoxListPtrMoxCldMeshCurve& iCurves) {
  // The curves before a failing entry have already been filtered in place and stay so.
  for (MoxCldMeshCurve* curve : iCurves)
    if (!FilterMeshCurve(curve)) return FALSE;
  return TRUE;
}

bool MoxCldMeshCurveFilterOper::IsRedundant(const MoxCldMeshPoint& iP, const MoxCldMeshPoint& iQ,
                                            const MoxCldMeshPoint& iR) const {
  using Point = MoxCldMeshPoint;
  const Point::MeshPointType p = iP.GetType(), q = iQ.GetType(), r = iR.GetType();
  if (p == Point::eEdgePoint && r == Point::eEdgePoint) {
    if (q == Point::eVertexPoint || q == Point::eEdgePoint)
      return MoxCldTopologyUtil::SameEdge(iP, iQ) && MoxCldTopologyUtil::SameEdge(iP, iR);
    int triangle = 0;
    if (!iQ.GetTriangle(triangle)) return false;
    return _topologyUtil->CheckSameTriangleMeshPointTriangle(iP, triangle) &&
           _topologyUtil->CheckSameTriangleMeshPointTriangle(iR, triangle);
  }
  if (p == Point::eVertexPoint && q == Point::eEdgePoint && r == Point::eVertexPoint) {
    int v = 0, w = 0, a = 0, b = 0;
    iP.GetVertex(v);
    iR.GetVertex(w);
    iQ.GetEdge(a, b);
    // With p and r both at vertex 7, a q on edge (7, 9) is redundant, while a q on edge (8, 9)
    // stays.
    return v == w && (v == a || v == b);
  }
  return false;
}

MoxBoolean MoxCldMeshCurveFilterOper::FilterMeshCurve(MoxCldMeshCurve* iCurve) const {
  MOX_ASSERT(_topologyUtil);
  if (!iCurve) return FALSE;
  const int n = iCurve->GetNumPoints();
  if (n < 3) return TRUE;
  // kept holds the points before the scan's triple; a removal steps back
  // one triple by testing the new last two kept points against the same r.
  std::vector<MoxCldMeshPoint> kept;
  kept.reserve(static_cast<size_t>(n));
  bool removed = false;
  for (int k = 1; k <= n; ++k) {
    MoxCldMeshPoint r;
    iCurve->GetMeshPoint(k, r);
    // A loop, because one removal can expose another. Take f1, f2, t, f3, with f1, f2 and f3 on
    // one edge and t inside a triangle of that edge: f3 first removes t, then f2, leaving f1, f3.
    // The size test means the first point is never removed.
    while (kept.size() >= 2 && IsRedundant(kept[kept.size() - 2], kept.back(), r)) {
      kept.pop_back();
      removed = true;
    }
    kept.push_back(r);
  }
  if (!removed) return TRUE;
  // The curve is rewritten only after the scan has read all its points, and not at all when
  // nothing was removed.
  iCurve->RemoveAllPoints();
  for (const MoxCldMeshPoint& point : kept) iCurve->AppendPoint(point);
  return TRUE;
}
