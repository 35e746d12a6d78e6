/*
 * Splits the triangles that hold the open ends of mesh curves and keeps curves, triangle index and
 * map in step with the mesh. The Run overloads lead to PreprocessEndPoints, which checks the list,
 * has IndexCurve record which curves touch which triangle, then calls FixFacePoint for the ends
 * found inside a triangle. FixFacePoint binds the touching curves, lets PreprocessFacePoint edit
 * the mesh, updates the curves and passes the old triangle's index entry to its children. Later
 * splits look curves up in that index, so it has to follow each edit.
 */
#include "MoxCldMeshCurveFixEndpointsOper.h"

#include <algorithm>

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveUpdateOper.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldTopologyUtil.h"
#include "MoxCldTriangleMap.h"
#include "MoxFatalError.h"
#include "MoxRawCollint.h"
#include "MoxRef.h"

MOX_IMPLEMENT_CLASS(MoxCldMeshCurveFixEndpointsOper, 1, "MoxCldTopologicalOper", MOX_CLD_MODULE)

MoxCldMeshCurveFixEndpointsOper::MoxCldMeshCurveFixEndpointsOper(MoxCldPolygon* iMesh) : _polygon(iMesh) {
  if (!_polygon) return;
  _polygon->AddRef();
  // Remembers whether the mesh came optimized, so that the destructor ends only an optimization
  // started here.
  _wasOptimized = _polygon->IsOptimized() != FALSE;
  if (!_wasOptimized) _polygon->Optimize();
  _topologyUtil = new MoxCldTopologyUtil(_polygon);
}

MoxCldMeshCurveFixEndpointsOper::~MoxCldMeshCurveFixEndpointsOper() {
  if (_topologyUtil) _topologyUtil->Release();
  if (!_polygon) return;
  if (!_wasOptimized) _polygon->ReleaseOptimization();
  _polygon->Release();
}

MoxBoolean MoxCldMeshCurveFixEndpointsOper::Run(const MoxListPtrMoxCldMeshCurve& iCurves,
                                                MoxCldTriangleMap* ioMap) {
  MOX_ASSERT_MSG(ioMap, "triangleMap");
  return PreprocessEndPoints(iCurves, ioMap);
}

MoxBoolean MoxCldMeshCurveFixEndpointsOper::Run(const MoxListPtrMoxCldMeshCurve& iCurves) {
  MoxRef<MoxCldTriangleMap> map(new MoxCldTriangleMap);
  return Run(iCurves, map.Get());
}

MoxBoolean MoxCldMeshCurveFixEndpointsOper::Run(MoxCldMeshCurve* iCurve) {
  if (!iCurve) return FALSE;
  MoxListPtrMoxCldMeshCurve curves;
  curves.Append(iCurve);
  return Run(curves);
}

bool MoxCldMeshCurveFixEndpointsOper::CurvesOnMesh(const MoxListPtrMoxCldMeshCurve& iCurves) const {
  if (iCurves.Size() && !iCurves[1]) return false;
  for (const MoxCldMeshCurve* curve : iCurves)
    if (curve && curve->GetPolyMesh() != _polygon) return false;
  return true;
}

void MoxCldMeshCurveFixEndpointsOper::IndexCurve(const MoxCldMeshCurve& iCurve, int iPosition,
                                                 CurveIndex& ioIndex) const {
  MoxRawCollint triangles;
  for (int k = 1; k <= iCurve.GetNumPoints(); ++k) {
    MoxCldMeshPoint point;
    iCurve.GetMeshPoint(k, point);
    int a = 0, b = 0;
    triangles.Size(0);
    // A vertex point counts for the triangles around the vertex, an edge point for up to two, a
    // face point for one. A segment inside a triangle has both ends on it, so indexing the points
    // covers the segments too.
    if (point.GetVertex(a)) {
      _polygon->GetVertexTriangles(a, triangles);
    } else if (point.GetEdge(a, b)) {
      int t0 = 0, t1 = 0;
      _polygon->GetEdgeTriangles(a, b, t0, t1);
      triangles.Append(t0);
      triangles.Append(t1);
    } else if (point.GetTriangle(a)) {
      triangles.Append(a);
    }
    for (int t : triangles) {
      if (!t) continue;
      std::vector<int>& curves = ioIndex[t];
      // Curves are indexed in rising position, so comparing with the last entry is enough to keep
      // a curve that touches the triangle at several points from being listed twice.
      if (curves.empty() || curves.back() != iPosition) curves.push_back(iPosition);
    }
  }
}

