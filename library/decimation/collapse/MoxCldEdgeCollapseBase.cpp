#include "MoxCldEdgeCollapseBase.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <new>

#include "MoxCldEdgeCollapseOper.h"
#include "MoxCldGeometryUtil.h"
#include "MoxCldHeap.h"
#include "MoxCldPolygon.h"
#include "MoxCldTolerances.h"
#include "MoxCldTopologyUtil.h"
#include "MoxCldTraces.h"
#include "MoxFatalError.h"
#include "MoxICldMesh.h"
#include "MoxTrace.h"

namespace {
// Vertex attribute holding the compact key of a selection vertex.
const int kKeyAttribute = 10;
// Edge attributes: the cost (float) and the heap position (int).
const int kCostAttribute = 1;
const int kHeapIndexAttribute = 2;
const float kCostTie = 1e-5f;

// Squared distance of p to the infinite line through a with direction u.
double SquareDistanceToLine(const MoxMathPoint& iP, const MoxMathPoint& iA, const MoxMathVector& iU) {
  const double uu = iU.SquareNorm();
  const MoxMathVector d = iP - iA;
  if (uu == 0.0) return d.SquareNorm();
  return d.Cross(iU).SquareNorm() / uu;
}
}  // namespace

MoxCldEdgeCollapseBase::MoxCldEdgeCollapseBase(MoxCldEdgeCollapseOper* iCollapse) : _freeEdgeDeviation(DBL_MAX) {
  if (iCollapse) {
    iCollapse->AddRef();
    _PolyEdgeCollapse = iCollapse;
  } else {
    _PolyEdgeCollapse = new (std::nothrow) MoxCldEdgeCollapseOper(nullptr);
  }
}

MoxCldEdgeCollapseBase::~MoxCldEdgeCollapseBase() {
  // ResetEngine is virtual: derived data is freed by the derived destructor.
  MoxCldEdgeCollapseBase::ResetEngine();
  if (_PolyEdgeCollapse) _PolyEdgeCollapse->Release();
}

void MoxCldEdgeCollapseBase::ResetEngine() {
  if (_TemporaryVertexDataAttributeDefined && _polymesh) _polymesh->UndefineVertexAttribute(kKeyAttribute);
  _TemporaryVertexDataAttributeDefined = 0;
  if (_polymesh) {
    _polymesh->Release();
    _polymesh = nullptr;
  }
  if (_GeoUtil) {
    _GeoUtil->Release();
    _GeoUtil = nullptr;
  }
  if (_TopoUtil) {
    _TopoUtil->Release();
    _TopoUtil = nullptr;
  }
  if (_cldPolygon) {
    _cldPolygon->Release();
    _cldPolygon = nullptr;
  }
  if (_edgeCostHeap) {
    _edgeCostHeap->Release();
    _edgeCostHeap = nullptr;
  }
  delete[] _EdgesList;
  _EdgesList = nullptr;
  _nbVertexKeys = 0;
  // The contraction operator would otherwise keep the mesh alive.
  if (_PolyEdgeCollapse) _PolyEdgeCollapse->SetPolyMesh(nullptr, FALSE);
}

MoxBoolean MoxCldEdgeCollapseBase::InitializeVertexData(const MoxRawCollint*) { return TRUE; }

void MoxCldEdgeCollapseBase::OnPairContracted(int, int) {}

MoxBoolean MoxCldEdgeCollapseBase::Prepare(MoxCldPolygon* iMesh) {
  MOX_ASSERT(!_TopoUtil);
  MOX_ASSERT(!_GeoUtil);
  if (!iMesh || !_PolyEdgeCollapse) return FALSE;
  _GeoUtil = new (std::nothrow) MoxCldGeometryUtil(iMesh);
  _TopoUtil = new (std::nothrow) MoxCldTopologyUtil(iMesh);
  if (!_GeoUtil || !_TopoUtil) return FALSE;
  _PolyEdgeCollapse->SetPolyMesh(iMesh, TRUE);
  void* extension = nullptr;
  if (iMesh->QueryInterface(IID_MoxICldMesh, &extension) != S_OK || !extension) return FALSE;
  _polymesh = static_cast<MoxICldMesh*>(extension);
  iMesh->AddRef();
  _cldPolygon = iMesh;
  return TRUE;
}

