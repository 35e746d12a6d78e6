#include "MoxCldEdgeCollapseBase.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "MoxCldEdgeCollapseOper.h"
#include "MoxCldGeometryUtil.h"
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
  delete[] _EdgesList;
  _EdgesList = nullptr;
  std::free(_edgeCosts);
  std::free(_edgeSquareLengths);
  std::free(_queue);
  _edgeCosts = nullptr;
  _edgeSquareLengths = nullptr;
  _queue = nullptr;
  _queueSize = _queueCapacity = _nbLiveEdges = 0;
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
  MOX_ASSERT(!_queue);
  const int nbEdges = _edges.GetNbEdges(true);
  const size_t count = static_cast<size_t>(nbEdges) + 1;
  // Room for the live edges plus half as many stale entries between rebuilds.
  _queueCapacity = nbEdges + nbEdges / 2 + 64;
  _edgeCosts = static_cast<float*>(std::malloc(count * sizeof(float)));
  _edgeSquareLengths = static_cast<float*>(std::malloc(count * sizeof(float)));
  _queue = static_cast<CostEntry*>(std::malloc(static_cast<size_t>(_queueCapacity) * sizeof(CostEntry)));
  if (!_edgeCosts || !_edgeSquareLengths || !_queue) return FALSE;
  float minimum = FLT_MAX, maximum = 0.0f;
  _nbLiveEdges = 0;
  for (int e = 0; e <= nbEdges; ++e) {
    _edgeCosts[e] = std::nanf("");
    _edgeSquareLengths[e] = 0.0f;
    if (e == 0 || !_edges.IsValidEdge(e)) continue;
    int a = 0, b = 0;
    _edges.GetEdge(e, a, b);
    const double value = ComputeEdgeCost(a, b);
    const float cost = value < FLT_MAX ? static_cast<float>(value) : FLT_MAX;
    SetCost(e, cost);
    ++_nbLiveEdges;
    if (cost < minimum) minimum = cost;
    if (cost < FLT_MAX && cost > maximum) maximum = cost;
  }
  RebuildQueue();
  MoxTrace& trace = MoxCldTraces::Operators();
  if (trace.IsActive()) {
    trace.TraPutFLN("Minimum cost: %g", static_cast<double>(minimum));
    trace.TraPutFLN("Maximum cost: %g", static_cast<double>(maximum));
  }
  return TRUE;
}

void MoxCldEdgeCollapseBase::SetCost(int iEdge, float iCost) {
  _edgeCosts[iEdge] = iCost;
  int a = 0, b = 0;
  _edges.GetEdge(iEdge, a, b);
  MoxMathPoint p, q;
  _cldPolygon->GetPoint(a, p);
  _cldPolygon->GetPoint(b, q);
  _edgeSquareLengths[iEdge] = static_cast<float>(p.SquareDistanceTo(q));
}

void MoxCldEdgeCollapseBase::KillEdge(int iEdge) {
  _edgeCosts[iEdge] = std::nanf("");
  _edges.RemoveEdge(iEdge);
  --_nbLiveEdges;
}

void MoxCldEdgeCollapseBase::SetHeapIndex(int, int) {}

bool MoxCldEdgeCollapseBase::Precedes(float iCostA, float iLengthA, float iCostB, float iLengthB) {
  if (std::fabs(iCostA - iCostB) < kCostTie) return iLengthB > iLengthA;
  return iCostB > iCostA;
}

int MoxCldEdgeCollapseBase::Compare(int iEdgeA, int iEdgeB) {
  return Precedes(_edgeCosts[iEdgeA], _edgeSquareLengths[iEdgeA], _edgeCosts[iEdgeB], _edgeSquareLengths[iEdgeB])
             ? -1
             : 1;
}

bool MoxCldEdgeCollapseBase::IsCurrent(const CostEntry& iEntry) const {
  // A NaN cost (edge gone) never compares equal.
  return _edgeCosts[iEntry.edge] == iEntry.cost && _edgeSquareLengths[iEntry.edge] == iEntry.squareLength;
}

namespace {
// Binary min-heap steps over the queue's entries, ordered by iPrecedes.
template <class Entry, class Order>
void SiftUp(Entry* ioHeap, int iPosition, Order iPrecedes) {
  const Entry moving = ioHeap[iPosition];
  while (iPosition > 0) {
    const int parent = (iPosition - 1) / 2;
    if (!iPrecedes(moving, ioHeap[parent])) break;
    ioHeap[iPosition] = ioHeap[parent];
    iPosition = parent;
  }
  ioHeap[iPosition] = moving;
}

template <class Entry, class Order>
void SiftDown(Entry* ioHeap, int iSize, int iPosition, Order iPrecedes) {
  const Entry moving = ioHeap[iPosition];
  for (;;) {
    int child = 2 * iPosition + 1;
    if (child >= iSize) break;
    if (child + 1 < iSize && iPrecedes(ioHeap[child + 1], ioHeap[child])) ++child;
    if (!iPrecedes(ioHeap[child], moving)) break;
    ioHeap[iPosition] = ioHeap[child];
    iPosition = child;
  }
  ioHeap[iPosition] = moving;
}
}  // namespace

