// Cutting and joining: Chop, BreakMeshCurve, Splice.
#include "MoxCldMeshCurveUtil.h"

#include "MoxCldHeapSort.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldModule.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxRawCollint.h"

MOX_IMPLEMENT_CLASS(MoxCldMeshCurveUtil, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
// Both bounds are 1-based and inclusive, and nothing is appended when iFirst exceeds iLast. The
// arcs rely on that: with both cuts inside segment 3 the forward range is 4..3, and the arc is
// just a, b.
void AppendRange(const MoxCldMeshCurve& iCurve, int iFirst, int iLast, MoxCldMeshCurve& ioOut) {
  MoxCldMeshPoint point;
  for (int k = iFirst; k <= iLast; ++k) {
    iCurve.GetMeshPoint(k, point);
    ioOut.AppendPoint(point);
  }
}

// A cut point that is a vertex point is the curve's point at its index; any
// other lies after it, so the curve's own points start one further.
int FirstAfter(const MoxCldMeshPoint& iCut, int iIndex) {
  // A vertex cut at index 3 starts the copy at point 3; an edge or face cut at index 3 starts it
  // at point 4.
  return iCut.GetType() == MoxCldMeshPoint::eVertexPoint ? iIndex : iIndex + 1;
}

// A vertex cut is left out because the range that follows already starts with the curve's own copy
// of it.
void AppendCut(const MoxCldMeshPoint& iCut, MoxCldMeshCurve& ioOut) {
  if (iCut.GetType() != MoxCldMeshPoint::eVertexPoint) ioOut.AppendPoint(iCut);
}

// From cut a at index ia along the curve to cut b at index ib >= ia.
void FillForwardArc(const MoxCldMeshCurve& iCurve, const MoxCldMeshPoint& iA, int iIndexA,
                    const MoxCldMeshPoint& iB, int iIndexB, MoxCldMeshCurve& oArc) {
  // With a inside segment 2 and b inside segment 4 this gives a, 3, 4, b. When b is itself point
  // ib it comes out twice, and Chop's RemoveDuplicates drops the repeat.
  AppendCut(iA, oArc);
  AppendRange(iCurve, FirstAfter(iA, iIndexA), iIndexB, oArc);
  oArc.AppendPoint(iB);
}

// From cut b at ib through the closing point back to cut a at ia, then
// reversed so that it runs from a to b the other way round.
void FillWrappingArc(const MoxCldMeshCurve& iCurve, const MoxCldMeshPoint& iA, int iIndexA,
                     const MoxCldMeshPoint& iB, int iIndexB, MoxCldMeshCurve& oArc) {
  // On a five-point loop with the same cuts the walk is b, 5, 1, 2, a, reversed to a, 2, 1, 5, b.
  // A closing point stored at both ends of the curve repeats here and is removed later by Chop.
  AppendCut(iB, oArc);
  AppendRange(iCurve, FirstAfter(iB, iIndexB), iCurve.GetNumPoints(), oArc);
  AppendRange(iCurve, 1, iIndexA, oArc);
  oArc.AppendPoint(iA);
  oArc.Reverse();
}

bool ValidChopInput(MoxCldMeshCurve* iCurve, MoxCldMeshCurve* oCurve0, MoxCldMeshCurve* oCurve1, int iIndexP,
                    int iIndexQ) {
  if (!iCurve || !oCurve0 || !oCurve1 || !iCurve->GetPolyMesh()) return false;
  const int n = iCurve->GetNumPoints();
  // This also catches a point that was not found on the curve, for which GetMeshPointIndex answers
  // 0.
  if (iIndexP < 1 || iIndexQ < 1 || iIndexP > n || iIndexQ > n) return false;
  return iCurve->IsRegular() != FALSE;
}
}  // namespace

MoxBoolean MoxCldMeshCurveUtil::Chop(MoxCldMeshCurve* iCurve, MoxCldMeshCurve* oCurve0, MoxCldMeshCurve* oCurve1,
                                     const MoxCldMeshPoint& iP, const MoxCldMeshPoint& iQ, bool iClosed) {
  return Chop(iCurve, oCurve0, oCurve1, iP, iQ, GetMeshPointIndex(iCurve, iP), GetMeshPointIndex(iCurve, iQ),
              iClosed);
}