MoxBoolean MoxCldEdgeCollapseBase::Initialize(MoxCldPolygon* iMesh) {
  ResetEngine();
  if (!iMesh) return FALSE;
  if (_freezeBoundary) {
    MoxRawCollint vertices;
    const int n = iMesh->GetNbPoints(TRUE);
    vertices.Reserve(n);
    for (int v = 1; v <= n; ++v)
      if (iMesh->IsAVertex(v)) vertices.Append(v);
    return Initialize(iMesh, vertices);
  }
  if (!Prepare(iMesh)) return FALSE;
  _edges.Build(iMesh);
  if (!BuildEdgeLists(nullptr)) return FALSE;
  return BuildHeap();
}

MoxBoolean MoxCldEdgeCollapseBase::Initialize(MoxCldPolygon* iMesh, const MoxRawCollint& iVertices) {
  ResetEngine();
  if (!Prepare(iMesh)) return FALSE;
  MOX_ASSERT(_TemporaryVertexDataAttributeDefined == FALSE);
  if (!_polymesh->IsVertexAttributeDefined(kKeyAttribute) && _polymesh->DefineVertexAttribute(kKeyAttribute, 4))
    _TemporaryVertexDataAttributeDefined = 1;
  if (!_TemporaryVertexDataAttributeDefined) return FALSE;
  if (!_freezeBoundary) {
    _edges.BuildFromVertices(iMesh, iVertices);
  } else {
    // A vertex stays only when no vertex of its one-ring is on the boundary,
    // so no edge of the table touches a boundary vertex.
    MoxRawCollint kept, ring;
    kept.Reserve(iVertices.Size());
    for (int v : iVertices) {
      if (!iMesh->GetVertexRings(v, 1, nullptr, ring)) continue;
      bool nearBoundary = false;
      for (int w : ring)
        if (_polymesh->IsBoundaryVertex(w)) {
          nearBoundary = true;
          break;
        }
      if (!nearBoundary) kept.Append(v);
    }
    _edges.BuildFromVertices(iMesh, kept);
  }
  MoxRawCollint vertices;
  _edges.GetVertices(vertices);
  for (int i = 1; i <= vertices.Size(); ++i) {
    const int key = i - 1;
    _polymesh->SetVertexAttribute(vertices[i], kKeyAttribute, reinterpret_cast<const char*>(&key));
  }
  _nbVertexKeys = vertices.Size();
  if (!BuildEdgeLists(&vertices)) return FALSE;
  return BuildHeap();
}

int MoxCldEdgeCollapseBase::KeyOf(int iVertex) const {
  if (!_TemporaryVertexDataAttributeDefined) return iVertex;
  int key = 0;
  _polymesh->GetVertexAttribute(iVertex, kKeyAttribute, reinterpret_cast<char*>(&key));
  return key;
}

MoxBoolean MoxCldEdgeCollapseBase::IsHoleVertex(int iVertex) const {
  return _PolyEdgeCollapse->IsHoleVertex(iVertex);
}

MoxBoolean MoxCldEdgeCollapseBase::BuildEdgeLists(const MoxRawCollint* iVertices) {
  if (!_TemporaryVertexDataAttributeDefined) _nbVertexKeys = _cldPolygon->GetNbPoints(TRUE);
  if (_nbVertexKeys < 1) return FALSE;
  MOX_ASSERT(!_EdgesList);
  _EdgesList = new (std::nothrow) MoxRawCollint[static_cast<size_t>(_nbVertexKeys) + 1];
  if (!_EdgesList) return FALSE;
  const int nbEdges = _edges.GetNbEdges(true);
  for (int e = 1; e <= nbEdges; ++e) {
    if (!_edges.IsValidEdge(e)) continue;
    int a = 0, b = 0;
    _edges.GetEdge(e, a, b);
    MoxRawCollint& la = _EdgesList[KeyOf(a)];
    if (!la.Locate(e)) la.Append(e);
    MoxRawCollint& lb = _EdgesList[KeyOf(b)];
    if (!lb.Locate(e)) lb.Append(e);
  }
  return InitializeVertexData(_TemporaryVertexDataAttributeDefined ? iVertices : nullptr);
}

