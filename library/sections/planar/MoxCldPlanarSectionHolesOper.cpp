// Run and the configurations of one hole.
#include "MoxCldPlanarSectionHolesOper.h"

#include <new>

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveGroupOper.h"
#include "MoxCldMeshCurveUtil.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldModule.h"
#include "MoxCldPlanarSectionUtil.h"
#include "MoxCldPolygon.h"
#include "MoxCldRegularizeHoleOper.h"
#include "MoxCldTraces.h"
#include "MoxCldUtil.h"
#include "MoxFatalError.h"
#include "MoxMathPlane.h"
#include "MoxRef.h"
#include "MoxTrace.h"

// Turns the section pieces recorded per hole into one closed loop and cuts it at the two section
// points. Run first asks BuildHoleCandidate for one curve per hole, chosen by how many internal
// and external pieces the hole has. A lone candidate must already be closed; several are grouped
// and, failing that, joined. If this yields no loop that can be cut, all pieces of all holes go to
// the search form of MergeCurves. SetHoleInfo must come before Run, since the builders read the
// pieces and flags through the pointers it stores. Builders hand over new curves, which Run
// collects in lists and releases at its end.
MOX_IMPLEMENT_CLASS(MoxCldPlanarSectionHolesOper, 1, "MoxCldOper", MOX_CLD_MODULE)

namespace {
// Positions count from 1, so an index of 0 means the point is not on the curve.
bool ContainsPoint(MoxCldMeshCurve* iCurve, const MoxCldMeshPoint& iPoint) {
  return MoxCldMeshCurveUtil::GetMeshPointIndex(iCurve, iPoint) > 0;
}

bool ContainsBoth(MoxCldMeshCurve* iCurve, const MoxCldMeshPoint& iStart, const MoxCldMeshPoint& iEnd) {
  return ContainsPoint(iCurve, iStart) && ContainsPoint(iCurve, iEnd);
}

// The last closed loop of the list through both points, null when none.
MoxCldMeshCurve* LastLoopThrough(const MoxListPtrMoxCldMeshCurve& iCurves, const MoxCldMeshPoint& iStart,
                                 const MoxCldMeshPoint& iEnd) {
  // Scans from the back, so with loops at positions 2 and 5 that both qualify, 5 is returned. The
  // pointer still belongs to the list, so the caller must not release it separately.
  for (int i = iCurves.Size(); i >= 1; --i)
    if (iCurves[i] && iCurves[i]->IsClosedLoop() && ContainsBoth(iCurves[i], iStart, iEnd)) return iCurves[i];
  return nullptr;
}
}  // namespace

MoxCldPlanarSectionHolesOper::MoxCldPlanarSectionHolesOper(MoxCldPolygon* iMesh, const MoxMathPlane& iPlane)
    : _polygon(iMesh) {
  // With a null mesh every member stays null, which the destructor tolerates and CheckUtilities
  // turns into a fatal error in Run.
  if (!_polygon) return;
  _polygon->AddRef();
  // A failed allocation leaves a null pointer here instead of throwing; it surfaces only when Run
  // calls CheckUtilities.
  _regularizeHoleOper = new (std::nothrow) MoxCldRegularizeHoleOper(_polygon);
  _planarSectionUtil = new (std::nothrow) MoxCldPlanarSectionUtil(_polygon);
  if (_planarSectionUtil) _planarSectionUtil->SetPlane(iPlane);
}

MoxCldPlanarSectionHolesOper::~MoxCldPlanarSectionHolesOper() {
  if (_planarSectionUtil) _planarSectionUtil->Release();
  if (_regularizeHoleOper) _regularizeHoleOper->Release();
  if (_polygon) _polygon->Release();
}

void MoxCldPlanarSectionHolesOper::SetHoleInfo(const MoxListPtrMoxCldMeshCurve& iHoles,
                                               MoxListPtrMoxCldMeshCurve* iPieceLists, MoxRawCollint* iFlagLists) {
  // Only the hole list is copied. With null piece lists, both loops over the holes in Run are
  // skipped.
  _holes = iHoles;
  _pieceLists = iPieceLists;
  _flagLists = iFlagLists;
}

