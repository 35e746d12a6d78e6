/*
 * Projects a sampled space curve onto a set of meshes and NURBS surfaces, along their normals or
 * along a fixed direction. Each sample goes to the support whose projection lies nearest to it;
 * where the support changes between two samples, extra samples narrow down the change and the
 * points on both sides are snapped to the borders. Samples, their parameters, projected points and
 * surface parameters are four parallel lists that must grow and shrink together; only the surface
 * parameters count from 0. Supports and curve are set before Run, and the results are read after
 * it.
 */
#include "MoxCldCurveProjectionOper.h"

#include <cmath>

#include "MoxCartesianPoint.h"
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
#include "MoxNurbsSurface.h"
#include "MoxPCurve.h"
#include "MoxProjectionPtSur.h"
#include "MoxTolerance.h"

MOX_IMPLEMENT_CLASS(MoxCldCurveProjectionOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
// Limits on the samples tried at one change of support: at most kMaxTrials, and no early stop on
// closeness before kMinTrials.
const int kMaxTrials = 20;
const int kMinTrials = 5;
// The ratios at which the bracket is split next, after a trial that fell on the old support and on
// the new one respectively.
const double kOldSideRatio = 0.6666667;
const double kNewSideRatio = 0.3333333;
const double kBorderRatio = 0.005;
}  // namespace

MoxCldCurveProjectionOper::MoxCldCurveProjectionOper(MoxGeoFactory* iFactory, int iType,
                                                     const MoxMathDirection* iDirection, MoxBoolean iClosestPoint)
    : _ProjType(iType), _pGeoFactory(MoxRef<MoxGeoFactory>::Share(iFactory)) {
  // Without a direction iClosestPoint is ignored too, and both members keep their initial values.
  if (!iDirection) return;
  _Direction[0] = iDirection->GetX();
  _Direction[1] = iDirection->GetY();
  _Direction[2] = iDirection->GetZ();
  _ClosestPt = iClosestPoint ? TRUE : FALSE;
}

MoxCldCurveProjectionOper::~MoxCldCurveProjectionOper() {
  // A count of 0 only empties the surface lists and drops their references. The meshes need their
  // own call, because projection data prepared on them has to be given back.
  SetSurfaces(0, nullptr, nullptr);
  ReleaseMeshes();
}

// Replaces the whole set; a count below 1 or a null array leaves none. Ids should be positive: -1
// stands for no support, and only ids above 0 are snapped to a border.
void MoxCldCurveProjectionOper::SetSurfaces(int iCount, MoxNurbsSurface** iSurfaces, const int* iIds) {
  _apSurfaces.clear();
  _aSurfaceIds.clear();
  _NbSurfaces = 0;
  if (iCount < 1 || !iSurfaces || !iIds) return;
  for (int s = 0; s < iCount; ++s) {
    MOX_ASSERT(iSurfaces[s]);
    _apSurfaces.push_back(MoxRef<MoxNurbsSurface>::Share(iSurfaces[s]));
    _aSurfaceIds.push_back(iIds[s]);
  }
  _NbSurfaces = iCount;
}

void MoxCldCurveProjectionOper::ReleaseMeshes() {
  // This must come first, since it reads the meshes and flags that are cleared below and expects
  // one flag per mesh.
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
  // One flag per mesh, read 1-based while _Meshes is 0-based. A 1 means that this operator
  // prepared the mesh for projection and has to release it.
  _MeshPartitionFlags.Size(iCount, 0);
  for (int m = 0; m < iCount; ++m) {
    MoxCldPolygon* mesh = _Meshes[m].Get();
    // A mesh that someone else already prepared keeps flag 0, so its preparation survives this
    // operator.
    if (_ProjType == eNormalProjection && !mesh->IsProjectionPrepared())
      _MeshPartitionFlags[m + 1] = mesh->PrepareProjection(TRUE) ? 1 : 0;
    if (_ProjType != eDirectionProjection) continue;
    const MoxMathVector direction(_Direction[0], _Direction[1], _Direction[2]);
    // One projector is added per mesh in the same order, so _DirProjectors[m] belongs to
    // _Meshes[m]. The list stays empty for other projection types.
    _DirProjectors.emplace_back(new MoxCldProjCrv2MeshDirOper(mesh, &direction));
    if (_ClosestPt) _DirProjectors.back()->SetClosestPt(TRUE);
  }
}

