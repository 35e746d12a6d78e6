// Joining pieces along the hole boundaries, and the search of a closed loop
// through pieces and hole stretches.
#include <utility>
#include <vector>

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveGroupOper.h"
#include "MoxCldMeshCurveUniqueOper.h"
#include "MoxCldMeshCurveUtil.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldPlanarSectionHolesOper.h"
#include "MoxCldPlanarSectionUtil.h"
#include "MoxCldRegularizeHoleOper.h"
#include "MoxCldUtil.h"
#include "MoxRef.h"

namespace {
// The vertex of point iIndex, 0 for another kind of point.
int VertexAt(const MoxCldMeshCurve& iCurve, int iIndex) {
  MoxCldMeshPoint point;
  int vertex = 0;
  iCurve.GetMeshPoint(iIndex, point);
  return point.GetVertex(vertex) ? vertex : 0;
}

bool Ends(const MoxCldMeshCurve& iCurve, MoxCldMeshPoint& oFirst, MoxCldMeshPoint& oLast) {
  return iCurve.GetStartPoint(oFirst) && iCurve.GetEndPoint(oLast);
}

// The first curve of the list that starts at iPoint, null when none.
MoxCldMeshCurve* FirstStartingAt(const MoxListPtrMoxCldMeshCurve& iCurves, const MoxCldMeshPoint& iPoint) {
  // Only start points are compared, so a caller that wants to follow a curve backwards has to
  // search a list of reversed copies.
  for (MoxCldMeshCurve* curve : iCurves) {
    MoxCldMeshPoint first;
    if (curve && curve->GetStartPoint(first) && first == iPoint) return curve;
  }
  return nullptr;
}

// No curve of the chain ends where iCandidate ends, and none but the
// chain's first starts there (ending at the chain's start closes it).
bool FitsChain(const MoxListPtrMoxCldMeshCurve& iChain, const MoxCldMeshCurve& iCandidate) {
  // For a chain A to B, B to C, a candidate ending at A is accepted because it closes the loop,
  // while one ending at B or C is refused. An empty chain accepts any candidate whose end can be
  // read.
  MoxCldMeshPoint end;
  if (!iCandidate.GetEndPoint(end)) return false;
  for (int i = 1; i <= iChain.Size(); ++i) {
    MoxCldMeshPoint first, last;
    if (!Ends(*iChain[i], first, last)) continue;
    if (last == end || (i > 1 && first == end)) return false;
  }
  return true;
}

// Same two ends, in either order.
bool SameEnds(const MoxCldMeshCurve& iA, const MoxCldMeshCurve& iB) {
  MoxCldMeshPoint a0, a1, b0, b1;
  if (!Ends(iA, a0, a1) || !Ends(iB, b0, b1)) return false;
  return (a0 == b0 && a1 == b1) || (a0 == b1 && a1 == b0);
}
}  // namespace

int MoxCldPlanarSectionHolesOper::GetNumPlaneIntersections(MoxCldMeshCurve* iPath) const {
  if (!iPath) return 0;
  // The path's ends lie on the plane: its first and last segments do not count.
  int count = 0;
  // With 6 points the segments 2-3, 3-4 and 4-5 are tested; with fewer than 4 points there is
  // nothing to test. A segment with an end that is not a vertex is not counted.
  for (int i = 2; i <= iPath->GetNumPoints() - 2; ++i) {
    const int va = VertexAt(*iPath, i);
    const int vb = VertexAt(*iPath, i + 1);
    MoxMathPoint point;
    int vertex = 0;
    if (va && vb && _planarSectionUtil->FindIntersection(va, vb, point, vertex)) ++count;
  }
  return count;
}

MoxBoolean MoxCldPlanarSectionHolesOper::TraverseMeshCurveToPlane(MoxCldMeshCurve* iHole,
                                                                  MoxCldMeshCurve* ioOut) const {
  // Point 1 is not copied: the caller has already put it in ioOut. Each step copies point i, then
  // looks for a crossing between i and i + 1 and stops at the first. On FALSE the points copied so
  // far remain in ioOut.
  for (int i = 2; i <= iHole->GetNumPoints() - 1; ++i) {
    MoxCldMeshPoint current;
    iHole->GetMeshPoint(i, current);
    ioOut->AppendPoint(current);
    const int va = VertexAt(*iHole, i);
    const int vb = VertexAt(*iHole, i + 1);
    MoxMathPoint position;
    int vertex = 0;
    if (!va || !vb || !_planarSectionUtil->FindIntersection(va, vb, position, vertex)) continue;
    MoxCldMeshPoint crossing, last;
    if (vertex)
      crossing.SetVertex(vertex);
    else
      crossing.SetEdge(va, vb);
    crossing.SetPosition(position);
    // A crossing at vertex i was just appended as the current point, so adding it again would
    // repeat it. A crossing inside an edge is a new point and is always added.
    if (!vertex || !ioOut->GetEndPoint(last) || !(last == crossing)) ioOut->AppendPoint(crossing);
    return TRUE;
  }
  return FALSE;
}

