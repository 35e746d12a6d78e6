// The section of a mesh whose plane runs into holes: the pieces walked from
// every crossing of a hole, handed to the holes operator.
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveGroupOper.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldPlanarSectionHolesOper.h"
#include "MoxCldPlanarSectionOper.h"
#include "MoxCldPlanarSectionUtil.h"
#include "MoxCldTopologyUtil.h"
#include "MoxCldUtil.h"
#include "MoxRef.h"

namespace {
// TRUE when iCurve equals a listed curve, directly or reversed.
bool IsKnownPiece(const MoxListPtrMoxCldMeshCurve& iPieces, const MoxCldMeshCurve& iCurve) {
  if (iPieces.Size() == 0) return false;
  // A section that meets the hole at both ends is walked once from each end, giving the same
  // points in opposite order, so the reverse has to be compared too.
  MoxRef<MoxCldMeshCurve> reversed(new MoxCldMeshCurve(iCurve));
  reversed->Reverse();
  for (MoxCldMeshCurve* piece : iPieces)
    if (piece && (*piece == iCurve || *piece == *reversed)) return true;
  return false;
}

// The vertex of point iIndex of a hole curve, 0 for another kind of point.
int HoleVertex(const MoxCldMeshCurve& iHole, int iIndex) {
  MoxCldMeshPoint point;
  int vertex = 0;
  iHole.GetMeshPoint(iIndex, point);
  return point.GetVertex(vertex) ? vertex : 0;
}
}  // namespace

// Walks the pieces of all holes first, then hands them to the holes operator, whose result becomes
// the answer. Without any piece the two curves stay untouched and the answer is that of the walk.
MoxBoolean MoxCldPlanarSectionOper::BuildPlanarSectionHoles(const MoxCldMeshPoint& iStart,
                                                            const MoxCldMeshPoint& iEnd,
                                                            MoxCldMeshCurve* ioMeshCurve0,
                                                            MoxCldMeshCurve* ioMeshCurve1) {
  // Hole k of the 1-based _holes uses entry k - 1 of both vectors. A null hole keeps its empty
  // entry, so the three stay aligned for SetHoleInfo.
  std::vector<MoxListPtrMoxCldMeshCurve> pieces(static_cast<size_t>(_holes.Size()));
  std::vector<MoxRawCollint> flags(static_cast<size_t>(_holes.Size()));
  MoxBoolean done = BuildMeshCurvesFromHoles(pieces, flags);
  if (GetNumHoleMeshCurves(pieces) > 0) {
    MoxRef<MoxCldPlanarSectionHolesOper> holesOper(new MoxCldPlanarSectionHolesOper(_polygon, _plane));
    holesOper->SetHoleInfo(_holes, pieces.data(), flags.data());
    done = holesOper->Run(iStart, iEnd, ioMeshCurve0, ioMeshCurve1);
  }
  // The pieces are released on both paths, and not before Run is over, since the operator was
  // given bare pointers into these vectors.
  for (MoxListPtrMoxCldMeshCurve& list : pieces) MoxCldUtil::ReleaseObjects(list);
  return done;
}

MoxBoolean MoxCldPlanarSectionOper::BuildMeshCurvesFromHoles(std::vector<MoxListPtrMoxCldMeshCurve>& oPieces,
                                                             std::vector<MoxRawCollint>& oFlags) {
  for (int k = 1; k <= _holes.Size(); ++k) {
    MoxCldMeshCurve* hole = _holes[k];
    if (!hole) continue;
    const size_t entry = static_cast<size_t>(k - 1);
    if (!BuildMeshCurvesFromHole(hole, oPieces[entry], oFlags[entry])) return FALSE;
  }
  return TRUE;
}

// Starts a section at each hole edge the plane crosses, drops repeats, lets the group operator
// turn the rest into oPieces and appends one flag per resulting piece.
MoxBoolean MoxCldPlanarSectionOper::BuildMeshCurvesFromHole(MoxCldMeshCurve* iHole,
                                                            MoxListPtrMoxCldMeshCurve& oPieces,
                                                            MoxRawCollint& oFlags) {
  MoxListPtrMoxCldMeshCurve walked;
  // n points make n - 1 edges; a closed hole ends on its first vertex again, so the closing edge
  // is included.
  for (int i = 1; i < iHole->GetNumPoints(); ++i) {
    const int va = HoleVertex(*iHole, i);
    const int vb = HoleVertex(*iHole, i + 1);
    if (!va || !vb) continue;
    MoxMathPoint point;
    int vertex = 0;
    if (!_planarSectionUtil->FindIntersection(va, vb, point, vertex)) continue;
    MoxRef<MoxCldMeshCurve> piece(new MoxCldMeshCurve(_polygon));
    // A vertex in the plane is passed as two equal numbers, a crossing inside the edge as its two
    // ends: vertex 7 gives (7, 7), edge 7-9 gives (7, 9). Both hole edges at vertex 7 report it,
    // so the same walk comes up twice and the second is dropped below.
    const MoxBoolean regular = BuildPlanarSection(vertex ? vertex : va, vertex ? vertex : vb, point, *piece);
    if (!regular || piece->GetNumPoints() < 1 || IsKnownPiece(walked, *piece)) continue;
    // Detach hands the reference over to walked; a piece skipped above is released by its MoxRef.
    walked.Append(piece.Detach());
  }
  if (walked.Size() == 0) return TRUE;

  MoxRef<MoxCldMeshCurveGroupOper> group(new MoxCldMeshCurveGroupOper());
  group->Run(walked, oPieces);
  MoxCldUtil::ReleaseObjects(walked);
  for (MoxCldMeshCurve* piece : oPieces) {
    MoxCldMeshPoint first, last;
    const bool internal = piece && piece->GetStartPoint(first) && piece->GetEndPoint(last) &&
                          IsMeshPointOnHole(iHole, first) && IsMeshPointOnHole(iHole, last);
    // 0 marks a piece with both ends on this hole, 1 any other, in the order of oPieces.
    oFlags.Append(internal ? 0 : 1);
  }
  return TRUE;
}

MoxBoolean MoxCldPlanarSectionOper::IsMeshPointOnHole(MoxCldMeshCurve* iHole, const MoxCldMeshPoint& iPoint) const {
  if (!iHole || iHole->GetNumPoints() < 2) return FALSE;
  int v0 = 0, v1 = 0;
  const bool isVertex = iPoint.GetVertex(v0);
  if (!isVertex && !iPoint.GetEdge(v0, v1)) return FALSE;
  // Hole curves are closed chains of vertex points; any other point makes
  // the curve no hole.
  int previous = HoleVertex(*iHole, 1);
  if (!previous) return FALSE;
  if (isVertex && previous == v0) return TRUE;
  for (int i = 2; i <= iHole->GetNumPoints(); ++i) {
    const int current = HoleVertex(*iHole, i);
    if (!current) return FALSE;
    if (isVertex ? current == v0 : MoxCldTopologyUtil::EdgeEqual(previous, current, v0, v1) != FALSE) return TRUE;
    previous = current;
  }
  return FALSE;
}

int MoxCldPlanarSectionOper::GetNumHoleMeshCurves(const std::vector<MoxListPtrMoxCldMeshCurve>& iPieces) {
  int count = 0;
  for (const MoxListPtrMoxCldMeshCurve& list : iPieces) count += list.Size();
  return count;
}
