#include "MoxCldCurveProjectionOper.h"

#include "MoxCldCurveSamplingOper.h"
#include "MoxCldModule.h"
#include "MoxCldPointSnap2HoleOper.h"
#include "MoxCldPolygon.h"
#include "MoxCldProjCrv2MeshDirOper.h"
#include "MoxCldTolerances.h"
#include "MoxCrvParam.h"
#include "MoxCurve.h"
#include "MoxFatalError.h"
#include "MoxGeoFactory.h"
#include "MoxMassProperties1D.h"
#include "MoxMathBox.h"
#include "MoxMathDirection.h"
#include "MoxMathVector.h"
#include "MoxTolerance.h"

MOX_IMPLEMENT_CLASS(MoxCldCurveProjectionOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
const int kMaxTrials = 20;
const int kMinTrials = 5;
const double kOldSideRatio = 0.6666667;
const double kNewSideRatio = 0.3333333;
}  // namespace

MoxCldCurveProjectionOper::MoxCldCurveProjectionOper(MoxGeoFactory* iFactory, int iType,
                                                     const MoxMathDirection* iDirection, MoxBoolean iClosestPoint)
    : _ProjType(iType), _pGeoFactory(MoxRef<MoxGeoFactory>::Share(iFactory)) {
  if (!iDirection) return;
  _Direction[0] = iDirection->GetX();
  _Direction[1] = iDirection->GetY();
  _Direction[2] = iDirection->GetZ();
  _ClosestPt = iClosestPoint ? TRUE : FALSE;
}

MoxCldCurveProjectionOper::~MoxCldCurveProjectionOper() { ReleaseMeshes(); }

void MoxCldCurveProjectionOper::ReleaseMeshes() {
  ReleaseMeshPartition();
  _Meshes.clear();
  _aMeshIds.clear();
  _DirProjectors.clear();
  _MeshPartitionFlags.RemoveAll();
  _NumMeshes = 0;
}

void MoxCldCurveProjectionOper::SetMeshes(int iCount, MoxCldPolygon** iMeshes, const int* iIds) {
  ReleaseMeshes();
  if (iCount < 1 || !iMeshes || !iIds) return;
  for (int m = 0; m < iCount; ++m) {
    MOX_ASSERT(iMeshes[m]);
    _Meshes.push_back(MoxRef<MoxCldPolygon>::Share(iMeshes[m]));
    _aMeshIds.push_back(iIds[m]);
  }
  _NumMeshes = iCount;
  _MeshPartitionFlags.Size(iCount, 0);
  for (int m = 0; m < iCount; ++m) {
    MoxCldPolygon* mesh = _Meshes[m].Get();
    if (_ProjType == eNormalProjection && !mesh->IsProjectionPrepared())
      _MeshPartitionFlags[m + 1] = mesh->PrepareProjection(TRUE) ? 1 : 0;
    if (_ProjType != eDirectionProjection) continue;
    const MoxMathVector direction(_Direction[0], _Direction[1], _Direction[2]);
    _DirProjectors.emplace_back(new MoxCldProjCrv2MeshDirOper(mesh, &direction));
    if (_ClosestPt) _DirProjectors.back()->SetClosestPt(TRUE);
  }
}

void MoxCldCurveProjectionOper::ReleaseMeshPartition() {
  MOX_ASSERT(_MeshPartitionFlags.Size () == _NumMeshes);
  for (int m = 0; m < _NumMeshes; ++m)
    if (_MeshPartitionFlags[m + 1] == 1 && _Meshes[m]->IsProjectionPrepared()) _Meshes[m]->ReleaseProjection();
}

MoxBoolean MoxCldCurveProjectionOper::SetProjectionCurve(MoxCurve* iCurve, double iStep, double iSag) {
  _pProjCurve = MoxRef<MoxCurve>::Share(iCurve);
  _Step = iStep;
  _Sag = iSag;
  if (iCurve && _Step < MoxCldTolerances::GetTolerance(iCurve).GetLengthThreshold())
    _Step = 0.05 * MoxMassProperties1D(iCurve).GetLength();
  return BuildCurveSamples();
}

MoxBoolean MoxCldCurveProjectionOper::BuildCurveSamples() {
  _CurveSmpPtsList.RemoveAll();
  _CurveSmpPrmList.RemoveAll();
  MoxRef<MoxCldCurveSamplingOper> sampler(new MoxCldCurveSamplingOper);
  if (!sampler->Run(_pProjCurve.Get(), _Step, _Sag)) return FALSE;
  MoxMathSetOfPoints points;
  sampler->GetSamplePoints(points);
  int count = 0;
  MoxCrvParam* aSmpParams = nullptr;
  sampler->GetSampleParams(count, aSmpParams);
  MOX_ASSERT(aSmpParams);
  const MoxMathPoint* aSmpPts = points.GetPointArray();
  MOX_ASSERT(aSmpPts != NULL);
  for (int i = 0; i < count && i < points.GetNumberOfPoints(); ++i) {
    _CurveSmpPtsList.Append(aSmpPts[i]);
    _CurveSmpPrmList.Append(aSmpParams[i].GetParam());
  }
  delete[] aSmpParams;
  return TRUE;
}