MoxBoolean MoxCldEdgeCollapseBase::BuildHeap() {
  MOX_ASSERT(!_edgeCostHeap);
  const int nbEdges = _edges.GetNbEdges(true);
  _edgeCostHeap = new (std::nothrow) MoxCldHeap(nbEdges, this);
  if (!_edgeCostHeap) return FALSE;
  if (!_edges.DefineEdgeAttribute(kCostAttribute, 4) || !_edges.DefineEdgeAttribute(kHeapIndexAttribute, 4))
    return FALSE;
  float minimum = FLT_MAX, maximum = 0.0f;
  for (int e = 1; e <= nbEdges; ++e) {
    if (!_edges.IsValidEdge(e)) continue;
    int a = 0, b = 0;
    _edges.GetEdge(e, a, b);
    const double value = ComputeEdgeCost(a, b);
    const float cost = value < FLT_MAX ? static_cast<float>(value) : FLT_MAX;
    SetCost(e, cost);
    if (cost < minimum) minimum = cost;
    if (cost < FLT_MAX && cost > maximum) maximum = cost;
    _edgeCostHeap->Add(e);
  }
  MoxTrace& trace = MoxCldTraces::Operators();
  if (trace.IsActive()) {
    trace.TraPutFLN("Minimum cost: %g", static_cast<double>(minimum));
    trace.TraPutFLN("Maximum cost: %g", static_cast<double>(maximum));
  }
  return TRUE;
}

float MoxCldEdgeCollapseBase::GetCost(int iEdge) const {
  float cost = FLT_MAX;
  _edges.GetEdgeAttribute(iEdge, kCostAttribute, reinterpret_cast<char*>(&cost));
  return cost;
}

void MoxCldEdgeCollapseBase::SetCost(int iEdge, float iCost) {
  _edges.SetEdgeAttribute(iEdge, kCostAttribute, reinterpret_cast<const char*>(&iCost));
}

int MoxCldEdgeCollapseBase::GetStoredHeapIndex(int iEdge) const {
  int index = -1;
  _edges.GetEdgeAttribute(iEdge, kHeapIndexAttribute, reinterpret_cast<char*>(&index));
  return index;
}

void MoxCldEdgeCollapseBase::SetHeapIndex(int iEdge, int iIndex) {
  _edges.SetEdgeAttribute(iEdge, kHeapIndexAttribute, reinterpret_cast<const char*>(&iIndex));
}

int MoxCldEdgeCollapseBase::Compare(int iEdgeA, int iEdgeB) {
  const float c1 = GetCost(iEdgeA), c2 = GetCost(iEdgeB);
  if (std::fabs(c1 - c2) < kCostTie) {
    int a1, b1, a2, b2;
    _edges.GetEdge(iEdgeA, a1, b1);
    _edges.GetEdge(iEdgeB, a2, b2);
    MoxMathPoint p1, q1, p2, q2;
    _cldPolygon->GetPoint(a1, p1);
    _cldPolygon->GetPoint(b1, q1);
    _cldPolygon->GetPoint(a2, p2);
    _cldPolygon->GetPoint(b2, q2);
    return p2.SquareDistanceTo(q2) > p1.SquareDistanceTo(q1) ? -1 : 1;
  }
  return c2 > c1 ? -1 : 1;
}

