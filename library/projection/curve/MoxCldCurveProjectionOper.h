#pragma once
// Projects one 3D curve onto a set of supports, meshes and NURBS surfaces,
// each with the caller's id, by closest point (type 1) or along a fixed
// direction (type 2). The curve
// is sampled, each sample goes to the nearest projection over all supports
// (meshes first on a tie),
// transitions between supports (or into no support) are refined by trial
// samples between the two sides, and the points on either side of a
// transition are snapped onto the border of their support: the parameter
// border of a surface, or a hole boundary of a mesh when the snap is close
// enough. The result is one projected point per sample, cut into runs that
// carry the id of their support (-1: no support); a run on a surface gives
// a parameter curve on it (GetPCurve).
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
class MoxNurbsSurface;
class MoxPCurve;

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
  // Replaces the surfaces (referenced) and their ids. A count below 1 or
  // null arrays leave none.
  void SetSurfaces(int iCount, MoxNurbsSurface** iSurfaces, const int* iIds);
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
  // The surface carrying points iStartPointInd .. iEndPointInd (0-based),
  // no reference added: the range must hold the first point of its run and
  // end before the next run, on a surface. Null otherwise. Fatal unless
  // start < end.
  MoxNurbsSurface* GetSupportSurf(int iStartPointInd, int iEndPointInd) const;
  // A new parameter curve on that surface through the points' (u, v): the
  // straight parameter line for two points, else the spline through them
  // at their curve parameters. The caller owns it; null as above or
  // without a factory.
  MoxPCurve* GetPCurve(int iStartPointInd, int iEndPointInd) const;
  // The (u, v) of projected point iPointInd (0-based), (0, 0) off surfaces.
  void GetSurfaceParam(int iPointInd, double& oU, double& oV) const;
  // Trial samples the last Run inserted around its transitions.
  int GetNumberOfTrials() const { return _NbTrials; }

 protected:
  ~MoxCldCurveProjectionOper() override;

 private:
  MoxBoolean BuildCurveSamples();
  MoxBoolean DoProjection();
  // Kind 0 (no support), 1 (a mesh) or 2 (a surface, with its (u, v)), the
  // point and the id (-1 for none) of the nearest projection of sample
  // iSpacePtInd (1-based).
  int ProjectOnePoint(int iSpacePtInd, MoxMathPoint& oPoint, double oUV[2], int& oId) const;
  MoxBoolean NormalProjPtToMesh(int iMesh, const MoxMathPoint& iPoint, MoxMathPoint& oPoint) const;
  MoxBoolean FixedDirProjPtToMesh(int iMesh, const MoxMathPoint& iPoint, MoxMathPoint& oPoint) const;
  MoxBoolean NormalProjPtToSurface(int iSurface, int iSpacePtInd, MoxMathPoint& oPoint, double oUV[2]) const;
  MoxBoolean FixedDirProjPtToSurface(int iSurface, int iSpacePtInd, MoxMathPoint& oPoint, double oUV[2]) const;
  // Refines the transition before sample ioSpacePtInd and appends its run;
  // ioSpacePtInd comes back on the same sample, moved past the trials.
  void HandleCrossingBoundary(int& ioSpacePtInd, int iOldId, int iNewId);
  void InsertCurveSampleAt(int iInsertInd, const MoxMathPoint& iPoint, double iParam);
  void RemoveSampleAt(int iInd);
  MoxBoolean SnapToSurfaceBorder(int iSurfId, int iPointInd);
  MoxBoolean SurfaceSnapToBorder(int iSurface, int iPointInd);
  MoxBoolean MeshSnapToBorder(int iMesh, int iPointInd);
  void ReleaseMeshPartition();
  void ReleaseMeshes();
  int MeshOfId(int iId) const;
  int SurfaceOfId(int iId) const;

  int _ProjType;
  double _Direction[3] = {1.0, 0.0, 0.0};
  MoxBoolean _ClosestPt = FALSE;
  int _NbSurfaces = 0;
  std::vector<MoxRef<MoxNurbsSurface>> _apSurfaces;
  std::vector<int> _aSurfaceIds;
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