void MoxCldCurveProjectionOper::ReleaseMeshPartition() {
  MOX_ASSERT(_MeshPartitionFlags.Size () == _NumMeshes);
  // The second test covers a mesh whose preparation was already released elsewhere in the
  // meantime.
  for (int m = 0; m < _NumMeshes; ++m)
    if (_MeshPartitionFlags[m + 1] == 1 && _Meshes[m]->IsProjectionPrepared()) _Meshes[m]->ReleaseProjection();
}

MoxBoolean MoxCldCurveProjectionOper::SetProjectionCurve(MoxCurve* iCurve, double iStep, double iSag) {
  _pProjCurve = MoxRef<MoxCurve>::Share(iCurve);
  _Step = iStep;
  _Sag = iSag;
  // A step below the curve's length threshold, zero included, is replaced by a twentieth of the
  // curve length: 2 for a curve of length 40.
  if (iCurve && _Step < MoxCldTolerances::GetTolerance(iCurve).GetLengthThreshold())
    _Step = 0.05 * MoxMassProperties1D(iCurve).GetLength();
  // Sampling happens here and not in Run, so a curve that cannot be sampled is reported at once
  // and leaves the sample lists empty.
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
  // The parameter array is handed over to this method, which deletes it after copying.
  sampler->GetSampleParams(count, aSmpParams);
  MOX_ASSERT(aSmpParams);
  const MoxMathPoint* aSmpPts = points.GetPointArray();
  MOX_ASSERT(aSmpPts != NULL);
  // Stopping at the shorter of the two counts keeps points and parameters paired.
  for (int i = 0; i < count && i < points.GetNumberOfPoints(); ++i) {
    _CurveSmpPtsList.Append(aSmpPts[i]);
    _CurveSmpPrmList.Append(aSmpParams[i].GetParam());
  }
  delete[] aSmpParams;
  return TRUE;
}

MoxBoolean MoxCldCurveProjectionOper::Run() { return DoProjection(); }

MoxBoolean MoxCldCurveProjectionOper::DoProjection() {
  // Only the results are cleared. The samples stay, including those an earlier run inserted at
  // changes of support.
  _ProjectedPts.RemoveAll();
  _Runs.RemoveAll();
  _SurfaceParams.RemoveAll();
  _NbTrials = 0;
  // The value differs from the -1 of a sample without support, so the first sample opens a run
  // even when it hits nothing.
  int previousId = -2;
  // The size is read again on each pass because HandleCrossingBoundary inserts samples and moves k
  // forward.
  for (int k = 1; k <= _CurveSmpPtsList.Size(); ++k) {
    double uv[2] = {0.0, 0.0};
    MoxMathPoint point;
    int id = -1;
    const int kind = ProjectOnePoint(k, point, uv, id);
    MOX_ASSERT_MSG(kind == 0 || kind == 1 || kind == 2, "FALSE");
    // A sample that hit nothing is stored as well, as the origin with parameters (0, 0), so that
    // the lists stay aligned by index.
    _SurfaceParams.Append(uv);
    _ProjectedPts.Append(point);
    // Called after the appends, since the search inserts in front of the point just stored.
    if (id != previousId) HandleCrossingBoundary(k, previousId, id);
    previousId = id;
  }
  return _ProjectedPts.Size() > 0 ? TRUE : FALSE;
}

// Answers 0 for no hit, 1 for a mesh and 2 for a surface; oId is then -1 or the id of the winning
// support. The lists are not changed, so the boundary search can use it for trial samples too.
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
    // The comparison is strict, so at equal distance the earlier support wins, and a mesh wins
    // over a surface. The negated form also turns away a distance that is not a number.
    if (!found || !(projected.SquareDistanceTo(sample) < best)) continue;
    best = projected.SquareDistanceTo(sample);
    MOX_ASSERT_MSG(!_aMeshIds.empty(), "_aMeshIds != NULL");
    oId = _aMeshIds[m];
    kind = 1;
    oPoint = projected;
  }
  // Surfaces compete against the best mesh hit: a mesh at squared distance 4 loses to a surface at
  // 2.25. Only a winning surface writes oUV, which otherwise stays (0, 0).
  for (int s = 0; s < _NbSurfaces; ++s) {
    MoxMathPoint projected;
    double uv[2] = {0.0, 0.0};
    const MoxBoolean found = _ProjType == eNormalProjection      ? NormalProjPtToSurface(s, iSpacePtInd, projected, uv)
                             : _ProjType == eDirectionProjection ? FixedDirProjPtToSurface(s, iSpacePtInd, projected, uv)
                                                                 : FALSE;
    if (!found || !(projected.SquareDistanceTo(sample) < best)) continue;
    best = projected.SquareDistanceTo(sample);
    MOX_ASSERT_MSG(!_aSurfaceIds.empty(), "_aSurfaceIds != NULL");
    oId = _aSurfaceIds[s];
    kind = 2;
    oPoint = projected;
    oUV[0] = uv[0];
    oUV[1] = uv[1];
  }
  return kind;
}