float MoxCldEdgeCollapseBase::GetMinimumCost() const {
  if (!_edgeCostHeap || _edgeCostHeap->Size() == 0) return FLT_MAX;
  return GetCost(_edgeCostHeap->GetNum(0));
}

int MoxCldEdgeCollapseBase::GetNbEdgesLeft() const { return _edgeCostHeap ? _edgeCostHeap->Size() : 0; }

int MoxCldEdgeCollapseBase::CollapseNextEdge(int& oRemovedVertex) {
  MOX_ASSERT(_cldPolygon);
  MOX_ASSERT(_PolyEdgeCollapse);
  const double tol = MoxCldTolerances::TolG0(_cldPolygon);
  const double tol2 = tol * tol;
  oRemovedVertex = 0;
  if (!_edgeCostHeap || _edgeCostHeap->Size() == 0) return 0;
  const int e = _edgeCostHeap->GetNum(0);
  int kept = 0, removed = 0;
  _edges.GetEdge(e, kept, removed);
  const bool keptOnHole = IsHoleVertex(kept), removedOnHole = IsHoleVertex(removed);
  if (!keptOnHole && removedOnHole) {
    const int swap = kept;
    kept = removed;
    removed = swap;
  }
  MoxMathPoint point;
  ComputeContractionPoint(kept, removed, point);
  int n = 0, t1 = 0, t2 = 0, o1 = 0, o2 = 0;
  if (!(keptOnHole && removedOnHole && !CheckFreeEdgeDeviation(kept, removed, point, tol2)))
    n = _PolyEdgeCollapse->PairContraction(kept, removed, point, t1, t2, o1, o2);
  if (n > 0) {
    oRemovedVertex = removed;
    _cldPolygon->SetPoint(kept, point);
    OnPairContracted(kept, removed);
    UpdateAfterContraction(e, kept, removed, o1, o2, n > 2);
    return n;
  }
  // Refused: back into the heap at a higher price.
  const float cost = GetCost(e);
  const double raised = static_cast<double>(cost * 2.0f) + 0.001;
  SetCost(e, raised < FLT_MAX ? static_cast<float>(raised) : FLT_MAX);
  const int heapIndex = GetStoredHeapIndex(e);
  MOX_ASSERT(heapIndex == 0);
  _edgeCostHeap->Replace(0, e);
  return 0;
}

MoxBoolean MoxCldEdgeCollapseBase::CheckFreeEdgeDeviation(int iKept, int iRemoved, const MoxMathPoint& iPoint,
                                                         double iTol2) const {
  if (!_TopoUtil || !_GeoUtil || iKept == 0 || iRemoved == 0) return TRUE;
  const int p = _TopoUtil->GetNextHoleVertex(iKept, iRemoved);
  const int q = _TopoUtil->GetNextHoleVertex(iRemoved, iKept);
  if (p == 0 || q == 0) return TRUE;
  const double limit2 = _freeEdgeDeviation < 1e150 ? _freeEdgeDeviation * _freeEdgeDeviation : DBL_MAX;
  MoxMathPoint pk, pr, pp, pq;
  _cldPolygon->GetPoint(iKept, pk);
  _cldPolygon->GetPoint(iRemoved, pr);
  _cldPolygon->GetPoint(p, pp);
  _cldPolygon->GetPoint(q, pq);
  if (iPoint.SquareDistanceTo(pp) > iTol2) {
    const MoxMathVector u = iPoint - pp;
    if (SquareDistanceToLine(pk, pp, u) > limit2 || SquareDistanceToLine(pr, pp, u) > limit2) return FALSE;
  }
  if (iPoint.SquareDistanceTo(pq) > iTol2) {
    const MoxMathVector u = pq - iPoint;
    if (SquareDistanceToLine(pk, iPoint, u) > limit2 || SquareDistanceToLine(pr, iPoint, u) > limit2) return FALSE;
  }
  return TRUE;
}