// The helpers below use the utilities without testing them, so this has to run before any of them.
void MoxCldPlanarSectionHolesOper::CheckUtilities() const {
  MOX_ASSERT(_regularizeHoleOper);
  MOX_ASSERT(_planarSectionUtil);
}

MoxBoolean MoxCldPlanarSectionHolesOper::Run(const MoxCldMeshPoint& iStart, const MoxCldMeshPoint& iEnd,
                                             MoxCldMeshCurve* ioCurve0, MoxCldMeshCurve* ioCurve1) {
  CheckUtilities();
  MoxTrace& trace = MoxCldTraces::Operators();
  MoxListPtrMoxCldMeshCurve candidates, grouped, joined;
  int candidateHole = 0;
  const char* configuration = "";
  // Holes and their pieces are numbered from 1. Null holes are skipped here, so the builders
  // normally see a real hole curve.
  for (int k = 1; k <= _holes.Size() && _pieceLists; ++k) {
    if (!_holes[k]) continue;
    const char* used = "";
    MoxCldMeshCurve* candidate = BuildHoleCandidate(k, iStart, iEnd, used);
    if (!candidate) continue;
    if (trace.IsActive()) trace.TraPutFLN("MoxCldPlanarSectionHolesOper: hole %d gives a candidate by %s", k, used);
    candidates.Append(candidate);
    candidateHole = k;
    configuration = used;
  }

  // Borrowed from candidates, grouped or joined; those lists may be released only after the chop
  // below.
  MoxCldMeshCurve* loop = nullptr;
  const char* how = "";
  if (candidates.Size() == 1) {
    // Passage through the two points is not tested here; the chop decides. An open candidate, such
    // as two external pieces joined across their hole, leaves loop null and leads to the search.
    if (candidates[1]->IsClosedLoop()) loop = candidates[1];
  } else if (candidates.Size() > 1) {
    MoxRef<MoxCldMeshCurveGroupOper> group(new MoxCldMeshCurveGroupOper());
    group->Run(candidates, grouped);
    loop = LastLoopThrough(grouped, iStart, iEnd);
    how = "grouping";
    // Joining starts from the grouped curves, not from the candidates, and runs only if no grouped
    // loop holds both points.
    if (!loop && MergeCurves(grouped, joined)) {
      loop = LastLoopThrough(joined, iStart, iEnd);
      how = "joining";
    }
  }
  MoxBoolean done = (loop && MoxCldMeshCurveUtil::Chop(loop, ioCurve0, ioCurve1, iStart, iEnd, true)) ? TRUE : FALSE;
  if (done && trace.IsActive()) {
    if (candidates.Size() == 1)
      trace.TraPutFLN("MoxCldPlanarSectionHolesOper: loop from hole %d by %s", candidateHole, configuration);
    else
      trace.TraPutFLN("MoxCldPlanarSectionHolesOper: loop by %s", how);
  }

  // Also reached when a loop was found but could not be chopped, so the search may write to output
  // curves that the first chop has already touched.
  if (!done) {
    MoxListPtrMoxCldMeshCurve allPieces, found;
    // These pointers are borrowed from the caller's lists, so allPieces is never released, unlike
    // found.
    for (int k = 1; k <= _holes.Size() && _pieceLists; ++k) allPieces.Append(Pieces(k));
    MergeCurves(allPieces, found, iStart, iEnd);
    // Exactly one loop is accepted; with none or several, the result is FALSE.
    done = (found.Size() == 1 && MoxCldMeshCurveUtil::Chop(found[1], ioCurve0, ioCurve1, iStart, iEnd, true))
               ? TRUE
               : FALSE;
    if (trace.IsActive())
      trace.TraPutLN(done ? "MoxCldPlanarSectionHolesOper: loop by search" : "MoxCldPlanarSectionHolesOper: no loop");
    MoxCldUtil::ReleaseObjects(found);
  }
  MoxCldUtil::ReleaseObjects(joined);
  MoxCldUtil::ReleaseObjects(grouped);
  MoxCldUtil::ReleaseObjects(candidates);
  return done;
}

