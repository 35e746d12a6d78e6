/*
 * Sorts the segments of a mesh curve into stretches that follow a hole of the mesh and stretches
 * that do not. The first Run walks the segments once, asks IsHoleSegment about each and collects
 * point numbers in runs, with at most one run open at a time. The other two build on it: ToCurves
 * turns the runs into new mesh curves and frees them, and the last Run hands out just the pieces
 * off the holes.
 */
#include "MoxCldMeshCurveHoleSegmentOper.h"

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldRegularizeHoleOper.h"
#include "MoxCldTopologyUtil.h"
#include "MoxCldUtil.h"
#include "MoxFatalError.h"
#include "MoxRawCollint.h"
#include "MoxRef.h"

MOX_IMPLEMENT_CLASS(MoxCldMeshCurveHoleSegmentOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {

// Closes the open run into ioRuns (when there is one).
void CloseRun(MoxRawCollint*& ioRun, MoxRawCollPV& ioRuns) {
  // Ownership of the run passes to ioRuns; clearing the pointer makes the next ExtendRun start a
  // new one.
  if (ioRun) ioRuns.Append(ioRun);
  ioRun = nullptr;
}

// Segment iK joins points iK and iK + 1, so a new run takes both and an open one just the far end:
// segments 3, 4 and 5 give 3, 4, 5, 6.
void ExtendRun(MoxRawCollint*& ioRun, int iK) {
  if (!ioRun) {
    ioRun = new MoxRawCollint;
    ioRun->Append(iK);
  }
  ioRun->Append(iK + 1);
}

}  // namespace

MoxCldMeshCurveHoleSegmentOper::MoxCldMeshCurveHoleSegmentOper(MoxCldPolygon* iMesh) : _polygon(iMesh) {
  if (!_polygon) return;
  _polygon->AddRef();
  _topologyUtil = new MoxCldTopologyUtil(_polygon);
}

MoxCldMeshCurveHoleSegmentOper::~MoxCldMeshCurveHoleSegmentOper() {
  if (_topologyUtil) _topologyUtil->Release();
  if (_polygon) _polygon->Release();
}

bool MoxCldMeshCurveHoleSegmentOper::IsHoleSegment(const MoxCldMeshPoint& iA, const MoxCldMeshPoint& iB,
                                                    MoxCldRegularizeHoleOper& ioHoles) const {
  if (!_topologyUtil->IsHoleMeshPoint(iA) || !_topologyUtil->IsHoleMeshPoint(iB)) return false;
  if (!MoxCldTopologyUtil::SameEdge(iA, iB)) return false;
  int a = 0, b = 0;
  // Any two vertices pass SameEdge; only a free edge between them runs along the hole.
  if (iA.GetVertex(a) && iB.GetVertex(b) && (a == b || !_topologyUtil->IsHoleEdge(a, b))) return false;
  return ioHoles.SameHole(iA, iB) != FALSE;
}

MoxBoolean MoxCldMeshCurveHoleSegmentOper::Run(MoxCldMeshCurve* iCurve, MoxRawCollPV& oHoleRuns,
                                               MoxRawCollPV& oOtherRuns) {
  // A missing mesh or curve, fewer than two points or an irregular curve still answers TRUE, with
  // both lists left as they were.
  if (!_polygon || !iCurve || iCurve->GetNumPoints() < 2 || !iCurve->IsRegular()) return TRUE;
  MOX_ASSERT(_topologyUtil);
  MoxRef<MoxCldRegularizeHoleOper> holes(new MoxCldRegularizeHoleOper(_polygon));
  MoxRawCollint* holeRun = nullptr;
  MoxRawCollint* otherRun = nullptr;
  for (int k = 1; k < iCurve->GetNumPoints(); ++k) {
    MoxCldMeshPoint a, b;
    iCurve->GetMeshPoint(k, a);
    iCurve->GetMeshPoint(k + 1, b);
    // Neighbouring runs share the point where the kind changes: with five points whose first two
    // segments follow a hole, the hole run is 1, 2, 3 and the other run 3, 4, 5.
    if (IsHoleSegment(a, b, *holes)) {
      CloseRun(otherRun, oOtherRuns);
      ExtendRun(holeRun, k);
    } else {
      CloseRun(holeRun, oHoleRuns);
      ExtendRun(otherRun, k);
    }
  }
  // At most one run is still open here, and CloseRun appends nothing for the other.
  CloseRun(holeRun, oHoleRuns);
  CloseRun(otherRun, oOtherRuns);
  return TRUE;
}

void MoxCldMeshCurveHoleSegmentOper::ToCurves(const MoxCldMeshCurve& iCurve, MoxRawCollPV& ioRuns,
                                              MoxListPtrMoxCldMeshCurve& oPieces) const {
  for (void* entry : ioRuns) {
    MoxRawCollint* run = static_cast<MoxRawCollint*>(entry);
    if (run && iCurve.GetPolyMesh()) {
      MoxCldMeshCurve* piece = new MoxCldMeshCurve(iCurve.GetPolyMesh());
      MoxCldMeshPoint point;
      for (int k : *run) {
        iCurve.GetMeshPoint(k, point);
        piece->AppendPoint(point);
      }
      oPieces.Append(piece);
    }
    // Deleted even when the curve has no mesh and no piece was built; the list is emptied after
    // the loop so that no dangling pointer stays in it.
    delete run;
  }
  ioRuns.Size(0);
}

MoxBoolean MoxCldMeshCurveHoleSegmentOper::Run(MoxCldMeshCurve* iCurve, MoxListPtrMoxCldMeshCurve& oHolePieces,
                                               MoxListPtrMoxCldMeshCurve& oOtherPieces) {
  MoxRawCollPV holeRuns, otherRuns;
  Run(iCurve, holeRuns, otherRuns);
  if (!iCurve) return TRUE;
  ToCurves(*iCurve, holeRuns, oHolePieces);
  ToCurves(*iCurve, otherRuns, oOtherPieces);
  return TRUE;
}

MoxBoolean MoxCldMeshCurveHoleSegmentOper::Run(MoxCldMeshCurve* iCurve, MoxListPtrMoxCldMeshCurve& oOtherPieces) {
  MoxListPtrMoxCldMeshCurve holePieces;
  Run(iCurve, holePieces, oOtherPieces);
  // The caller never sees the hole pieces, so they have to be released here.
  MoxCldUtil::ReleaseObjects(holePieces);
  return TRUE;
}
