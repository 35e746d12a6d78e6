#include "MoxCldPolyEdgeListRefineOper.h"

#include "MoxCldPolyEdgeList.h"
#include "MoxCldPolygon.h"
#include "MoxFatalError.h"
#include "MoxHashTableOfInt.h"

void MoxCldPolyEdgeListRefineOper::Initialize() {
  _CreatedTriangles.RemoveAll();
  _DeletedTriangles.RemoveAll();
  _EdgeList->InitializeFlags(1);
  for (MoxCldPolyEdge* e = _EdgeList->Next(nullptr); e; e = _EdgeList->Next(e))
    if (e->GetData() > _Threshold) Enqueue(e);
}

void MoxCldPolyEdgeListRefineOper::Process() { Split(false); }

void MoxCldPolyEdgeListRefineOper::ProcessWithFaces() { Split(true); }

void MoxCldPolyEdgeListRefineOper::Finish() {
  _CreatedTriangles.RemoveAll();
  _DeletedTriangles.RemoveAll();
}

void MoxCldPolyEdgeListRefineOper::Abandon(MoxCldPolyEdge* iEdge) {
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

static bool RepeatsCorner(const MoxCldPolygon& iMesh, int iTriangle) {
  int c[3];
  return iMesh.GetTriangle(iTriangle, c) && (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]);
}

void MoxCldPolyEdgeListRefineOper::Split(bool iWithFaces) {
  MOX_ASSERT(_Edge);
  MoxCldPolyEdge* edge = _Edge;
  const int a = edge->GetVertexA(), b = edge->GetVertexB();
  int t0 = 0, t1 = 0;
  const int nbTriangles = _PolyMesh->GetEdgeTriangles(a, b, t0, t1);
  int m = 0;
  const bool splittable = nbTriangles >= 1 && nbTriangles <= 2 && !RepeatsCorner(*_PolyMesh, t0) &&
                          !(t1 && RepeatsCorner(*_PolyMesh, t1));
  if (!splittable || !AddMidpoint(a, b, m)) {
    // Left as it is; a queued half joins the set it never entered.
    if (!edge->GetFlag()) Abandon(edge);
    return;
  }
  if (IsSource(a) && IsSource(b)) _SourceVertices->AddAnInteger(m);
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
