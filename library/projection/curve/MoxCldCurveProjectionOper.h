#pragma once
// Projects one 3D curve onto a set of meshes, each with the caller's id,
// by closest point (type 1) or along a fixed direction (type 2). The curve
// is sampled, each sample goes to the nearest projection over all meshes,
// transitions between supports (or into no support) are refined by trial
// samples between the two sides, and the points on either side of a
// transition are snapped onto the hole boundary of their mesh when the
// snap is close enough. The result is one projected point per sample, cut
// into runs that carry the id of their support (-1: no support).
//
//   MoxRef<MoxCldCurveProjectionOper> proj(new MoxCldCurveProjectionOper(factory, 2, &down, FALSE));
//   proj->SetMeshes(1, meshes, ids);
//   proj->SetProjectionCurve(curve, step, -1.0);
//   MoxMathSetOfPoints points; MoxRawCollint runs;
//   if (proj->Run() && proj->GetResults(points, runs)) ...  // runs: (first point, id) pairs
//
// No mesh is changed; type 1 prepares a mesh's projection if it was not
// and releases it again, type 2 builds one directional projector per mesh.
// Cost: samples x meshes projections (O(log T) each prepared, one grid cell
// each along a direction) plus at most 20 trials per transition.

#include <vector>

#include "MoxBaseUnknown.h"
#include "MoxListValMoxMathPoint.h"
#include "MoxMathSetOfPoints.h"
#include "MoxMathSetOfPointsND.h"
#include "MoxRawColldouble.h"
#include "MoxRawCollint.h"
#include "MoxRef.h"
#include "MoxTypes.h"

class MoxCldPolygon;
class MoxCldProjCrv2MeshDirOper;
class MoxCurve;
class MoxGeoFactory;
class MoxMathDirection;

class MoxCldCurveProjectionOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldCurveProjectionOper)
 public:
  enum { eNormalProjection = 1, eDirectionProjection = 2 };

  // iType 1: closest point, 2: along iDirection (any other projects
  // nothing). With a null direction it stays (1, 0, 0) and the flag FALSE;
  // otherwise iClosestPoint picks, among several hits along the direction,
  // the one furthest along it instead of the one nearest to the sample.
  // References iFactory (may be null: the default tolerance applies).
  MoxCldCurveProjectionOper(MoxGeoFactory* iFactory, int iType, const MoxMathDirection* iDirection,
                            MoxBoolean iClosestPoint);

  // Replaces the meshes (referenced) and their ids, and prepares them for
  // the projection type. A count below 1 or null arrays leave none.
  void SetMeshes(int iCount, MoxCldPolygon** iMeshes, const int* iIds);
  // Replaces the curve (referenced) and samples it with iStep and iSag; a
  // step below the curve tolerance's length threshold reads as 5 % of the
  // curve's length. The sampler's answer (FALSE for a null curve).
  MoxBoolean SetProjectionCurve(MoxCurve* iCurve, double iStep, double iSag);
  // Projects the current samples (trial samples of an earlier run stay in
  // them). TRUE when there is at least one projected point.
  MoxBoolean Run();

  // The projected points in sample order ((0, 0, 0) where no mesh took the
  // sample) and the runs as (first point, 0-based; support id) pairs.
  // FALSE, nothing written, without projected points.
  MoxBoolean GetResults(MoxMathSetOfPoints& oPoints, MoxRawCollint& oRuns) const;
  // The same with the curve parameter of each point.
  MoxBoolean GetResults(MoxMathSetOfPoints& oPoints, MoxRawColldouble& oParams, MoxRawCollint& oRuns) const;
  // Trial samples the last Run inserted around its transitions.
  int GetNumberOfTrials() const { return _NbTrials; }

 protected:
  ~MoxCldCurveProjectionOper() override;

 private:
  MoxBoolean BuildCurveSamples();
  MoxBoolean DoProjection();
  // Kind 0 (no support) or 1 (a mesh), the point and the id (-1 for none)
  // of the nearest projection of sample iSpacePtInd (1-based).
  int ProjectOnePoint(int iSpacePtInd, MoxMathPoint& oPoint, double oUV[2], int& oId) const;
  MoxBoolean NormalProjPtToMesh(int iMesh, const MoxMathPoint& iPoint, MoxMathPoint& oPoint) const;
  MoxBoolean FixedDirProjPtToMesh(int iMesh, const MoxMathPoint& iPoint, MoxMathPoint& oPoint) const;
  // Refines the transition before sample ioSpacePtInd and appends its run;
  // ioSpacePtInd comes back on the same sample, moved past the trials.
  void HandleCrossingBoundary(int& ioSpacePtInd, int iOldId, int iNewId);
  void InsertCurveSampleAt(int iInsertInd, const MoxMathPoint& iPoint, double iParam);
  void RemoveSampleAt(int iInd);
  MoxBoolean SnapToSurfaceBorder(int iSurfId, int iPointInd);
  MoxBoolean MeshSnapToBorder(int iMesh, int iPointInd);
  void ReleaseMeshPartition();
  void ReleaseMeshes();
  int MeshOfId(int iId) const;

  int _ProjType;
  double _Direction[3] = {1.0, 0.0, 0.0};
  MoxBoolean _ClosestPt = FALSE;
  int _NumMeshes = 0;
  std::vector<MoxRef<MoxCldPolygon>> _Meshes;
  std::vector<int> _aMeshIds;
  MoxRawCollint _MeshPartitionFlags;
  MoxRef<MoxCurve> _pProjCurve;
  double _Step = 1.0;
  double _Sag = -1.0;
  MoxListValMoxMathPoint _CurveSmpPtsList{100};
  MoxRawColldouble _CurveSmpPrmList{100};
  MoxMathSetOfPointsND _SurfaceParams{2, 100};
  MoxListValMoxMathPoint _ProjectedPts{100};
  MoxRawCollint _Runs{30};
  MoxRef<MoxGeoFactory> _pGeoFactory;
  std::vector<MoxRef<MoxCldProjCrv2MeshDirOper>> _DirProjectors;
  int _NbTrials = 0;
};