MoxBoolean MoxCldCurveProjectionOper::Run() { return DoProjection(); }

MoxBoolean MoxCldCurveProjectionOper::DoProjection() {
  _ProjectedPts.RemoveAll();
  _Runs.RemoveAll();
  _SurfaceParams.RemoveAll();
  _NbTrials = 0;
  int previousId = -2;
  for (int k = 1; k <= _CurveSmpPtsList.Size(); ++k) {
    double uv[2] = {0.0, 0.0};
    MoxMathPoint point;
    int id = -1;
    const int kind = ProjectOnePoint(k, point, uv, id);
    MOX_ASSERT_MSG(kind == 0 || kind == 1, "FALSE");
    _SurfaceParams.Append(uv);
    _ProjectedPts.Append(point);
    if (id != previousId) HandleCrossingBoundary(k, previousId, id);
    previousId = id;
  }
  return _ProjectedPts.Size() > 0 ? TRUE : FALSE;
}

int MoxCldCurveProjectionOper::ProjectOnePoint(int iSpacePtInd, MoxMathPoint& oPoint, double oUV[2], int& oId) const {
  MOX_ASSERT(iSpacePtInd > 0 && iSpacePtInd <= _CurveSmpPtsList.Size());
  const MoxMathPoint& sample = _CurveSmpPtsList[iSpacePtInd];
  double best = MoxCldTolerances::InfiniteD();
  int kind = 0;
  oId = -1;
  oPoint = MoxMathPoint(0.0, 0.0, 0.0);
  oUV[0] = oUV[1] = 0.0;
  for (int m = 0; m < _NumMeshes; ++m) {
    MoxMathPoint projected;
    const MoxBoolean found = _ProjType == eNormalProjection      ? NormalProjPtToMesh(m, sample, projected)
                             : _ProjType == eDirectionProjection ? FixedDirProjPtToMesh(m, sample, projected)
                                                                 : FALSE;
    if (!found || !(projected.SquareDistanceTo(sample) < best)) continue;
    best = projected.SquareDistanceTo(sample);
    MOX_ASSERT(!_aMeshIds.empty());
    oId = _aMeshIds[m];
    kind = 1;
    oPoint = projected;
  }
  return kind;
}

MoxBoolean MoxCldCurveProjectionOper::NormalProjPtToMesh(int iMesh, const MoxMathPoint& iPoint,
                                                         MoxMathPoint& oPoint) const {
  MoxCldPolygon* mesh = _Meshes[iMesh].Get();
  int kind = -1, e1 = 0, e2 = 0;
  return mesh->ProjectPoint(oPoint, iPoint, kind, e1, e2, MoxCldTolerances::TolG0(mesh));
}

MoxBoolean MoxCldCurveProjectionOper::FixedDirProjPtToMesh(int iMesh, const MoxMathPoint& iPoint,
                                                           MoxMathPoint& oPoint) const {
  const float point[3] = {static_cast<float>(iPoint.GetX()), static_cast<float>(iPoint.GetY()),
                          static_cast<float>(iPoint.GetZ())};
  float hit[3];
  int found = 0, triangle = 0;
  _DirProjectors[iMesh]->Proj_Dire_Proj_Pnt(point, hit, found, triangle);
  if (!found) return FALSE;
  oPoint = MoxMathPoint(hit[0], hit[1], hit[2]);
  return TRUE;
}