MoxBoolean MoxCldCurveProjectionOper::NormalProjPtToMesh(int iMesh, const MoxMathPoint& iPoint,
                                                         MoxMathPoint& oPoint) const {
  MoxCldPolygon* mesh = _Meshes[iMesh].Get();
  // The projection call demands these outputs; only the point is used here.
  int kind = -1, e1 = 0, e2 = 0;
  return mesh->ProjectPoint(oPoint, iPoint, kind, e1, e2, MoxCldTolerances::TolG0(mesh));
}

MoxBoolean MoxCldCurveProjectionOper::FixedDirProjPtToMesh(int iMesh, const MoxMathPoint& iPoint,
                                                           MoxMathPoint& oPoint) const {
  // The projector works in single precision, so the hit carries about seven significant digits
  // even though it is stored as doubles.
  const float point[3] = {static_cast<float>(iPoint.GetX()), static_cast<float>(iPoint.GetY()),
                          static_cast<float>(iPoint.GetZ())};
  float hit[3];
  int found = 0, triangle = 0;
  _DirProjectors[iMesh]->Proj_Dire_Proj_Pnt(point, hit, found, triangle);
  if (!found) return FALSE;
  oPoint = MoxMathPoint(hit[0], hit[1], hit[2]);
  return TRUE;
}

// The first (nearest) closest point of the sample on the surface.
MoxBoolean MoxCldCurveProjectionOper::NormalProjPtToSurface(int iSurface, int iSpacePtInd, MoxMathPoint& oPoint,
                                                            double oUV[2]) const {
  MOX_ASSERT_MSG(_pGeoFactory, "_pGeoFactory != NULL");
  MOX_ASSERT(iSpacePtInd <= _CurveSmpPtsList.Size());
  MoxGeoFactory* factory = _pGeoFactory.Get();
  const MoxNurbsSurface* surface = _apSurfaces[iSurface].Get();
  // The point and the projection are temporary objects of the factory. Both are removed through it
  // before returning, whether or not a solution was found.
  MoxCartesianPoint* point = factory->CreateCartesianPoint(_CurveSmpPtsList[iSpacePtInd]);
  MoxProjectionPtSur* projection = MoxCreateProjection(factory, point, surface);
  MoxBoolean found = FALSE;
  if (projection && projection->GetNumberOfSolutions() > 0) {
    MoxSurParam uv;
    projection->GetParam(uv);
    uv.GetParams(oUV[0], oUV[1]);
    // Evaluating at the parameters just read makes the 3D point and oUV describe the same place.
    oPoint = surface->Evaluate(oUV[0], oUV[1]);
    found = TRUE;
  }
  if (projection) factory->Remove(projection, 0);
  factory->Remove(point, 0);
  return found;
}