#define MOX_QUEUE_ORDER                                                                    \
  [](const CostEntry& a, const CostEntry& b) {                                            \
    return MoxCldEdgeCollapseBase::Precedes(a.cost, a.squareLength, b.cost, b.squareLength); \
  }

void MoxCldEdgeCollapseBase::RebuildQueue() const {
  _queueSize = 0;
  const int nbEdges = _edges.GetNbEdges(true);
  for (int e = 1; e <= nbEdges; ++e)
    if (!std::isnan(_edgeCosts[e])) _queue[_queueSize++] = CostEntry{_edgeCosts[e], _edgeSquareLengths[e], e};
  for (int i = _queueSize / 2 - 1; i >= 0; --i) SiftDown(_queue, _queueSize, i, MOX_QUEUE_ORDER);
}

void MoxCldEdgeCollapseBase::Push(int iEdge) {
  if (_queueSize >= _queueCapacity) RebuildQueue();
  if (_queueSize >= _queueCapacity) return;  // every entry live: the edge has one already
  _queue[_queueSize] = CostEntry{_edgeCosts[iEdge], _edgeSquareLengths[iEdge], iEdge};
  SiftUp(_queue, _queueSize, MOX_QUEUE_ORDER);
  ++_queueSize;
}

void MoxCldEdgeCollapseBase::PopTop() const {
  --_queueSize;
  if (_queueSize > 0) {
    _queue[0] = _queue[_queueSize];
    SiftDown(_queue, _queueSize, 0, MOX_QUEUE_ORDER);
  }
}

bool MoxCldEdgeCollapseBase::CleanTop() const {
  while (_queueSize > 0 && !IsCurrent(_queue[0])) {
    const CostEntry top = _queue[0];
    PopTop();
    // An entry below its edge's key is the only one of that edge (a raised
    // cost is not queued at once): it goes back with the current key. Above
    // it, the edge has a newer entry, or is gone.
    const float cost = _edgeCosts[top.edge], length = _edgeSquareLengths[top.edge];
    if (!std::isnan(cost) && Precedes(top.cost, top.squareLength, cost, length)) {
      _queue[_queueSize] = CostEntry{cost, length, top.edge};
      SiftUp(_queue, _queueSize, MOX_QUEUE_ORDER);
      ++_queueSize;
    }
  }
  return _queueSize > 0;
}

float MoxCldEdgeCollapseBase::GetMinimumCost() const {
  if (!_queue || !CleanTop()) return FLT_MAX;
  return _queue[0].cost;
}

int MoxCldEdgeCollapseBase::GetNbEdgesLeft() const { return _nbLiveEdges; }

int MoxCldEdgeCollapseBase::CollapseNextEdge(int& oRemovedVertex) {
  MOX_ASSERT(_cldPolygon);
  MOX_ASSERT(_PolyEdgeCollapse);
  const double tol = MoxCldTolerances::TolG0(_cldPolygon);
  const double tol2 = tol * tol;
  oRemovedVertex = 0;
  if (!_queue || !CleanTop()) return 0;
  const int e = _queue[0].edge;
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
  // Refused: back into the queue at a higher price.
  PopTop();
  const float cost = GetCost(e);
  const double raised = static_cast<double>(cost * 2.0f) + 0.001;
  SetCost(e, raised < FLT_MAX ? static_cast<float>(raised) : FLT_MAX);
  Push(e);
  return 0;
}

MoxBoolean MoxCldEdgeCollapseBase::CheckFreeEdgeDeviation(int iKept, int iRemoved, const MoxMathPoint& iPoint,
                                                         double iTol2) const {
  if (!_TopoUtil || !_GeoUtil || iKept == 0 || iRemoved == 0) return TRUE;
  // No finite distance exceeds an unbounded deviation: skip the walk.
  if (_freeEdgeDeviation >= 1e150) return TRUE;
  const int p = _TopoUtil->GetNextHoleVertex(iKept, iRemoved);
  const int q = _TopoUtil->GetNextHoleVertex(iRemoved, iKept);
  if (p == 0 || q == 0) return TRUE;
  const double limit2 = _freeEdgeDeviation * _freeEdgeDeviation;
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
  KillEdge(noEdge);
}

void MoxCldEdgeCollapseBase::UpdateAfterContraction(int iEdge, int iKept, int iRemoved, int iOpposite1,
                                                    int iOpposite2, bool iMerged) {
  MOX_ASSERT(_cldPolygon);
  MOX_ASSERT(_queue);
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
  KillEdge(iEdge);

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
  // A raised key is not queued now: the edge's older, lower entry brings
  // it back when it reaches the top. Most keys around a contraction rise,
  // so this saves most of the queue traffic.
  for (int f : _newList) {
    int a = 0, b = 0;
    _edges.GetEdge(f, a, b);
    const double value = ComputeEdgeCost(a, b);
    const float oldCost = _edgeCosts[f], oldLength = _edgeSquareLengths[f];
    SetCost(f, value < FLT_MAX ? static_cast<float>(value) : FLT_MAX);
    if (Precedes(_edgeCosts[f], _edgeSquareLengths[f], oldCost, oldLength)) Push(f);
  }
  edgesListVertex1.RemoveAll();
  edgesListVertex2.RemoveAll();
  edgesListVertex1.Append(_newList);
}
