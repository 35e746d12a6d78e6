/*
 * Maps curve points onto a mesh and joins them into regular mesh curves. The constructor readies
 * the mesh and its hole curves, a setter stores the points, and Run sends them through mapping,
 * filtering and regularising in that order. The direction flag picks one of two mappings for a
 * run; both end in the same classifier, which turns a position and a triangle into a mesh point.
 * The points must be set before Run.
 */
#include "MoxCldCurve2MeshCurveOper.h"

#include "MoxCldCurveSamplingOper.h"
#include "MoxCldHolesExtractOper.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveFilterOper.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldMeshPointClassifier.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldProjCrv2MeshDirOper.h"
#include "MoxCldRegularizeOper.h"
#include "MoxCldTolerances.h"
#include "MoxCldUtil.h"
#include "MoxFatalError.h"
#include "MoxRawCollint.h"

MOX_IMPLEMENT_CLASS(MoxCldCurve2MeshCurveOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

MoxCldCurve2MeshCurveOper::MoxCldCurve2MeshCurveOper(MoxCldPolygon* iMesh) : _pMesh(iMesh) {
  if (!_pMesh) return;
  _pMesh->AddRef();
  // The state found here is remembered so that the destructor undoes only an optimization made by
  // this operator.
  _wasOptimized = _pMesh->IsOptimized() != FALSE;
  if (!_wasOptimized) _pMesh->Optimize();
  MoxRef<MoxCldHolesExtractOper> holes(new MoxCldHolesExtractOper);
  holes->Run(_pMesh, _holes);
}

MoxCldCurve2MeshCurveOper::~MoxCldCurve2MeshCurveOper() {
  // The projector was built on the mesh, so it goes first, while the mesh is still referenced and
  // optimized.
  _projector.Reset();
  MoxCldUtil::ReleaseObjects(_holes);
  if (!_pMesh) return;
  if (!_wasOptimized) _pMesh->ReleaseOptimization();
  _pMesh->Release();
}

void MoxCldCurve2MeshCurveOper::SetCurve(const MoxCurve* iCurve, double iStep, double iSag, bool iClosed) {
  MoxRef<MoxCldCurveSamplingOper> sampler(new MoxCldCurveSamplingOper);
  if (sampler->Run(iCurve, iStep, iSag)) sampler->GetSamplePoints(_curvePoints);
  if (!iClosed) return;
  const int n = _curvePoints.GetNumberOfPoints();
  MOX_ASSERT_MSG(n > 0, "aPts != NULL");
  // Indices run from 0: with 5 samples, point 4 takes the position of point 0 and the count stays
  // 5.
  _curvePoints.SetPoint(n - 1, _curvePoints.GetPoint(0));
}

void MoxCldCurve2MeshCurveOper::SetCurvePoints(const MoxMathSetOfPoints& iPoints) {
  _curvePoints = iPoints;
  if (_curvePoints.GetNumberOfPoints() != 2) return;
  const MoxMathPoint p0 = iPoints.GetPoint(0), p1 = iPoints.GetPoint(1);
  _curvePoints.SetNumberOfPoints(3);
  // For (0,0,0) and (10,0,0) the set becomes (0,0,0), (5,0,0), (10,0,0). The old second point is
  // overwritten here and written back from p1 at index 2.
  _curvePoints.SetPoint(1, p0 + (p1 - p0) * 0.5);
  _curvePoints.SetPoint(2, p1);
}

void MoxCldCurve2MeshCurveOper::SetDirection(const MoxMathVector& iDirection) {
  _direction = iDirection;
  _directionSet = true;
}

bool MoxCldCurve2MeshCurveOper::PrepareMapping() {
  if (_directionSet) {
    _projector.Reset(new MoxCldProjCrv2MeshDirOper(_pMesh, &_direction));
    return false;
  }
  if (_pMesh->IsProjectionPrepared()) return false;
  _pMesh->PrepareProjection(TRUE);
  return true;
}

MoxBoolean MoxCldCurve2MeshCurveOper::Run(MoxListPtrMoxCldMeshCurve& oCurves) {
  // The leftovers of the last run go before the early exit, so a refused run reports zero mapped
  // and filtered points.
  _projector.Reset();
  _nbMapped = _nbFiltered = 0;
  if (!_pMesh || _curvePoints.GetNumberOfPoints() < 2) return FALSE;
  const bool prepared = PrepareMapping();
  MoxRef<MoxCldMeshCurve> curve(BuildMeshCurve());
  // Fewer than two mapped points join nothing; the regulariser would answer
  // TRUE without a curve.
  const MoxBoolean result = (curve && _nbMapped >= 2) ? Regularize(curve.Get(), oCurves) : FALSE;
  if (prepared) _pMesh->ReleaseProjection();
  return result;
}

MoxCldMeshCurve* MoxCldCurve2MeshCurveOper::BuildMeshCurve() {
  MoxCldMeshCurve* curve = new MoxCldMeshCurve(_pMesh);
  if (!curve) return nullptr;
  for (int k = 0; k < _curvePoints.GetNumberOfPoints(); ++k) {
    MoxCldMeshPoint point;
    if (ProjectPoint(_curvePoints.GetPoint(k), point)) curve->AppendPoint(point);
  }
  // Counted before the filter runs, because the filter shortens this same curve in place. With 10
  // points mapped and 7 left, the figures are 10 and 3.
  _nbMapped = curve->GetNumPoints();
  MoxRef<MoxCldMeshCurveFilterOper> filter(new MoxCldMeshCurveFilterOper(_pMesh));
  filter->Run(curve);
  _nbFiltered = _nbMapped - curve->GetNumPoints();
  return curve;
}

MoxBoolean MoxCldCurve2MeshCurveOper::ProjectPoint(const MoxMathPoint& iPoint, MoxCldMeshPoint& oMeshPoint) {
  MOX_ASSERT(_pMesh);
  return _directionSet ? ProjectAlongDirection(iPoint, oMeshPoint) : ProjectToClosest(iPoint, oMeshPoint);
}

MoxBoolean MoxCldCurve2MeshCurveOper::ProjectAlongDirection(const MoxMathPoint& iPoint,
                                                            MoxCldMeshPoint& oMeshPoint) const {
  if (!_projector) return FALSE;
  // The projector takes single precision, so digits are lost here and widening the hit does not
  // bring them back: 100000.001 goes in as 100000.
  const float point[3] = {static_cast<float>(iPoint.GetX()), static_cast<float>(iPoint.GetY()),
                          static_cast<float>(iPoint.GetZ())};
  float hit[3];
  int found = 0, triangle = 0;
  _projector->Proj_Dire_Proj_Pnt(point, hit, found, triangle);
  if (!found) return FALSE;
  const MoxMathPoint h(static_cast<double>(hit[0]), static_cast<double>(hit[1]), static_cast<double>(hit[2]));
  return MoxCldMeshPointClassifier().Classify(_pMesh, triangle, h, oMeshPoint);
}

MoxBoolean MoxCldCurve2MeshCurveOper::ProjectToClosest(const MoxMathPoint& iPoint,
                                                       MoxCldMeshPoint& oMeshPoint) const {
  MoxMathPoint q;
  int kind = MoxCldPolygon::eProjectionFailed, e1 = 0, e2 = 0;
  if (!_pMesh->ProjectPoint(q, iPoint, kind, e1, e2, MoxCldTolerances::TolG0(_pMesh))) return FALSE;
  const MoxCldMeshPointClassifier classifier;
  // What e1 and e2 hold depends on kind: a vertex in e1, the two ends of an edge, or a triangle in
  // e1. A vertex has several candidate triangles, so they are tried until the classifier accepts
  // one.
  if (kind == MoxCldPolygon::eProjectionOnVertex) {
    MoxRawCollint triangles;
    _pMesh->GetVertexTriangles(e1, triangles);
    for (int t : triangles)
      if (classifier.Classify(_pMesh, t, q, oMeshPoint)) return TRUE;
    return FALSE;
  }
  if (kind == MoxCldPolygon::eProjectionOnEdge) {
    int t0 = 0, t1 = 0;
    _pMesh->GetEdgeTriangles(e1, e2, t0, t1);
    // A triangle number of 0 is skipped. The second triangle is tried only when the first gives no
    // mesh point.
    if (t0 && classifier.Classify(_pMesh, t0, q, oMeshPoint)) return TRUE;
    return (t1 && classifier.Classify(_pMesh, t1, q, oMeshPoint)) ? TRUE : FALSE;
  }
  if (kind == MoxCldPolygon::eProjectionOnTriangle) return classifier.Classify(_pMesh, e1, q, oMeshPoint);
  return FALSE;
}

MoxBoolean MoxCldCurve2MeshCurveOper::Regularize(MoxCldMeshCurve* iCurve, MoxListPtrMoxCldMeshCurve& oCurves) {
  MOX_ASSERT(_pMesh);
  if (!iCurve) return FALSE;
  MoxRef<MoxCldRegularizeOper> regularize(new MoxCldRegularizeOper(_pMesh, _holes));
  MoxListPtrMoxCldMeshCurve curves;
  MoxBoolean result = regularize->Run(iCurve, curves) && curves.Size() > 0;
  // One irregular curve rejects the whole result, and an empty list has already counted as a
  // failure.
  for (const MoxCldMeshCurve* curve : curves)
    if (result && curve && !curve->IsRegular()) result = FALSE;
  if (!result) {
    MoxCldUtil::ReleaseObjects(curves);
    return FALSE;
  }
  // Appending waits until every curve has passed, which keeps oCurves untouched on failure. The
  // pointers are handed over without a release.
  for (MoxCldMeshCurve* curve : curves)
    if (curve) oCurves.Append(curve);
  return TRUE;
}
