/*
 * Contracts short edges into one of their ends, provided the mesh around both ends stays a simple
 * surface. Initialize queues the edges by their stored squared length; Collapse gathers the
 * neighbours of both ends, tests them, contracts and lets UpdateEdges carry the change into the
 * edge set. Flag 1 marks an edge that still exists, flag 0 one whose vertex is gone. Flagged edges
 * stay in the set until Finish, so that queued pointers to them remain readable.
 */
#include "MoxCldPolyEdgeListCollapseOper.h"

#include <limits>

#include "MoxCldEdgeCollapseOper.h"
#include "MoxCldPolyEdgeList.h"
#include "MoxCldPolygon.h"
#include "MoxCldTopologyUtil.h"
#include "MoxFatalError.h"
#include "MoxHashTableOfInt.h"
#include "MoxMathPoint.h"

// An infinite limit makes KeepsEdgesShort refuse nothing until a longest edge is set.
MoxCldPolyEdgeListCollapseOper::MoxCldPolyEdgeListCollapseOper()
    : _LongestSquaredEdge(std::numeric_limits<double>::infinity()) {}

MoxCldPolyEdgeListCollapseOper::~MoxCldPolyEdgeListCollapseOper() { MoxRelease(_Contraction); }

void MoxCldPolyEdgeListCollapseOper::Initialize() {
  MOX_ASSERT_MSG(_Q.Size() == 0, "_Q.Size()==0");
  _RemovedEdges.RemoveAll();
  MoxRelease(_Contraction);
  // Hole flags are asked of the mesh each time: splits add vertices.
  _Contraction = new MoxCldEdgeCollapseOper;
  _Contraction->SetPolyMesh(_PolyMesh, 0);
  _Contraction->SetMinimumEdgeLength(_MinimumTriangleEdgeLength);
  _Contraction->SetMinimumAngle(_MinimumAngle);
  _EdgeList->InitializeFlags(1);
  for (MoxCldPolyEdge* e = _EdgeList->Next(nullptr); e; e = _EdgeList->Next(e))
    if (e->GetData() < _Threshold) Enqueue(e);
}

void MoxCldPolyEdgeListCollapseOper::Process() { Collapse(false); }

void MoxCldPolyEdgeListCollapseOper::ProcessWithFaces() { Collapse(true); }

void MoxCldPolyEdgeListCollapseOper::Finish() {
  // The list is 1-based and holds two numbers per edge: two edges give size 4 and i takes 1 and 3.
  for (int i = 1; i + 1 <= _RemovedEdges.Size(); i += 2) _EdgeList->Remove(_RemovedEdges[i], _RemovedEdges[i + 1]);
  _RemovedEdges.RemoveAll();
  MoxRelease(_Contraction);
}

bool MoxCldPolyEdgeListCollapseOper::HasRepeatedCorner(int iTriangle) const {
  int c[3];
  // An invalid number answers false, so SimpleNeighbourhood can pass the 0 of a missing second
  // triangle.
  if (!_PolyMesh->GetTriangle(iTriangle, c)) return false;
  return c[0] == c[1] || c[1] == c[2] || c[0] == c[2];
}

int MoxCldPolyEdgeListCollapseOper::CountCommon() const {
  int common = 0;
  for (int u : _NeighborsA)
    if (_NeighborsB.Locate(u)) ++common;
  return common;
}

bool MoxCldPolyEdgeListCollapseOper::SimpleNeighbourhood(int iVertex, const MoxRawCollint& iNeighbors,
                                                         bool& oOnHole) const {
  int holeEdges = 0;
  for (int w : iNeighbors) {
    int t0 = 0, t1 = 0;
    const int count = _PolyMesh->GetEdgeTriangles(iVertex, w, t0, t1);
    if (count > 2 || HasRepeatedCorner(t0) || HasRepeatedCorner(t1)) return false;
    // Two triangles on the same three corners (a duplicate, either way round).
    if (count == 2 && _Topo->GetOppositeVertex(t0, iVertex, w) == _Topo->GetOppositeVertex(t1, iVertex, w))
      return false;
    if (count == 1) ++holeEdges;
  }
  oOnHole = holeEdges > 0;
  // One fan: closed (as many triangles as neighbours) or open (one fewer).
  const int triangles = _PolyMesh->GetVertexTriangles(iVertex, _Scratch);
  // Six neighbours need six triangles when closed; four need three triangles and two hole edges
  // when open. Two open fans meeting at the vertex have four hole edges and are refused.
  return holeEdges == 0 ? triangles == iNeighbors.Size() : holeEdges == 2 && triangles + 1 == iNeighbors.Size();
}