void MoxCldEdgeCollapseBase::DropEdge(int iEdge, int iOther) {
  MoxRawCollint* edgesListToUpdate = &_EdgesList[KeyOf(iOther)];
  const int noEdge = iEdge;
  MOX_ASSERT(edgesListToUpdate->Locate (noEdge));
  edgesListToUpdate->RemoveValue(noEdge);
  _edgeCostHeap->Remove(GetStoredHeapIndex(noEdge));
  _edges.RemoveEdge(noEdge);
}

void MoxCldEdgeCollapseBase::UpdateAfterContraction(int iEdge, int iKept, int iRemoved, int iOpposite1,
                                                    int iOpposite2, bool iMerged) {
  MOX_ASSERT(_cldPolygon);
  MOX_ASSERT(_edgeCostHeap);
  const int iNoEdgeToCollapse = iEdge, iNoVertex1Keep = iKept;
  MoxRawCollint& edgesListVertex1 = _EdgesList[KeyOf(iKept)];
  MoxRawCollint& edgesListVertex2 = _EdgesList[KeyOf(iRemoved)];
  MOX_ASSERT(edgesListVertex1.Locate (iNoEdgeToCollapse));
  MOX_ASSERT(edgesListVertex2.Locate (iNoEdgeToCollapse));

  for (int f : edgesListVertex2) {
    if (f == iEdge) continue;
    int a = 0, b = 0;
    _edges.GetEdge(f, a, b);
    _edges.UpdateEdge(f, a == iRemoved ? iKept : a, b == iRemoved ? iKept : b);
  }
  _edgeCostHeap->Remove(0);
  _edges.RemoveEdge(iEdge);

  // An edge towards an opposite vertex either died with its triangle or now
  // doubles the other edge towards that vertex. After a merge across an edge
  // with more than two triangles the contraction reports only two of the
  // opposite vertices, so every edge is checked.
  _newList.RemoveAll();
  auto otherEnd = [&](int f) {
    int edgeVertex1 = 0, edgeVertex2 = 0;
    _edges.GetEdge(f, edgeVertex1, edgeVertex2);
    if (edgeVertex1 != iNoVertex1Keep) {
      const int swap = edgeVertex1;
      edgeVertex1 = edgeVertex2;
      edgeVertex2 = swap;
    }
    MOX_ASSERT(edgeVertex1 == iNoVertex1Keep);
    return edgeVertex2;
  };
  auto isDead = [&](int other) {
    int t0 = 0, t1 = 0;
    return _cldPolygon->GetEdgeTriangles(iKept, other, t0, t1) == 0;
  };
  auto isDuplicate = [&](int other) {
    for (int g : _newList) {
      int a = 0, b = 0;
      _edges.GetEdge(g, a, b);
      if (a == other || b == other) return true;
    }
    return false;
  };
  for (int f : edgesListVertex1) {
    if (f == iEdge) continue;
    const int other = otherEnd(f);
    const bool opposite = other == iOpposite1 || other == iOpposite2;
    if ((opposite || iMerged) && isDead(other)) {
      DropEdge(f, other);
    } else if (iMerged && isDuplicate(other)) {
      DropEdge(f, other);
    } else {
      _newList.Append(f);
    }
  }
  for (int f : edgesListVertex2) {
    if (f == iEdge) continue;
    const int other = otherEnd(f);
    const bool opposite = other == iOpposite1 || other == iOpposite2;
    if (opposite || (iMerged && (isDead(other) || isDuplicate(other)))) {
      DropEdge(f, other);
    } else {
      _newList.Append(f);
    }
  }
  for (int f : _newList) {
    int a = 0, b = 0;
    _edges.GetEdge(f, a, b);
    const double value = ComputeEdgeCost(a, b);
    SetCost(f, value < FLT_MAX ? static_cast<float>(value) : FLT_MAX);
    _edgeCostHeap->Replace(GetStoredHeapIndex(f), f);
  }
  edgesListVertex1.RemoveAll();
  edgesListVertex2.RemoveAll();
  edgesListVertex1.Append(_newList);
}
