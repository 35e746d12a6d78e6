/*
 * Splits long edges at their midpoints until the pieces are short enough, cutting the adjacent
 * triangles with them. Initialize marks the triangles that must not be cut and queues the long
 * edges; Split then handles one edge through AddHalves and SplitTriangle, which pass the new edges
 * to Place. The edge flag records who holds an edge: 1 means it is in the edge set, 0 that only
 * the queue has it. Split, Place and Abandon depend on it to insert, remove or destroy the edge
 * correctly.
 */
#include "MoxCldPolyEdgeListRefineOper.h"

#include <vector>

#include "MoxCldPolyEdgeList.h"
#include "MoxCldPolygon.h"
#include "MoxFatalError.h"
#include "MoxHashTableOfInt.h"

void MoxCldPolyEdgeListRefineOper::Initialize() {
  _CreatedTriangles.RemoveAll();
  _DeletedTriangles.RemoveAll();
  MarkStuckTriangles();
  _EdgeList->InitializeFlags(1);
  // These edges are queued while they stay in the set, hence their flag 1.
  for (MoxCldPolyEdge* e = _EdgeList->Next(nullptr); e; e = _EdgeList->Next(e))
    if (e->GetData() > _Threshold) Enqueue(e);
}

void MoxCldPolyEdgeListRefineOper::Process() { Split(false); }

void MoxCldPolyEdgeListRefineOper::ProcessWithFaces() { Split(true); }

void MoxCldPolyEdgeListRefineOper::Finish() {
  _Stuck.clear();
  _CreatedTriangles.RemoveAll();
  _DeletedTriangles.RemoveAll();
}

void MoxCldPolyEdgeListRefineOper::Abandon(MoxCldPolyEdge* iEdge) {
  // A flagged edge is in the set already; only one held by the queue alone still has to join it.
  if (iEdge->GetFlag()) return;
  iEdge->SetFlag(1);
  _EdgeList->Insert(iEdge);
}

void MoxCldPolyEdgeListRefineOper::Place(MoxCldPolyEdge* iEdge) {
  if (iEdge->GetData() > _Threshold) {
    iEdge->SetFlag(0);
    Enqueue(iEdge);
  } else {
    iEdge->SetFlag(1);
    _EdgeList->Insert(iEdge);
  }
}

bool MoxCldPolyEdgeListRefineOper::AddMidpoint(int iVertexA, int iVertexB, int& oMiddle) const {
  float a[3], b[3], m[3];
  _PolyMesh->GetFloatPoint(iVertexA, a);
  _PolyMesh->GetFloatPoint(iVertexB, b);
  for (int k = 0; k < 3; ++k) m[k] = 0.5f * (a[k] + b[k]);
  return _PolyMesh->AddFloatPoint(m, oMiddle) != 0;
}

namespace {
// A repeated corner or an edge of more than two triangles.
bool IsBad(const MoxCldPolygon& iMesh, int iTriangle) {
  int c[3], n[3], crowded = 0;
  if (!iMesh.GetTriangleEdges(iTriangle, c, n, crowded)) return false;
  return crowded != 0 || c[0] == c[1] || c[1] == c[2] || c[0] == c[2];
}
}  // namespace

void MoxCldPolyEdgeListRefineOper::MarkStuckTriangles() {
  const int highest = _PolyMesh->GetNbTriangles(1);
  _Stuck.assign(static_cast<size_t>(highest) + 1, 0);
  std::vector<int> stack;
  for (int t = 1; t <= highest; ++t)
    if (IsBad(*_PolyMesh, t)) {
      _Stuck[t] = 1;
      stack.push_back(t);
    }
  MoxRawCollint across;
  while (!stack.empty()) {
    const int t = stack.back();
    stack.pop_back();
    int c[3];
    _PolyMesh->GetTriangle(t, c);
    for (int k = 0; k < 3; ++k) {
      // Marks spread only over edges long enough to be split: with a threshold of 4, a shared edge
      // of squared length 9 passes the mark on and one of exactly 4 does not.
      if (c[k] == c[(k + 1) % 3] || SquaredDistance(c[k], c[(k + 1) % 3]) <= _Threshold) continue;
      _PolyMesh->GetAllEdgeTriangles(c[k], c[(k + 1) % 3], across);
      for (int u : across)
        if (!_Stuck[u]) {
          // Marked before it is pushed, so each triangle enters the stack once and the loop ends.
          _Stuck[u] = 1;
          stack.push_back(u);
        }
    }
  }
}