void MoxCldCurveProjectionOper::HandleCrossingBoundary(int& ioSpacePtInd, int iOldId, int iNewId) {
  if (ioSpacePtInd == 1) {
    _Runs.Append(0);
    _Runs.Append(iNewId);
    return;
  }
  MOX_ASSERT(ioSpacePtInd > 1);
  MOX_ASSERT(_pProjCurve.Get() != NULL);
  const double tol = MoxCldTolerances::TolG0(_pProjCurve.Get());
  MoxCrvParam lo(_CurveSmpPrmList[ioSpacePtInd - 1]), hi(_CurveSmpPrmList[ioSpacePtInd]);
  int first = ioSpacePtInd;
  MoxMathPoint last = _ProjectedPts[ioSpacePtInd - 1];
  double w = 0.5;
  for (int trial = 1; trial <= kMaxTrials; ++trial) {
    MoxCrvParam p;
    p.SetParamByRatio(lo, hi, w);
    InsertCurveSampleAt(first, _pProjCurve->Evaluate(p), p.GetParam());
    double uv[2] = {0.0, 0.0};
    MoxMathPoint projected;
    int id = -1;
    ProjectOnePoint(first, projected, uv, id);
    _SurfaceParams.InsertAt(first - 1, uv);
    _ProjectedPts.InsertAt(first, projected);
    ++_NbTrials;
    if (id == iOldId) {
      lo = p;
      w = kOldSideRatio;
      ++first;
    } else if (id == iNewId) {
      hi = p;
      w = kNewSideRatio;
    } else {  // a third support, or none between two
      RemoveSampleAt(first);
      --_NbTrials;
      break;
    }
    if (projected.SquareDistanceTo(last) < tol && trial >= kMinTrials) break;
    last = projected;
  }
  if (iOldId > 0) SnapToSurfaceBorder(iOldId, first - 1);
  if (iNewId > 0) SnapToSurfaceBorder(iNewId, first);
  ioSpacePtInd = _ProjectedPts.Size();
  _Runs.Append(first - 1);
  _Runs.Append(iNewId);
}

void MoxCldCurveProjectionOper::InsertCurveSampleAt(int iInsertInd, const MoxMathPoint& iPoint, double iParam) {
  MOX_ASSERT(iInsertInd > 0 && iInsertInd <= _CurveSmpPrmList.Size());
  _CurveSmpPtsList.InsertAt(iInsertInd, iPoint);
  _CurveSmpPrmList.InsertAt(iInsertInd, iParam);
}

void MoxCldCurveProjectionOper::RemoveSampleAt(int iInd) {
  MOX_ASSERT(iInd > 0 && iInd <= _CurveSmpPrmList.Size());
  _CurveSmpPtsList.RemovePosition(iInd);
  _CurveSmpPrmList.RemovePosition(iInd);
  _SurfaceParams.RemoveAt(iInd - 1);
  _ProjectedPts.RemovePosition(iInd);
}

MoxBoolean MoxCldCurveProjectionOper::SnapToSurfaceBorder(int iSurfId, int iPointInd) {
  MOX_ASSERT(iSurfId > 0);
  const int mesh = MeshOfId(iSurfId);
  return mesh >= 0 ? MeshSnapToBorder(mesh, iPointInd) : FALSE;
}

int MoxCldCurveProjectionOper::MeshOfId(int iId) const {
  for (int m = 0; m < _NumMeshes; ++m)
    if (_aMeshIds[m] == iId) return m;
  return -1;
}

// The snap plane holds the projection direction and the curve's local
// course, so the snapped point stays on the curve's line of sight.
MoxBoolean MoxCldCurveProjectionOper::MeshSnapToBorder(int iMesh, int iPointInd) {
  if (iPointInd < 1 || iPointInd + 1 > _CurveSmpPtsList.Size()) return FALSE;
  const MoxMathPoint &a = _CurveSmpPtsList[iPointInd], &b = _CurveSmpPtsList[iPointInd + 1];
  MoxMathVector normal = MoxMathVector(_Direction[0], _Direction[1], _Direction[2]).Cross(b - a);
  if (!normal.Normalize()) normal = MoxMathVector(1.0, 0.0, 0.0);
  const MoxCldPolygon* mesh = _Meshes[iMesh].Get();
  MoxRef<MoxCldPointSnap2HoleOper> snap(new MoxCldPointSnap2HoleOper);
  MoxMathPoint snapped;
  double s = 0.0;
  if (!snap->Run(mesh, _ProjectedPts[iPointInd], nullptr, normal, snapped, s)) return FALSE;
  MoxMathBox box;
  mesh->GetBoundingBox(box);
  const double diagonal = box.GetDiagonal();
  if (!(s <= 0.1 || s <= a.SquareDistanceTo(b) || s * 10000.0 <= diagonal * diagonal)) return FALSE;
  _ProjectedPts[iPointInd] = snapped;
  return TRUE;
}

MoxBoolean MoxCldCurveProjectionOper::GetResults(MoxMathSetOfPoints& oPoints, MoxRawCollint& oRuns) const {
  if (_ProjectedPts.Size() == 0) return FALSE;
  oPoints = MoxMathSetOfPoints(_ProjectedPts.Size(), _ProjectedPts.Data());
  oRuns.RemoveAll();
  oRuns.Append(_Runs);
  return TRUE;
}

MoxBoolean MoxCldCurveProjectionOper::GetResults(MoxMathSetOfPoints& oPoints, MoxRawColldouble& oParams,
                                                 MoxRawCollint& oRuns) const {
  if (!GetResults(oPoints, oRuns)) return FALSE;
  oParams.RemoveAll();
  oParams.Append(_CurveSmpPrmList);
  return TRUE;
}
