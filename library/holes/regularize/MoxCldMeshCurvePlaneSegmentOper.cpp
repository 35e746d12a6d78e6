/*
 * Walks a curve once, pair by pair, and sorts its points into new curves by whether they lie in a
 * plane. Run classifies the points with Side and hands a pair to CutPair when neither side is
 * zero. At most one in-segment and one out-segment are open at a time, and they are closed into
 * the caller's lists. CutPair may append a point twice, so the repeats are removed at the end.
 */
#include "MoxCldMeshCurvePlaneSegmentOper.h"

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldTolerances.h"
#include "MoxCldUtil.h"

MOX_IMPLEMENT_CLASS(MoxCldMeshCurvePlaneSegmentOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
void RemoveRepeats(MoxListPtrMoxCldMeshCurve& ioCurves) {
  for (MoxCldMeshCurve* curve : ioCurves)
    if (curve) curve->RemoveDuplicates();
}

void AppendPoint(MoxCldMeshCurve& ioSegment, const MoxCldMeshCurve& iCurve, int iIndex) {
  MoxCldMeshPoint point;
  iCurve.GetMeshPoint(iIndex, point);
  ioSegment.AppendPoint(point);
}
}  // namespace

MoxCldMeshCurvePlaneSegmentOper::MoxCldMeshCurvePlaneSegmentOper(MoxCldPolygon* iMesh)
    : _tolerance(MoxCldTolerances::TolG0(static_cast<MoxGeometry*>(iMesh))), _polygon(iMesh) {
  if (_polygon) _polygon->AddRef();
}

MoxCldMeshCurvePlaneSegmentOper::~MoxCldMeshCurvePlaneSegmentOper() {
  if (_polygon) _polygon->Release();
}

MoxBoolean MoxCldMeshCurvePlaneSegmentOper::Run(MoxCldMeshCurve* iCurve, MoxListPtrMoxCldMeshCurve& ioInSegments,
                                                MoxListPtrMoxCldMeshCurve& ioOutSegments) {
  MoxBoolean result = TRUE;
  if (!iCurve) {
    result = FALSE;
  } else if (iCurve->GetNumPoints() >= 2) {
    MoxCldMeshCurve* in = nullptr;
    MoxCldMeshCurve* out = nullptr;
    int sideA = Side(*iCurve, 1);
    for (int k = 1; k < iCurve->GetNumPoints(); ++k) {
      const int sideB = Side(*iCurve, k + 1);
      if (sideA != 0 && sideB != 0) {
        CutPair(*iCurve, k, sideA, sideB, in, out, ioInSegments, ioOutSegments);
      } else {
        // The open segments end at the skipped pair: continued after it,
        // they would jump over its points.
        Close(in, ioInSegments);
        Close(out, ioOutSegments);
      }
      sideA = sideB;
    }
    Close(in, ioInSegments);
    Close(out, ioOutSegments);
  }
  // Needed after the cutting, because CutPair appends the pair's first point again when it closes
  // a segment that already ends there.
  RemoveRepeats(ioInSegments);
  RemoveRepeats(ioOutSegments);
  return result;
}

MoxBoolean MoxCldMeshCurvePlaneSegmentOper::Run(MoxCldMeshCurve* iCurve, MoxListPtrMoxCldMeshCurve& ioInSegments) {
  MoxListPtrMoxCldMeshCurve outSegments;
  const MoxBoolean result = Run(iCurve, ioInSegments, outSegments);
  MoxCldUtil::ReleaseObjects(outSegments);
  return result;
}

int MoxCldMeshCurvePlaneSegmentOper::Side(const MoxCldMeshCurve& iCurve, int iIndex) const {
  MoxMathPoint position;
  iCurve.GetPoint(iIndex, position);
  const double d = _plane.DistanceTo(position);
  return d < _tolerance ? -1 : (d > _tolerance ? 1 : 0);
}

void MoxCldMeshCurvePlaneSegmentOper::Open(MoxCldMeshCurve*& ioOpen, const MoxCldMeshCurve& iCurve,
                                           int iFirst) const {
  if (ioOpen) return;
  ioOpen = new MoxCldMeshCurve(_polygon);
  if (iFirst) AppendPoint(*ioOpen, iCurve, iFirst);
}

// The reference made by Open passes to the list. The pointer must be nulled, or the next Open
// would go on filling a curve already handed over.
void MoxCldMeshCurvePlaneSegmentOper::Close(MoxCldMeshCurve*& ioOpen, MoxListPtrMoxCldMeshCurve& ioSegments) {
  if (ioOpen) ioSegments.Append(ioOpen);
  ioOpen = nullptr;
}

// For points 1 to 4 with sides in, in, off, in, the pairs give: in [1, 2]; in [1, 2, 2] closed and
// out [2, 3]; out [2, 3, 3, 4] closed and in [4]. Without the repeats that leaves the in-segments
// [1, 2] and [4] and the out-segment [2, 3, 4].
void MoxCldMeshCurvePlaneSegmentOper::CutPair(const MoxCldMeshCurve& iCurve, int iK, int iSideA, int iSideB,
                                              MoxCldMeshCurve*& ioIn, MoxCldMeshCurve*& ioOut,
                                              MoxListPtrMoxCldMeshCurve& ioInSegments,
                                              MoxListPtrMoxCldMeshCurve& ioOutSegments) const {
  const bool aIn = iSideA < 0, bIn = iSideB < 0;
  if (aIn && bIn) {
    Open(ioIn, iCurve, iK);
    AppendPoint(*ioIn, iCurve, iK + 1);
  } else if (aIn) {
    // Opened empty because point iK is appended next in either case: as the only point of a new
    // segment, or as a repeat at the end of an open one.
    Open(ioIn, iCurve, 0);
    AppendPoint(*ioIn, iCurve, iK);
    Close(ioIn, ioInSegments);
    Open(ioOut, iCurve, iK);
    AppendPoint(*ioOut, iCurve, iK + 1);
  } else if (bIn) {
    if (ioOut) {
      AppendPoint(*ioOut, iCurve, iK);
      AppendPoint(*ioOut, iCurve, iK + 1);
      Close(ioOut, ioOutSegments);
    }
    Open(ioIn, iCurve, 0);
    AppendPoint(*ioIn, iCurve, iK + 1);
  } else {
    Open(ioOut, iCurve, iK);
    AppendPoint(*ioOut, iCurve, iK + 1);
  }
}