// Number 0 (no second triangle) and numbers beyond the table, which was sized at the start of the
// pass, count as not stuck.
bool MoxCldPolyEdgeListRefineOper::IsStuck(int iTriangle) const {
  return iTriangle >= 1 && iTriangle < static_cast<int>(_Stuck.size()) && _Stuck[iTriangle];
}

void MoxCldPolyEdgeListRefineOper::Split(bool iWithFaces) {
  MOX_ASSERT(_Edge);
  MoxCldPolyEdge* edge = _Edge;
  const int a = edge->GetVertexA(), b = edge->GetVertexB();
  int t0 = 0, t1 = 0;
  const int nbTriangles = _PolyMesh->GetEdgeTriangles(a, b, t0, t1);
  int m = 0;
  const bool splittable = nbTriangles >= 1 && nbTriangles <= 2 && !IsStuck(t0) && !IsStuck(t1);
  // The midpoint is added only after the other tests pass, so an edge refused by them leaves no
  // loose vertex behind.
  if (!splittable || !AddMidpoint(a, b, m)) {
    // Left as it is; a queued half joins the set it never entered.
    if (!edge->GetFlag()) Abandon(edge);
    return;
  }
  if (IsSource(a) && IsSource(b)) _SourceVertices->AddAnInteger(m);
  // Halving a length quarters its square: with a threshold of 4, data 36 gives halves of 9, which
  // are queued again, and then pieces of 2.25, which go into the set.
  AddHalves(a, b, m, edge->GetData() / 4.0);
  ++_Counter;
  SplitTriangle(t0, a, b, m, iWithFaces);
  if (t1) SplitTriangle(t1, a, b, m, iWithFaces);
  if (edge->GetFlag())
    _EdgeList->Remove(edge);
  else
    _EdgeList->Destroy(edge);
  _Edge = nullptr;
}

void MoxCldPolyEdgeListRefineOper::AddHalves(int iVertexA, int iVertexB, int iMiddle, double iHalfData) {
  const int ends[2] = {iVertexA, iVertexB};
  for (int end : ends) {
    MoxCldPolyEdge* half = _EdgeList->Create(end, iMiddle);
    if (!half) continue;
    half->SetData(iHalfData);
    Place(half);
  }
}

void MoxCldPolyEdgeListRefineOper::SplitTriangle(int iTriangle, int iVertexA, int iVertexB, int iMiddle,
                                                 bool iWithFaces) {
  int c[3];
  _PolyMesh->GetTriangle(iTriangle, c);
  // Finds the corner that is neither end of the edge. This needs three distinct corners, which is
  // why triangles with a repeated corner are marked stuck and never get here.
  int k = 0;
  while (k < 3 && (c[k] == iVertexA || c[k] == iVertexB)) ++k;
  const int opposite = c[k], next = c[(k + 1) % 3], nextNext = c[(k + 2) % 3];
  const bool inRegion = !iWithFaces || _Faces->Dislocate(iTriangle) != nullptr;
  if (inRegion) {
    MoxCldPolyEdge* spoke = _EdgeList->Create(opposite, iMiddle);
    if (spoke) {
      spoke->SetData(SquaredDistance(opposite, iMiddle));
      Place(spoke);
    }
  }
  _PolyMesh->RemoveTriangle(iTriangle);
  const int first[3] = {opposite, next, iMiddle};
  const int second[3] = {opposite, iMiddle, nextNext};
  const int created0 = _PolyMesh->AddTriangle(first);
  const int created1 = _PolyMesh->AddTriangle(second);
  if (!iWithFaces || !inRegion) return;
  // Applied at once, created before deleted: a half split again later in
  // the pass is then found in the table, and the table never holds a
  // deleted triangle.
  _DeletedTriangles.Append(iTriangle);
  for (int created : {created0, created1})
    if (created) {
      _CreatedTriangles.Append(created);
      _Faces->AddAnInteger(created);
    }
  _Faces->GetRidOf(iTriangle);
}