MoxBoolean MoxCldMeshCurveFixEndpointsOper::PreprocessFacePoint(const MoxCldMeshPoint& iPoint, int& ioTriangle,
                                                                MoxCldTriangleMap* ioMap) {
  MOX_ASSERT(_polygon);
  MOX_ASSERT(_topologyUtil);
  MOX_ASSERT_MSG(iPoint.GetType() == MoxCldMeshPoint::eFacePoint, "meshPoint.GetType() == eFacePoint");
  iPoint.GetTriangle(ioTriangle);
  if (!_polygon->IsTriangleValid(ioTriangle)) return FALSE;
  int w = 0;
  if (!_polygon->AddPoint(iPoint.GetPosition(), w) || w == 0) return FALSE;
  int c[3];
  _topologyUtil->GetVertices(ioTriangle, c);
  // The new triangles go in before the old one leaves, so no corner loses
  // its last triangle on the way.
  MoxRawCollint children;
  for (int k = 0; k < 3; ++k) {
    // Each child takes one side of the old triangle in its own direction plus the new vertex,
    // which keeps the orientation. Corners 4, 7, 9 with new vertex 12 give (4, 7, 12), (7, 9, 12)
    // and (9, 4, 12).
    const int corners[3] = {c[k], c[(k + 1) % 3], w};
    children.Append(_polygon->AddTriangle(corners));
  }
  _polygon->RemoveTriangle(ioTriangle);
  if (ioMap) ioMap->UpdateTriangle(ioTriangle, children);
  return TRUE;
}

MoxBoolean MoxCldMeshCurveFixEndpointsOper::FixFacePoint(const MoxCldMeshPoint& iPoint,
                                                         const MoxListPtrMoxCldMeshCurve& iCurves,
                                                         CurveIndex& ioIndex, MoxCldTriangleMap* ioMap) {
  int triangle = 0;
  iPoint.GetTriangle(triangle);
  std::vector<int> touching = ioIndex[triangle];
  std::sort(touching.begin(), touching.end());
  touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
  MoxListPtrMoxCldMeshCurve bound;
  for (int position : touching) bound.Append(iCurves[position]);
  MoxRef<MoxCldMeshCurveUpdateOper> update(new MoxCldMeshCurveUpdateOper);
  // The curves are bound while the old triangle is still in the mesh, and a refusal here returns
  // before anything is edited.
  if (!update->SetPolyMeshCurves(bound)) return FALSE;
  MoxRef<MoxCldTriangleMap> split(new MoxCldTriangleMap);
  if (!PreprocessFacePoint(iPoint, triangle, split.Get())) return FALSE;
  const MoxBoolean updated = update->Run(split.Get());
  // Done whatever the update answered: the mesh has been split by now, so ioMap must record the
  // replacement even when the update failed.
  ioMap->Update(*split);
  // Only curves that touched the old triangle can touch its children.
  MoxRawCollint children;
  split->GetChildren(triangle, children);
  for (int child : children) ioIndex[child] = touching;
  ioIndex.erase(triangle);
  return updated;
}

MoxBoolean MoxCldMeshCurveFixEndpointsOper::PreprocessEndPoints(const MoxListPtrMoxCldMeshCurve& iCurves,
                                                                MoxCldTriangleMap* ioMap) {
  MOX_ASSERT(_polygon);
  if (!CurvesOnMesh(iCurves)) return FALSE;
  CurveIndex index;
  for (int i = 1; i <= iCurves.Size(); ++i)
    if (iCurves[i]) IndexCurve(*iCurves[i], i, index);
  MoxBoolean result = TRUE;
  for (int i = 1; i <= iCurves.Size() && result; ++i) {
    MoxCldMeshCurve* curve = iCurves[i];
    if (!curve || curve->GetNumPoints() == 0) continue;
    MoxCldMeshPoint start, end;
    curve->GetStartPoint(start);
    curve->GetEndPoint(end);
    // A curve with a single point also stops here, as both its ends are the same point.
    if (start == end) continue;
    if (start.GetType() == MoxCldMeshPoint::eFacePoint) result = FixFacePoint(start, iCurves, index, ioMap);
    if (!result) break;
    // Splitting at the start may have changed the end too: if both lay in triangle 5, that
    // triangle is gone and the copy read above still names it.
    curve->GetEndPoint(end);
    if (end.GetType() == MoxCldMeshPoint::eFacePoint) result = FixFacePoint(end, iCurves, index, ioMap);
  }
  return result;
}
