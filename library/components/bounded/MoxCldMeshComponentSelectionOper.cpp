/*
 * Grows a triangle region from a point out to a set of curves. The curves are cut into stretches
 * and imprinted on the mesh, the point is then projected to find a seed triangle, and a fill runs
 * from that seed with the stretches as walls. The stored results are written only in that last
 * step, so a run that answers FALSE leaves the earlier selection standing.
 */
#include "MoxCldMeshComponentSelectionOper.h"

#include "MoxCldGeometryUtil.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveHoleSegmentOper.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldMeshSectionOper.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldSeedFillOper.h"
#include "MoxCldTopologyUtil.h"
#include "MoxCldUtil.h"
#include "MoxFatalError.h"
#include "MoxMathPoint.h"
#include "MoxRef.h"

MOX_IMPLEMENT_CLASS(MoxCldMeshComponentSelectionOper, 1, "MoxCldTopologicalOper", MOX_CLD_MODULE)

MoxCldMeshComponentSelectionOper::MoxCldMeshComponentSelectionOper(MoxCldPolygon* iMesh) : _polygon(iMesh) {
  // Without a mesh both helpers stay null too, and the destructor has nothing to release.
  if (!_polygon) return;
  _polygon->AddRef();
  _topologyUtil = new MoxCldTopologyUtil(_polygon);
  _geometryUtil = new MoxCldGeometryUtil(_polygon);
}

MoxCldMeshComponentSelectionOper::~MoxCldMeshComponentSelectionOper() {
  if (_geometryUtil) _geometryUtil->Release();
  if (_topologyUtil) _topologyUtil->Release();
  if (_polygon) _polygon->Release();
}

MoxBoolean MoxCldMeshComponentSelectionOper::Run(MoxCldMeshCurve* iCurve, const MoxMathPoint& iPoint) {
  MoxListPtrMoxCldMeshCurve curves;
  curves.Append(iCurve);
  return Run(curves, iPoint);
}

MoxBoolean MoxCldMeshComponentSelectionOper::Run(const MoxListPtrMoxCldMeshCurve& iCurves, const MoxMathPoint& iPoint) {
  if (!_polygon) return TRUE;
  MoxListPtrMoxCldMeshCurve walls;
  const MoxBoolean embedded = EmbedCurves(iCurves, walls);
  // The seed is looked up only after the imprint, because the imprint edits the mesh and a
  // triangle number taken earlier might no longer be the one under the point.
  if (embedded) Select(SeedTriangle(iPoint), walls);
  // Reached on failure too, since a failed imprint still leaves new curves in the list.
  MoxCldUtil::ReleaseObjects(walls);
  return embedded;
}

MoxBoolean MoxCldMeshComponentSelectionOper::EmbedCurves(const MoxListPtrMoxCldMeshCurve& iCurves,
                                                         MoxListPtrMoxCldMeshCurve& oWalls) {
  // A curve the imprint cannot take would leave a gap in the walls.
  for (const MoxCldMeshCurve* curve : iCurves)
    if (curve && (curve->GetPolyMesh() != _polygon || !curve->IsRegular())) return FALSE;
  // Every curve is cut on the mesh as it is, before any imprint edits it.
  MoxRef<MoxCldMeshCurveHoleSegmentOper> stretches(new MoxCldMeshCurveHoleSegmentOper(_polygon));
  for (MoxCldMeshCurve* curve : iCurves)
    if (curve) stretches->Run(curve, oWalls);
  // No stretch is left when the list is empty, holds only null entries, or its curves run wholly
  // along holes; the fill then has no walls.
  if (oWalls.Size() == 0) return TRUE;
  MoxRef<MoxCldMeshSectionOper> imprint(new MoxCldMeshSectionOper(_polygon));
  imprint->SetCallback(GetCallback());
  const MoxBoolean result = imprint->Run(oWalls);
  imprint->SetCallback(nullptr);
  return result;
}

int MoxCldMeshComponentSelectionOper::SeedTriangle(const MoxMathPoint& iPoint) const {
  MOX_ASSERT(_polygon);
  MOX_ASSERT(_topologyUtil);
  MOX_ASSERT(_geometryUtil);
  MoxCldMeshPoint point;
  // A failed projection gives 0, which is no triangle number, so the check below stops the run.
  const int iSeedTri = _geometryUtil->ProjectPoint(iPoint, point) ? _topologyUtil->GetTriangle(point) : 0;
  MOX_ASSERT(_polygon->IsTriangleValid(iSeedTri));
  return iSeedTri;
}

void MoxCldMeshComponentSelectionOper::Select(int iSeedTri, const MoxListPtrMoxCldMeshCurve& iWalls) {
  MoxRef<MoxCldSeedFillOper> fill(new MoxCldSeedFillOper);
  fill->SetPolyMesh(_polygon);
  fill->AddVertexPaths(iWalls);
  MoxRawCollint seeds;
  seeds.Append(iSeedTri);
  fill->RunOnSelectedTriangles(seeds);
  fill->GetSelectedTriangles(_selectedTriangles);
  fill->GetSelectedVertices(_selectedVertices);
}