// Makes at most one join and returns at once, since the join changes the list that both loops
// index. The caller repeats it until it answers false.
bool MoxCldPlanarSectionHolesOper::JoinFirstPair(MoxListPtrMoxCldMeshCurve& ioWork) const {
  for (int i = 1; i <= ioWork.Size(); ++i) {
    for (int j = i + 1; j <= ioWork.Size(); ++j) {
      MoxCldMeshCurve* a = ioWork[i];
      MoxCldMeshCurve* b = ioWork[j];
      MoxCldMeshPoint aEnds[2], bEnds[2];
      if (!Ends(*a, aEnds[0], aEnds[1]) || !Ends(*b, bEnds[0], bEnds[1])) continue;
      // Pairs 0 to 3 try first-first, first-last, last-first and last-last, as pair / 2 picks the
      // end of a and pair % 2 the end of b.
      for (int pair = 0; pair < 4; ++pair) {
        MoxCldMeshCurve *path0 = nullptr, *path1 = nullptr;
        if (!GetBoundaryPaths(aEnds[pair / 2], bEnds[pair % 2], path0, path1)) continue;
        // These hold both boundary paths, so whichever is not chosen is released when the
        // iteration ends.
        MoxRef<MoxCldMeshCurve> hold0(path0), hold1(path1);
        // The path must not cross the plane between its ends; the first path is preferred when
        // both qualify.
        MoxRef<MoxCldMeshCurve>* chosen = GetNumPlaneIntersections(path0) == 0   ? &hold0
                                          : GetNumPlaneIntersections(path1) == 0 ? &hold1
                                                                                 : nullptr;
        if (!chosen) continue;
        // Detached because the path itself becomes the joined curve: both pieces are merged onto
        // it, and the list takes it over.
        MoxCldMeshCurve* joined = chosen->Detach();
        joined->Merge(*a);
        joined->Merge(*b);
        ioWork.RemoveValue(a);
        ioWork.RemoveValue(b);
        a->Release();
        b->Release();
        ioWork.Append(joined);
        return true;
      }
    }
  }
  return false;
}

// Leaves the curve unchanged when it is already closed, when no boundary links its ends, or when
// both ways round cross the plane.
void MoxCldPlanarSectionHolesOper::CloseAlongBoundary(MoxCldMeshCurve& ioCurve) const {
  MoxCldMeshPoint first, last;
  if (ioCurve.IsClosedLoop() || !Ends(ioCurve, first, last)) return;
  MoxCldMeshCurve *path0 = nullptr, *path1 = nullptr;
  if (!GetBoundaryPaths(first, last, path0, path1)) return;
  MoxRef<MoxCldMeshCurve> hold0(path0), hold1(path1);
  if (GetNumPlaneIntersections(path0) == 0)
    ioCurve.Merge(*path0);
  else if (GetNumPlaneIntersections(path1) == 0)
    ioCurve.Merge(*path1);
}

MoxBoolean MoxCldPlanarSectionHolesOper::MergeCurves(const MoxListPtrMoxCldMeshCurve& iIn,
                                                     MoxListPtrMoxCldMeshCurve& oOut) {
  CheckUtilities();
  MoxListPtrMoxCldMeshCurve work;
  for (MoxCldMeshCurve* curve : iIn) {
    if (!curve) continue;
    // The work list needs a reference of its own, since JoinFirstPair releases the pieces it has
    // merged while iIn still lists them. Curves that survive pass to oOut with that reference.
    curve->AddRef();
    work.Append(curve);
  }
  // Only a ceiling: each join replaces two curves by one, so 5 curves allow at most 4 joins
  // against a limit of 20.
  const int maxRounds = 4 * iIn.Size();
  for (int round = 0; round < maxRounds && work.Size() > 1; ++round)
    if (!JoinFirstPair(work)) break;
  bool closed = false;
  if (work.Size() == 1) {
    CloseAlongBoundary(*work[1]);
    closed = work[1]->IsClosedLoop() != FALSE;
  }
  // The remaining curves are handed over whether or not they closed; the return value is TRUE only
  // for a single closed loop.
  oOut.Append(work);
  return closed ? TRUE : FALSE;
}