// Among the crossings of the projection line, the nearest to the sample or,
// with the flag, the one furthest along the direction.
MoxBoolean MoxCldCurveProjectionOper::FixedDirProjPtToSurface(int iSurface, int iSpacePtInd, MoxMathPoint& oPoint,
                                                              double oUV[2]) const {
  MOX_ASSERT(_pGeoFactory);
  MOX_ASSERT_MSG(iSurface >= 0 && iSurface < _NbSurfaces, "_apSurfaces[iSurfInd]");
  MOX_ASSERT(iSpacePtInd > 0 && iSpacePtInd <= _CurveSmpPtsList.Size());
  MoxGeoFactory* factory = _pGeoFactory.Get();
  const MoxNurbsSurface* surface = _apSurfaces[iSurface].Get();
  const MoxMathPoint& sample = _CurveSmpPtsList[iSpacePtInd];
  const MoxMathVector direction(_Direction[0], _Direction[1], _Direction[2]);
  MoxCartesianPoint* point = factory->CreateCartesianPoint(sample);
  MoxProjectionPtSur* projection = MoxCreateProjection(factory, point, surface, direction);
  MoxBoolean found = FALSE;
  double best = 0.0;
  if (projection) {
    projection->BeginningSolution();
    while (projection->NextSolution()) {
      MoxSurParam uv;
      projection->GetParam(uv);
      const MoxMathPoint q = surface->Evaluate(uv.GetU(), uv.GetV());
      // The smaller score wins, hence the minus sign for the furthest along the direction. With
      // direction (0, 0, 1), a sample at z = 1 and crossings straight above it at z = 2 and z = 5,
      // the flag gives scores -2 and -5 and picks z = 5; without it they are 1 and 16 and z = 2 is
      // picked.
      const double score = _ClosestPt ? -(MoxMathVector(q.GetX(), q.GetY(), q.GetZ()).Dot(direction)) : q.SquareDistanceTo(sample);
      // The first crossing is taken whatever its score, because the initial best of 0 is no real
      // score.
      if (found && !(score < best)) continue;
      best = score;
      found = TRUE;
      oPoint = q;
      uv.GetParams(oUV[0], oUV[1]);
    }
    factory->Remove(projection, 0);
  }
  factory->Remove(point, 0);
  return found;
}

// Narrows down the parameter where the support changes between sample ioSpacePtInd - 1 and sample
// ioSpacePtInd, then opens a new run. _Runs holds pairs: the 0-based index of a run's first point
// and the id of its support, -1 for none.
void MoxCldCurveProjectionOper::HandleCrossingBoundary(int& ioSpacePtInd, int iOldId, int iNewId) {
  // The first sample has no predecessor to search towards, so its run simply starts at index 0.
  if (ioSpacePtInd == 1) {
    _Runs.Append(0);
    _Runs.Append(iNewId);
    return;
  }
  MOX_ASSERT(ioSpacePtInd > 1);
  MOX_ASSERT_MSG(_pProjCurve, "_pProjCurve != NULL");
  const double tol = MoxCldTolerances::TolG0(_pProjCurve.Get());
  // Throughout the search lo lies on the old support and hi on the new one.
  MoxCrvParam lo(_CurveSmpPrmList[ioSpacePtInd - 1]), hi(_CurveSmpPrmList[ioSpacePtInd]);
  // The 1-based position of the first sample on the new side, where each trial is inserted.
  // Starting at 4, a trial on the old support moves it to 5; a following trial on the new support
  // is inserted at 5 and becomes the first new sample itself.
  int first = ioSpacePtInd;
  MoxMathPoint last = _ProjectedPts[ioSpacePtInd - 1];
  double w = 0.5;
  for (int trial = 1; trial <= kMaxTrials; ++trial) {
    MoxCrvParam p;
    p.SetParamByRatio(lo, hi, w);
    // The sample has to be in the list before it is projected, because ProjectOnePoint reads it by
    // index.
    InsertCurveSampleAt(first, _pProjCurve->Evaluate(p), p.GetParam());
    double uv[2] = {0.0, 0.0};
    MoxMathPoint projected;
    int id = -1;
    ProjectOnePoint(first, projected, uv, id);
    // Surface parameters count from 0 and projected points from 1, so both calls address the same
    // sample.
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
      // The trial is taken out of all four lists again, which makes first name the sample on the
      // new side once more, and the search ends with the bracket reached so far.
      RemoveSampleAt(first);
      --_NbTrials;
      break;
    }
    // Two successive trials can land close together early on, so closeness ends the search only
    // from the fifth trial.
    if (projected.SquareDistanceTo(last) < tol && trial >= kMinTrials) break;
    last = projected;
  }
  // The last point of the old run and the first of the new one are moved to their borders; a side
  // without support, id -1, is skipped.
  if (iOldId > 0) SnapToSurfaceBorder(iOldId, first - 1);
  if (iNewId > 0) SnapToSurfaceBorder(iNewId, first);
  // Puts the caller's loop back on the sample it came with. If that was sample 4 and three trials
  // were kept, it is now point 7, and the loop goes on with 8.
  ioSpacePtInd = _ProjectedPts.Size();
  _Runs.Append(first - 1);
  _Runs.Append(iNewId);
}

