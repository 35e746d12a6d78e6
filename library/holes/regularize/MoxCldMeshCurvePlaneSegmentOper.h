#pragma once
// Cuts a mesh curve into the stretches that lie in a plane and the
// stretches off it.
//
// A point is in the plane when its distance to it is below the tolerance,
// off it when the distance is above; a pair of consecutive points either of
// which lies at exactly the tolerance is skipped, and ends the segments
// open before it. In-segments gather the
// runs of in-plane points; an out-segment runs from the in-plane point
// before a run of points off the plane to the in-plane point after it, so a
// lone in-plane point between two off-plane ones is an in-segment of one
// point. Segments are new curves on this operator's mesh, with their
// consecutive repeated points removed.
//
// Cost: O(n) for a curve of n points, one distance per point.

#include "MoxBaseUnknown.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMathPlane.h"
#include "MoxTypes.h"

class MoxCldMeshCurve;
class MoxCldPolygon;

class MoxCldMeshCurvePlaneSegmentOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldMeshCurvePlaneSegmentOper)
 public:
  // References iMesh (null allowed: segments are then made without a mesh).
  // The tolerance starts as the mesh's TolG0; the plane as the xy plane.
  explicit MoxCldMeshCurvePlaneSegmentOper(MoxCldPolygon* iMesh);

  void SetPlane(const MoxMathPlane& iPlane) { _plane = iPlane; }
  void SetDistanceTolerance(double iTolerance) { _tolerance = iTolerance; }
  double GetDistanceTolerance() const { return _tolerance; }

  // Appends the in-plane segments to ioInSegments and the others to
  // ioOutSegments, in curve order; the caller owns them. Every curve of both
  // lists (those already there too) then loses its consecutive repeated
  // points. FALSE for a null curve; TRUE otherwise, with no segment made
  // below two points.
  MoxBoolean Run(MoxCldMeshCurve* iCurve, MoxListPtrMoxCldMeshCurve& ioInSegments,
                 MoxListPtrMoxCldMeshCurve& ioOutSegments);
  // Only the in-plane segments (the others are made and released).
  MoxBoolean Run(MoxCldMeshCurve* iCurve, MoxListPtrMoxCldMeshCurve& ioInSegments);

 protected:
  ~MoxCldMeshCurvePlaneSegmentOper() override;

 private:
  // -1 in the plane, +1 off it, 0 at exactly the tolerance.
  int Side(const MoxCldMeshCurve& iCurve, int iIndex) const;
  // The segment ioOpen, made with the curve's point iFirst when none is
  // open (iFirst 0: made empty).
  void Open(MoxCldMeshCurve*& ioOpen, const MoxCldMeshCurve& iCurve, int iFirst) const;
  static void Close(MoxCldMeshCurve*& ioOpen, MoxListPtrMoxCldMeshCurve& ioSegments);
  // The rows of the cutting table, for the pair (iK, iK + 1).
  void CutPair(const MoxCldMeshCurve& iCurve, int iK, int iSideA, int iSideB, MoxCldMeshCurve*& ioIn,
               MoxCldMeshCurve*& ioOut, MoxListPtrMoxCldMeshCurve& ioInSegments,
               MoxListPtrMoxCldMeshCurve& ioOutSegments) const;

  double _tolerance;
  MoxMathPlane _plane;
  MoxCldPolygon* _polygon = nullptr;
};