MoxBoolean MoxCldPlanarSectionHolesOper::MergeCurves(const MoxListPtrMoxCldMeshCurve& iPieces,
                                                     MoxListPtrMoxCldMeshCurve& oOut, const MoxCldMeshPoint& iStart,
                                                     const MoxCldMeshPoint& /*iEnd*/) {
  CheckUtilities();
  // Every curve made here is listed in owned and released at the end; the
  // chain and the stack only point at them.
  MoxListPtrMoxCldMeshCurve unique, reversed, owned;
  MoxRef<MoxCldMeshCurveUniqueOper> uniqueOper(new MoxCldMeshCurveUniqueOper());
  uniqueOper->Run(iPieces, unique);
  const int n = unique.Size();
  // Reversed copies let the search walk a piece from either end.
  for (MoxCldMeshCurve* curve : unique) {
    MoxCldMeshCurve* back = new MoxCldMeshCurve(*curve);
    back->Reverse();
    reversed.Append(back);
  }
  MoxCldMeshCurve* current = nullptr;
  // The search starts from the first piece that contains iStart at any position, walked in its own
  // direction. Without one the chain stays empty and nothing is appended.
  for (MoxCldMeshCurve* curve : unique)
    if (!current && MoxCldMeshCurveUtil::GetMeshPointIndex(curve, iStart) > 0) current = curve;

  MoxListPtrMoxCldMeshCurve chain;
  if (current) {
    MoxCldMeshPoint chainStart;
    current->GetStartPoint(chainStart);
    // Each entry pairs a piece with the stretch not taken after it, so that a dead end can return
    // to the latest open choice.
    std::vector<std::pair<MoxCldMeshCurve*, MoxCldMeshCurve*>> alternatives;
    // Bounds the search, as backtracking can revisit pieces: 3 unique pieces allow at most 31
    // steps.
    for (int step = 0; step <= 10 * n && current; ++step) {
      // The stretches from the current end to the next plane crossing, one
      // each way round its hole.
      MoxCldMeshCurve* candidates[2] = {nullptr, nullptr};
      MoxCldMeshPoint end;
      current->GetEndPoint(end);
      MoxRef<MoxCldMeshCurve> loop(new MoxCldMeshCurve(_polygon));
      if (_regularizeHoleOper->Run(end, loop.Get()) && loop->IsClosedLoop()) {
        MoxCldMeshPoint first;
        loop->GetStartPoint(first);
        MoxCldMeshCurve* forward = new MoxCldMeshCurve(_polygon);
        owned.Append(forward);
        forward->AppendPoint(first);
        if (TraverseMeshCurveToPlane(loop.Get(), forward)) {
          candidates[0] = forward;
          MoxCldMeshCurve* backward = new MoxCldMeshCurve(_polygon);
          owned.Append(backward);
          backward->AppendPoint(first);
          // Reversing a closed loop keeps its start point, so the backward stretch also begins at
          // first.
          loop->Reverse();
          // If both ways round reach the same crossing, the second would offer no other
          // continuation and is left out.
          if (TraverseMeshCurveToPlane(loop.Get(), backward) && !SameEnds(*forward, *backward))
            candidates[1] = backward;
        }
      }
      // A stretch that links the two ends of the current piece itself is not taken as a
      // continuation.
      for (MoxCldMeshCurve*& candidate : candidates)
        if (candidate && SameEnds(*candidate, *current)) candidate = nullptr;

      int accepted = -1;
      for (int c = 0; c < 2 && accepted < 0; ++c)
        if (candidates[c] && FitsChain(chain, *candidates[c])) accepted = c;
      if (accepted >= 0) {
        chain.Append(current);
        chain.Append(candidates[accepted]);
        if (candidates[1 - accepted]) alternatives.emplace_back(current, candidates[1 - accepted]);
      } else {
        // A dead end with no open choice left stops the search and keeps the chain built so far.
        if (alternatives.empty()) break;
        const std::pair<MoxCldMeshCurve*, MoxCldMeshCurve*> back = alternatives.back();
        alternatives.pop_back();
        // Cuts the chain just before the piece, then takes its other stretch. With chain P1 S1 P2
        // S2 and the entry (P2, T2), P2 is at position 3, the chain shrinks to 2 entries and
        // becomes P1 S1 P2 T2. The stretches cut off stay listed in owned.
        const int position = chain.Locate(back.first);
        if (position) chain.Size(position - 1);
        chain.Append(back.first);
        chain.Append(back.second);
      }
      MoxCldMeshPoint reached;
      chain[chain.Size()]->GetEndPoint(reached);
      if (reached == chainStart) break;
      // Pieces in their own direction come first, then the reversed ones. If none starts here,
      // current is null and the loop ends.
      current = FirstStartingAt(unique, reached);
      if (!current) current = FirstStartingAt(reversed, reached);
    }
  }

  if (chain.Size() > 0) {
    MoxListPtrMoxCldMeshCurve grouped;
    MoxRef<MoxCldMeshCurveGroupOper> group(new MoxCldMeshCurveGroupOper());
    group->Run(chain, grouped);
    // Only closed curves are handed over. Their entries are set to null so that the release below
    // does not touch a curve that oOut now holds; open ones are released.
    for (int i = 1; i <= grouped.Size(); ++i) {
      if (!grouped[i] || !grouped[i]->IsClosedLoop()) continue;
      oOut.Append(grouped[i]);
      grouped[i] = nullptr;
    }
    MoxCldUtil::ReleaseObjects(grouped);
  }
  // Released only after the grouping, because the chain merely points at these curves.
  MoxCldUtil::ReleaseObjects(owned);
  MoxCldUtil::ReleaseObjects(reversed);
  MoxCldUtil::ReleaseObjects(unique);
  // TRUE says nothing about a loop being found; the caller has to look at what was added to oOut.
  return TRUE;
}