void MoxCldCurveProjectionOper::InsertCurveSampleAt(int iInsertInd, const MoxMathPoint& iPoint, double iParam) {
  MOX_ASSERT(iInsertInd > 0 && iInsertInd <= _CurveSmpPrmList.Size());
  _CurveSmpPtsList.InsertAt(iInsertInd, iPoint);
  _CurveSmpPrmList.InsertAt(iInsertInd, iParam);
}

// The counterpart of the insertions in the search. All four lists must lose the entry, or every
// later index would pair the wrong values.
void MoxCldCurveProjectionOper::RemoveSampleAt(int iInd) {
  MOX_ASSERT(iInd > 0 && iInd <= _CurveSmpPrmList.Size());
  _CurveSmpPtsList.RemovePosition(iInd);
  _CurveSmpPrmList.RemovePosition(iInd);
  _SurfaceParams.RemoveAt(iInd - 1);
  _ProjectedPts.RemovePosition(iInd);
}

MoxBoolean MoxCldCurveProjectionOper::SnapToSurfaceBorder(int iSurfId, int iPointInd) {
  MOX_ASSERT(iSurfId > 0);
  const int surface = SurfaceOfId(iSurfId);
  // Surfaces are looked up first, and the snap of a surface always succeeds, so the meshes are
  // tried only when no surface has the id.
  if (surface >= 0 && SurfaceSnapToBorder(surface, iPointInd)) return TRUE;
  const int mesh = MeshOfId(iSurfId);
  return mesh >= 0 ? MeshSnapToBorder(mesh, iPointInd) : FALSE;
}

int MoxCldCurveProjectionOper::SurfaceOfId(int iId) const {
  for (int s = 0; s < _NbSurfaces; ++s)
    if (_aSurfaceIds[s] == iId) return s;
  return -1;
}

// A parameter within 0.5 % of the domain's width from a side moves onto it;
// the 3D point stays.
MoxBoolean MoxCldCurveProjectionOper::SurfaceSnapToBorder(int iSurface, int iPointInd) {
  MOX_ASSERT_MSG(!_apSurfaces.empty(), "_apSurfaces != NULL");
  const MoxNurbsSurface* pSurf = _apSurfaces[iSurface].Get();
  MOX_ASSERT(pSurf != NULL);
  double lo[2], hi[2];
  pSurf->GetParamDomain(lo[0], lo[1], hi[0], hi[1]);
  double uv[2] = {_SurfaceParams.GetCoord(iPointInd - 1, 0), _SurfaceParams.GetCoord(iPointInd - 1, 1)};
  for (int k = 0; k < 2; ++k) {
    const double width = hi[k] - lo[k], dLo = std::fabs(uv[k] - lo[k]), dHi = std::fabs(uv[k] - hi[k]);
    // A domain without width in this direction is left alone, as the ratios below would divide by
    // zero.
    if (!(width > 0.0)) continue;
    // In a domain from 0 to 2, the value 0.008 is 0.4 % of the width from the lower side and
    // becomes 0, while 1.98 is 1 % from the upper side and stays.
    if (dHi > dLo && dLo / width < kBorderRatio)
      uv[k] = lo[k];
    else if (dHi / width < kBorderRatio)
      uv[k] = hi[k];
  }
  _SurfaceParams.SetPoint(iPointInd - 1, uv);
  return TRUE;
}

int MoxCldCurveProjectionOper::MeshOfId(int iId) const {
  for (int m = 0; m < _NumMeshes; ++m)
    if (_aMeshIds[m] == iId) return m;
  return -1;
}