// Any flag other than 0 counts as external: flags 0, 1, 1 give one internal and two external
// pieces.
void MoxCldPlanarSectionHolesOper::CountPieces(int iHole, int& oInternal, int& oExternal) const {
  oInternal = oExternal = 0;
  const MoxRawCollint& flags = Flags(iHole);
  for (int i = 1; i <= flags.Size(); ++i) (flags[i] == 0 ? oInternal : oExternal)++;
}

// The order matters: a loop already known to pass through both points wins over the choice by
// counts. Counts outside the four cases, such as a single external piece, give null and leave the
// hole's pieces to the search. The configuration name is set before the attempt, so it means
// something only when a curve is returned.
MoxCldMeshCurve* MoxCldPlanarSectionHolesOper::BuildHoleCandidate(int iHole, const MoxCldMeshPoint& iStart,
                                                                  const MoxCldMeshPoint& iEnd,
                                                                  const char*& oConfiguration) {
  oConfiguration = "internal piece";
  MoxCldMeshCurve* candidate = BuildHoleCurveInternal(iHole, iStart, iEnd);
  if (candidate) return candidate;
  int nbInternal = 0, nbExternal = 0;
  CountPieces(iHole, nbInternal, nbExternal);
  if (nbInternal == 0 && nbExternal == 2) {
    oConfiguration = "two external pieces";
    return BuildHoleCurve02(iHole);
  }
  if (nbInternal == 1 && nbExternal == 0) {
    oConfiguration = "one internal piece";
    return BuildHoleCurve10(iHole);
  }
  if (nbInternal >= 2 && nbExternal == 0) {
    oConfiguration = "internal pieces";
    return BuildHoleCurveInternal(iHole);
  }
  if (nbInternal >= 1 && nbExternal == 2) {
    oConfiguration = "external and internal pieces";
    return BuildHoleCurve2External(iHole);
  }
  return nullptr;
}

// Tests the start of the piece before its end, so a piece with both ends on the hole reports its
// start. On FALSE, oEnd is left as it was.
MoxBoolean MoxCldPlanarSectionHolesOper::GetHoleEnd(int iHole, MoxCldMeshCurve* iPiece, MoxCldMeshPoint& oEnd) const {
  MoxCldMeshPoint first, last;
  if (!iPiece->GetStartPoint(first) || !iPiece->GetEndPoint(last)) return FALSE;
  if (ContainsPoint(_holes[iHole], first)) {
    oEnd = first;
    return TRUE;
  }
  if (ContainsPoint(_holes[iHole], last)) {
    oEnd = last;
    return TRUE;
  }
  return FALSE;
}

// The references own the new curves until both are detached, so a failed run frees them and the
// caller gets two nulls. On TRUE the caller owns both curves.
MoxBoolean MoxCldPlanarSectionHolesOper::GetBoundaryPaths(const MoxCldMeshPoint& iP, const MoxCldMeshPoint& iQ,
                                                          MoxCldMeshCurve*& oPath0, MoxCldMeshCurve*& oPath1) const {
  MoxRef<MoxCldMeshCurve> path0(new MoxCldMeshCurve(_polygon));
  MoxRef<MoxCldMeshCurve> path1(new MoxCldMeshCurve(_polygon));
  oPath0 = oPath1 = nullptr;
  if (!_regularizeHoleOper->Run(iP, iQ, path0.Get(), path1.Get())) return FALSE;
  oPath0 = path0.Detach();
  oPath1 = path1.Detach();
  return TRUE;
}