MoxBoolean MoxCldMeshCurveUtil::Chop(MoxCldMeshCurve* iCurve, MoxCldMeshCurve* oCurve0, MoxCldMeshCurve* oCurve1,
                                     const MoxCldMeshPoint& iP, const MoxCldMeshPoint& iQ, int iIndexP,
                                     int iIndexQ, bool iClosed) {
  if (!ValidChopInput(iCurve, oCurve0, oCurve1, iIndexP, iIndexQ)) return FALSE;
  // The arcs are built aside and the outputs assigned last, so the input has been read completely
  // before either output changes.
  MoxCldMeshCurve arc0(iCurve->GetPolyMesh()), arc1(iCurve->GetPolyMesh());
  const bool pFirst = iIndexP < iIndexQ;
  const MoxCldMeshPoint& a = pFirst ? iP : iQ;
  const MoxCldMeshPoint& b = pFirst ? iQ : iP;
  // The fill functions need ib >= ia, so a is the cut with the lower index whichever of p and q
  // that is.
  const int ia = pFirst ? iIndexP : iIndexQ, ib = pFirst ? iIndexQ : iIndexP;
  FillForwardArc(*iCurve, a, ia, b, ib, arc0);
  if (iClosed) FillWrappingArc(*iCurve, a, ia, b, ib, arc1);
  arc0.RemoveDuplicates();
  arc1.RemoveDuplicates();
  const bool regular0 = arc0.IsRegular() != FALSE, regular1 = arc1.IsRegular() != FALSE;
  if (regular0) *oCurve0 = arc0;
  if (regular1) *oCurve1 = arc1;
  return regular0 && regular1 ? TRUE : FALSE;
}

MoxBoolean MoxCldMeshCurveUtil::BreakMeshCurve(MoxCldMeshCurve* iCurve, const MoxRawCollint& iIndices,
                                               MoxListPtrMoxCldMeshCurve& oPieces) {
  if (!iCurve) return FALSE;
  const int n = iCurve->GetNumPoints();
  MoxRawCollint breaks;
  for (int k : iIndices)
    if (k >= 1 && k <= n) breaks.Append(k);
  MoxCldHeapSort(breaks);
  // Appending n after the sort makes the last piece reach the end. For n = 6 and indices 4, 9, 2
  // the 9 is skipped, the breaks are 2, 4, 6 and the pieces 1..2, 2..4, 4..6.
  breaks.Append(n);
  int start = 1;
  for (int k : breaks) {
    MoxCldMeshCurve* piece = new MoxCldMeshCurve(iCurve->GetPolyMesh());
    // An appended piece keeps the reference from new, which passes to the caller; a piece that
    // could not be cut is released here.
    if (iCurve->GetSubMeshCurve(start, k, *piece)) oPieces.Append(piece);
    else piece->Release();
    start = k;
  }
  return TRUE;
}

MoxBoolean MoxCldMeshCurveUtil::Splice(MoxCldMeshCurve* ioCurve, MoxCldMeshCurve* iInsert, int i, int j) {
  if (!ioCurve || !iInsert) return FALSE;
  const int n = ioCurve->GetNumPoints();
  if (i < 1 || j < 1 || i > n || j > n) return FALSE;
  const int lo = i < j ? i : j, hi = i < j ? j : i;
  // A copy, so that the reversal does not touch the caller's curve.
  MoxCldMeshCurve inserted(*iInsert);
  if (i >= j) inserted.Reverse();
  MoxCldMeshCurve result(ioCurve->GetPolyMesh());
  // For A B C D with X Y at i = 3, j = 2, lo is 2 and hi is 3, and the reversed insert gives A B Y
  // X D.
  AppendRange(*ioCurve, 1, lo, result);
  AppendRange(inserted, 1, inserted.GetNumPoints(), result);
  // When hi is n the range is empty and the result ends with the inserted points.
  AppendRange(*ioCurve, hi + 1, n, result);
  // An insert that begins at point lo or ends at point hi + 1 repeats that point; the repeat goes
  // before regularity is judged.
  result.RemoveDuplicates();
  if (!result.IsRegular()) return FALSE;
  *ioCurve = result;
  return TRUE;
}