bool MoxCldPolyEdgeListCollapseOper::Admissible(int iVertexA, int iVertexB, int iNbTriangles, int iNbCommon,
                                                int& oKept, int& oRemoved) const {
  // With more common neighbours than triangles, some vertex is joined to both ends outside this
  // edge's triangles. Merging would fold its two edges into one, which could then carry more than
  // two triangles.
  if (iNbCommon == 0 || iNbCommon > iNbTriangles) return false;
  bool holeA = false, holeB = false;
  if (!SimpleNeighbourhood(iVertexA, _NeighborsA, holeA) || !SimpleNeighbourhood(iVertexB, _NeighborsB, holeB))
    return false;
  // This also refuses an edge on the hole's border, as both its ends lie on the hole.
  if (holeA && holeB) return false;
  const int merged = _NeighborsA.Size() + _NeighborsB.Size() - iNbCommon;
  // Each list contains the other end, so the kept vertex ends with merged - 2 neighbours: 6 + 6 -
  // 2 = 10 leaves 8. The limits leave at least three, or two on a hole.
  if (merged < (holeA || holeB ? 4 : 5)) return false;
  if (IsSource(iVertexA) != IsSource(iVertexB)) return false;
  // On equal counts B is kept.
  oKept = _NeighborsA.Size() > _NeighborsB.Size() ? iVertexA : iVertexB;
  oRemoved = oKept == iVertexA ? iVertexB : iVertexA;
  return true;
}

bool MoxCldPolyEdgeListCollapseOper::KeepsEdgesShort(int iKept, int iRemoved) const {
  const MoxRawCollint& neighborsRemoved = iRemoved == _Edge->GetVertexA() ? _NeighborsA : _NeighborsB;
  // The edges of the removed vertex will end at the kept one; any that became too long would be
  // work for the refine pass, which RunRound gives the same limit.
  for (int w : neighborsRemoved)
    if (w != iKept && SquaredDistance(w, iKept) > _LongestSquaredEdge) return false;
  return true;
}

void MoxCldPolyEdgeListCollapseOper::Collapse(bool iWithFaces) {
  MOX_ASSERT(_Edge);
  MOX_ASSERT(_Topo);
  // An earlier collapse of this pass may have removed one of its ends while it waited in the
  // queue.
  if (!_Edge->GetFlag()) return;
  const int a = _Edge->GetVertexA(), b = _Edge->GetVertexB();
  int t0 = 0, t1 = 0;
  const int nbTriangles = _PolyMesh->GetEdgeTriangles(a, b, t0, t1);
  if (iWithFaces) MOX_ASSERT_MSG(t0 || t1, "t0||t1");
  // A crowded (non-manifold) edge or a degenerate triangle is left alone:
  // contracting it would leave triangles with a repeated corner.
  if (nbTriangles == 0 || nbTriangles > 2 || HasRepeatedCorner(t0) || (t1 && HasRepeatedCorner(t1))) return;
  // Both lists must be taken before the contraction: UpdateEdges still needs the old neighbours of
  // the removed vertex.
  _Topo->GetNeighborVertices(a, _NeighborsA);
  _Topo->GetNeighborVertices(b, _NeighborsB);
  const int numCommon = CountCommon();
  if (iWithFaces) MOX_ASSERT(numCommon);
  int kept = 0, removed = 0;
  if (!Admissible(a, b, nbTriangles, numCommon, kept, removed) || !KeepsEdgesShort(kept, removed)) return;
  MoxMathPoint position;
  // The merged vertex gets the kept end's own position, so no vertex moves.
  _PolyMesh->GetPoint(kept, position);
  int deleted0 = 0, deleted1 = 0, opposite0 = 0, opposite1 = 0;
  // The contraction can still refuse, for instance by its minimum edge length or angle; the edge
  // set and faces table are then untouched.
  if (!_Contraction->PairContraction(kept, removed, position, deleted0, deleted1, opposite0, opposite1)) return;
  if (iWithFaces) {
    if (deleted0) _Faces->GetRidOf(deleted0);
    if (deleted1) _Faces->GetRidOf(deleted1);
  }
  UpdateEdges(kept, removed);
  ++_Counter;
}

void MoxCldPolyEdgeListCollapseOper::UpdateEdges(int iKept, int iRemoved) {
  const MoxRawCollint& neighborsRemoved = iRemoved == _Edge->GetVertexA() ? _NeighborsA : _NeighborsB;
  const MoxRawCollint& neighborsKept = iKept == _Edge->GetVertexA() ? _NeighborsA : _NeighborsB;
  for (int w : neighborsRemoved) {
    MoxCldPolyEdge* old = _EdgeList->Locate(w, iRemoved);
    // An edge that is not in the set lies outside the region, so it gets no replacement either.
    if (!old) continue;
    old->SetFlag(0);
    _RemovedEdges.Append(w);
    _RemovedEdges.Append(iRemoved);
    // The edge to the kept vertex vanishes, and a common neighbour already has its edge there.
    // When 7 goes into 3, another neighbour 9 trades (9, 7) for (9, 3).
    if (w == iKept || neighborsKept.Locate(w)) continue;
    MoxCldPolyEdge* replacement = _EdgeList->Create(w, iKept);
    if (!replacement) continue;
    replacement->SetFlag(1);
    replacement->SetData(SquaredDistance(w, iKept));
    // Read before Insert, which destroys the record when it refuses it. A short replacement is
    // queued in the same pass.
    const double data = replacement->GetData();
    if (_EdgeList->Insert(replacement) && data < _Threshold) Enqueue(replacement);
  }
}