MoxCldMeshCurve* MoxCldPlanarSectionHolesOper::BuildHoleCurveInternal(int iHole, const MoxCldMeshPoint& iStart,
                                                                      const MoxCldMeshPoint& iEnd) {
  if (!_holes[iHole]) return nullptr;
  // Flags are not consulted: each piece is tried, and one without boundary stretches between its
  // ends is skipped.
  for (MoxCldMeshCurve* piece : Pieces(iHole)) {
    MoxCldMeshPoint first, last;
    if (!piece || !piece->GetStartPoint(first) || !piece->GetEndPoint(last)) continue;
    MoxCldMeshCurve *loop0 = nullptr, *loop1 = nullptr;
    if (!GetBoundaryPaths(first, last, loop0, loop1)) continue;
    // Takes ownership of both loops, so every continue or return below frees whichever is not
    // detached.
    MoxRef<MoxCldMeshCurve> hold0(loop0), hold1(loop1);
    loop0->Merge(*piece);
    loop1->Merge(*piece);
    // Both ways round must close, even if only one of them would be used.
    if (!loop0->IsClosedLoop() || !loop1->IsClosedLoop()) continue;
    const bool through0 = ContainsBoth(loop0, iStart, iEnd);
    const bool through1 = ContainsBoth(loop1, iStart, iEnd);
    // Lengths 3 and 5 give loop0; equal lengths give loop1.
    if (through0 && through1) return (loop1->GetLength() > loop0->GetLength() ? hold0 : hold1).Detach();
    if (through0) return hold0.Detach();
    if (through1) return hold1.Detach();
  }
  return nullptr;
}

// Unlike the form taking the two points, this does not require the loop to pass through them. Such
// a loop can still be useful to Run when it is grouped with candidates of other holes.
MoxCldMeshCurve* MoxCldPlanarSectionHolesOper::BuildHoleCurve10(int iHole) {
  const MoxListPtrMoxCldMeshCurve& holeMeshCurves = Pieces(iHole);
  MOX_ASSERT(holeMeshCurves.Size() == 1);
  MoxCldMeshCurve* piece = holeMeshCurves[1];
  MoxCldMeshPoint first, last;
  if (!_holes[iHole] || !piece || !piece->GetStartPoint(first) || !piece->GetEndPoint(last)) return nullptr;
  MoxCldMeshCurve *path0 = nullptr, *path1 = nullptr;
  if (!GetBoundaryPaths(first, last, path0, path1)) return nullptr;
  // Only the first stretch is used. No reference guards path0 from here on, so each exit must
  // return or release it.
  path1->Release();
  path0->Merge(*piece);
  if (path0->IsClosedLoop()) return path0;
  path0->Release();
  return nullptr;
}

MoxCldMeshCurve* MoxCldPlanarSectionHolesOper::BuildHoleCurveInternal(int iHole) {
  if (!_holes[iHole]) return nullptr;
  MoxListPtrMoxCldMeshCurve joined;
  MoxCldMeshCurve* result = nullptr;
  if (MergeCurves(Pieces(iHole), joined) && joined.Size() == 1) {
    result = joined[1];
    // Emptying the list without releasing its curves keeps the result alive through the
    // ReleaseObjects below, which otherwise frees whatever a failed joining left.
    joined.RemoveAll();
  }
  MoxCldUtil::ReleaseObjects(joined);
  return result;
}