// The snap plane holds the projection direction and the curve's local
// course, so the snapped point stays on the curve's line of sight.
MoxBoolean MoxCldCurveProjectionOper::MeshSnapToBorder(int iMesh, int iPointInd) {
  // The curve's local course is taken from the next sample, so the last sample cannot be snapped.
  if (iPointInd < 1 || iPointInd + 1 > _CurveSmpPtsList.Size()) return FALSE;
  const MoxMathPoint &a = _CurveSmpPtsList[iPointInd], &b = _CurveSmpPtsList[iPointInd + 1];
  MoxMathVector normal = MoxMathVector(_Direction[0], _Direction[1], _Direction[2]).Cross(b - a);
  // The cross product vanishes when the curve runs along the projection direction; the x axis then
  // serves as the plane's normal.
  if (!normal.Normalize()) normal = MoxMathVector(1.0, 0.0, 0.0);
  const MoxCldPolygon* mesh = _Meshes[iMesh].Get();
  MoxRef<MoxCldPointSnap2HoleOper> snap(new MoxCldPointSnap2HoleOper);
  MoxMathPoint snapped;
  double s = 0.0;
  if (!snap->Run(mesh, _ProjectedPts[iPointInd], nullptr, normal, snapped, s)) return FALSE;
  MoxMathBox box;
  mesh->GetBoundingBox(box);
  const double diagonal = box.GetDiagonal();
  // s is weighed against squared lengths. The snap is accepted when s is at most 0.1, at most the
  // squared spacing of the two samples, or at most a ten-thousandth of the squared box diagonal:
  // for a diagonal of 200 that is 4, a move of 2 if s is a squared distance.
  if (!(s <= 0.1 || s <= a.SquareDistanceTo(b) || s * 10000.0 <= diagonal * diagonal)) return FALSE;
  // Only the projected point moves; the curve sample and its parameter stay as they were.
  _ProjectedPts[iPointInd] = snapped;
  return TRUE;
}

MoxBoolean MoxCldCurveProjectionOper::GetResults(MoxMathSetOfPoints& oPoints, MoxRawCollint& oRuns) const {
  // Before a run, or after one without samples, the answer is FALSE and the outputs are not
  // touched.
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
  // The parameters match oPoints one to one, since samples added at a change of support went into
  // both lists.
  oParams.Append(_CurveSmpPrmList);
  return TRUE;
}

// The index counts from 0, like the indices in the runs. A point that lies on a mesh or on no
// support reads (0, 0).
void MoxCldCurveProjectionOper::GetSurfaceParam(int iPointInd, double& oU, double& oV) const {
  MOX_ASSERT(iPointInd >= 0 && iPointInd < _SurfaceParams.GetNumberOfPoints());
  oU = _SurfaceParams.GetCoord(iPointInd, 0);
  oV = _SurfaceParams.GetCoord(iPointInd, 1);
}

MoxNurbsSurface* MoxCldCurveProjectionOper::GetSupportSurf(int iStartPointInd, int iEndPointInd) const {
  MOX_ASSERT(iStartPointInd < iEndPointInd);
  if (iStartPointInd < 0 || iEndPointInd >= _SurfaceParams.GetNumberOfPoints() || _Runs.Size() == 0) return nullptr;
  int id = 0;
  bool started = false;
  // Only runs whose first point lies in the range are considered, and they must agree on one id.
  // With runs (0, 7) and (5, 9), the range 0..4 gives id 7, 0..6 gives null for two ids, and 2..4
  // gives null because no run starts there.
  for (int r = 1; r + 1 <= _Runs.Size(); r += 2) {
    const int first = _Runs[r];
    if (first < iStartPointInd || first > iEndPointInd) continue;
    if (started && _Runs[r + 1] != id) return nullptr;
    id = _Runs[r + 1];
    started = true;
  }
  if (!started) return nullptr;
  const int surface = SurfaceOfId(id);
  // An id that belongs to a mesh, or -1, finds no surface and gives null. The surface remains held
  // by this operator.
  return surface >= 0 ? _apSurfaces[surface].Get() : nullptr;
}

MoxPCurve* MoxCldCurveProjectionOper::GetPCurve(int iStartPointInd, int iEndPointInd) const {
  MOX_ASSERT(iStartPointInd < iEndPointInd);
  MoxNurbsSurface* surface = GetSupportSurf(iStartPointInd, iEndPointInd);
  if (!surface || !_pGeoFactory) return nullptr;
  std::vector<MoxSurParam> uvs;
  std::vector<double> params;
  for (int i = iStartPointInd; i <= iEndPointInd; ++i) {
    uvs.emplace_back(_SurfaceParams.GetCoord(i, 0), _SurfaceParams.GetCoord(i, 1));
    // The parameter list counts from 1 and the surface parameters from 0, hence the shift by one.
    params.push_back(_CurveSmpPrmList[i + 1]);
  }
  // The range holds at least two points because the start lies before the end. Exactly two go to
  // the overload that takes just the end points, without curve parameters.
  if (uvs.size() == 2) return _pGeoFactory->CreatePCurve(surface, uvs[0], uvs[1]);
  return _pGeoFactory->CreatePCurve(surface, static_cast<int>(uvs.size()), uvs.data(), params.data());
}
