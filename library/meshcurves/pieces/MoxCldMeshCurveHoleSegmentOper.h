#pragma once
// Cuts a mesh curve into the stretches that run along a hole boundary of
// its mesh and the stretches that do not.
//
// Segment (k, k+1) runs along a hole when both points lie on the same hole
// and on one free edge: two edge points of that edge, a vertex point at an
// end of an edge point's free edge, or two vertex points joined by a free
// edge (an interior edge between two hole vertices does not count).
// Consecutive pieces share their boundary point, so the runs concatenated
// in order, shared points once, give back 1..n.
//
// Cost: O(n d) for the cheap tests on n points, plus one hole walk
// (SameHole, O(hole length)) for each segment that passes them.
#include "MoxBaseUnknown.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxRawCollPV.h"
#include "MoxTypes.h"

class MoxCldMeshCurve;
class MoxCldMeshPoint;
class MoxCldPolygon;
class MoxCldRegularizeHoleOper;
class MoxCldTopologyUtil;

class MoxCldMeshCurveHoleSegmentOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldMeshCurveHoleSegmentOper)
 public:
  // References iMesh (null allowed: every Run then yields nothing).
  explicit MoxCldMeshCurveHoleSegmentOper(MoxCldPolygon* iMesh);

  // Appends the pieces as runs of point numbers, each a new MoxRawCollint
  // the caller deletes. TRUE; no output without a mesh, for a null or
  // irregular curve, or one with fewer than 2 points.
  MoxBoolean Run(MoxCldMeshCurve* iCurve, MoxRawCollPV& oHoleRuns, MoxRawCollPV& oOtherRuns);
  // The same pieces as new curves on the curve's mesh (the caller releases
  // them).
  MoxBoolean Run(MoxCldMeshCurve* iCurve, MoxListPtrMoxCldMeshCurve& oHolePieces,
                 MoxListPtrMoxCldMeshCurve& oOtherPieces);
  // Only the pieces that do not run along a hole.
  MoxBoolean Run(MoxCldMeshCurve* iCurve, MoxListPtrMoxCldMeshCurve& oOtherPieces);

 protected:
  ~MoxCldMeshCurveHoleSegmentOper() override;

 private:
  // Whether the segment from iA to iB runs along a hole.
  bool IsHoleSegment(const MoxCldMeshPoint& iA, const MoxCldMeshPoint& iB, MoxCldRegularizeHoleOper& ioHoles) const;
  // Appends to oPieces a curve for each run (deleting the runs).
  void ToCurves(const MoxCldMeshCurve& iCurve, MoxRawCollPV& ioRuns, MoxListPtrMoxCldMeshCurve& oPieces) const;

  MoxCldPolygon* _polygon = nullptr;
  MoxCldTopologyUtil* _topologyUtil = nullptr;
};