MoxCldMeshCurve* MoxCldPlanarSectionHolesOper::BuildHoleCurve02(int iHole) {
  const MoxListPtrMoxCldMeshCurve& holeMeshCurves = Pieces(iHole);
  MOX_ASSERT(holeMeshCurves.Size() == 2);
  MoxCldMeshCurve* piece0 = holeMeshCurves[1];
  MoxCldMeshCurve* piece1 = holeMeshCurves[2];
  if (!_holes[iHole] || !piece0 || !piece1) return nullptr;
  MoxCldMeshPoint end0, end1;
  if (!GetHoleEnd(iHole, piece0, end0) || !GetHoleEnd(iHole, piece1, end1)) return nullptr;
  MoxCldMeshCurve *path0 = nullptr, *path1 = nullptr;
  if (!GetBoundaryPaths(end0, end1, path0, path1)) return nullptr;
  MoxRef<MoxCldMeshCurve> hold0(path0), hold1(path1);
  // Refers to one of the two holders, so Detach hands out the chosen path while the other is freed
  // on return.
  MoxRef<MoxCldMeshCurve>& path = path0->GetNumPoints() > 0 ? hold0 : hold1;
  if (path->GetNumPoints() == 0) return nullptr;
  path->Merge(*piece0);
  path->Merge(*piece1);
  // Closure is not checked: the far ends of the two pieces may lie on other holes, and Run tests
  // for a closed loop later.
  return path.Detach();
}

MoxCldMeshCurve* MoxCldPlanarSectionHolesOper::BuildHoleCurve2External(int iHole) {
  if (!_holes[iHole]) return nullptr;
  MoxListPtrMoxCldMeshCurve internals;
  MoxCldMeshCurve *externalMeshCurve0 = nullptr, *externalMeshCurve1 = nullptr;
  const MoxListPtrMoxCldMeshCurve& pieces = Pieces(iHole);
  const MoxRawCollint& flags = Flags(iHole);
  for (int i = 1; i <= pieces.Size() && i <= flags.Size(); ++i) {
    if (flags[i] == 0) {
      internals.Append(pieces[i]);
      continue;
    }
    // The first external piece sets both pointers and later ones move only the second. With flags
    // 1, 0, 1 the externals end up as pieces 1 and 3.
    if (!externalMeshCurve0) externalMeshCurve0 = pieces[i];
    externalMeshCurve1 = pieces[i];
  }
  MoxCldMeshCurveUtil::SortByLength(internals);
  const int numInternalMeshCurves = internals.Size();
  MOX_ASSERT(numInternalMeshCurves > 0);
  MOX_ASSERT(externalMeshCurve0);
  MOX_ASSERT(externalMeshCurve1);

  MoxCldMeshPoint end0, end1;
  if (!GetHoleEnd(iHole, externalMeshCurve0, end0) || !GetHoleEnd(iHole, externalMeshCurve1, end1)) return nullptr;
  MoxCldMeshCurve *path0 = nullptr, *path1 = nullptr;
  if (!GetBoundaryPaths(end0, end1, path0, path1)) return nullptr;
  MoxRef<MoxCldMeshCurve> paths[2] = {MoxRef<MoxCldMeshCurve>(path0), MoxRef<MoxCldMeshCurve>(path1)};
  // Index of the path that received the first internal piece; -1 until then.
  int used = -1;
  for (MoxCldMeshCurve* piece : internals) {
    MoxCldMeshPoint first, last;
    if (!piece || !piece->GetStartPoint(first) || !piece->GetEndPoint(last)) return nullptr;
    // Path 0 wins when both paths hold both ends of the piece.
    int target = -1;
    for (int p = 0; p < 2 && target < 0; ++p)
      if (ContainsBoth(paths[p].Get(), first, last)) target = p;
    // A piece off both paths, or pieces on both, leave no single stretch.
    if (target < 0 || (used >= 0 && used != target)) return nullptr;
    used = target;
    MoxCldMeshCurve* path = paths[target].Get();
    // Looked up anew for each piece, because an earlier splice may have shifted the positions
    // along the path.
    const int from = MoxCldMeshCurveUtil::GetMeshPointIndex(path, first);
    const int to = MoxCldMeshCurveUtil::GetMeshPointIndex(path, last);
    if (!MoxCldMeshCurveUtil::Splice(path, piece, from, to)) return nullptr;
  }
  // The index is valid here: the assertion guarantees at least one internal piece, and each pass
  // of the loop either sets used or returns.
  MoxRef<MoxCldMeshCurve>& path = paths[used];
  path->Merge(*externalMeshCurve0);
  path->Merge(*externalMeshCurve1);
  return path.Detach();
}
