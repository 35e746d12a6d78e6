#include "MoxCldEdgeCollapseBase.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "MoxCldEdgeCollapseOper.h"
#include "MoxCldGeometryUtil.h"
#include "MoxCldPolygon.h"
#include "MoxCldSelectionConversionPrivate.h"
#include "MoxCldTolerances.h"
#include "MoxCldTopologyUtil.h"
#include "MoxCldTraces.h"
#include "MoxFatalError.h"
#include "MoxICldMesh.h"
#include "MoxLargeArray.h"
#include "MoxPrefetch.h"
#include "MoxTrace.h"

namespace {
// Vertex attribute holding the compact key of a selection vertex.
const int kKeyAttribute = 10;
const int kArity = 4;
const std::uintptr_t kCacheLine = 64;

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
  MoxRelease(_polymesh);
  MoxRelease(_GeoUtil);
  MoxRelease(_TopoUtil);
  MoxRelease(_cldPolygon);
  MoxLargeFree(_listHead);
  _listHead = nullptr;
  MoxLargeFree(_keys);
  _keys = nullptr;
  _nbKeyedPoints = 0;
  MoxLargeFree(_edges);
  MoxLargeFree(_heapBlock);
  _heapBlock = nullptr;
  MoxLargeFree(_heapIndex);
  _edges = nullptr;
  _heap = nullptr;
  _heapIndex = nullptr;
  _nbEdges = _heapSize = 0;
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
  if (!BuildEdges(nullptr, nullptr)) return FALSE;
  return BuildHeap();
}

MoxBoolean MoxCldEdgeCollapseBase::Initialize(MoxCldPolygon* iMesh, const MoxRawCollint& iVertices) {
  ResetEngine();
  if (!Prepare(iMesh)) return FALSE;
  MOX_ASSERT(_TemporaryVertexDataAttributeDefined == FALSE);
  if (!_polymesh->IsVertexAttributeDefined(kKeyAttribute) && _polymesh->DefineVertexAttribute(kKeyAttribute, 4))
    _TemporaryVertexDataAttributeDefined = 1;
  if (!_TemporaryVertexDataAttributeDefined) return FALSE;
  MoxRawCollint triangles;
  if (!_freezeBoundary) {
    _polymesh->GetTrianglesOfVertices(iVertices, triangles);
  } else {
    // A vertex stays only when no vertex of its one-ring is on the boundary,
    // so no edge of the table touches a boundary vertex.
    MoxRawCollint kept, ring;
    kept.Reserve(iVertices.Size());
    for (int v : iVertices) {
      if (!iMesh->GetVertexRings(v, 1, nullptr, ring)) continue;
      bool nearBoundary = false;
      // The contraction operator's hole flags, not the mesh extension's
      // boundary test: that test asks for triangle neighbours, after which
      // the mesh keeps a neighbour table up to date through every
      // contraction of the run (twice the time).
      for (int w : ring)
        if (IsHoleVertex(w)) {
          nearBoundary = true;
          break;
        }
      if (!nearBoundary) kept.Append(v);
    }
    _polymesh->GetTrianglesOfVertices(kept, triangles);
  }
  // The vertices of the edges, ascending, numbered from 0 as their keys.
  MoxRawCollint vertices;
  if (!MoxCldVerticesOfTriangles(*iMesh, triangles, vertices, nullptr)) return FALSE;
  // The keys are read at every step: from a flat table, the attribute
  // keeps them for the mesh's other readers.
  _keys = static_cast<int*>(MoxLargeCalloc(static_cast<size_t>(iMesh->GetNbPoints(TRUE)) + 1, sizeof(int)));
  if (!_keys) return FALSE;
  _nbKeyedPoints = iMesh->GetNbPoints(TRUE);
  for (int key = 0; key < vertices.Size(); ++key) {
    _polymesh->SetVertexAttribute(vertices[key + 1], kKeyAttribute, reinterpret_cast<const char*>(&key));
    _keys[vertices[key + 1]] = key;
  }
  _nbVertexKeys = vertices.Size();
  if (!BuildEdges(&triangles, &vertices)) return FALSE;
  return BuildHeap();
}

void MoxCldEdgeCollapseBase::SetMinimumFanAngle(double iAngle) {
  if (iAngle > 0.0 && _PolyEdgeCollapse) _PolyEdgeCollapse->SetMinimumFanAngle(iAngle);
}

MoxBoolean MoxCldEdgeCollapseBase::IsHoleVertex(int iVertex) const {
  return _PolyEdgeCollapse->IsHoleVertex(iVertex);
}

MoxBoolean MoxCldEdgeCollapseBase::BuildEdges(const MoxRawCollint* iTriangles, const MoxRawCollint* iVertices) {
  if (!_TemporaryVertexDataAttributeDefined) _nbVertexKeys = _cldPolygon->GetNbPoints(TRUE);
  if (_nbVertexKeys < 1) return FALSE;
  MOX_ASSERT(!_listHead);
  _listHead = static_cast<int*>(MoxLargeCalloc(static_cast<size_t>(_nbVertexKeys) + 1, sizeof(int)));
  // About 3/2 edges per triangle on a surface; the tables grow if not.
  const int nbTriangles = iTriangles ? iTriangles->Size() : _cldPolygon->GetNbTriangles(FALSE);
  const int nbSteps = iTriangles ? iTriangles->Size() : _cldPolygon->GetNbTriangles(TRUE);
  size_t capacity = static_cast<size_t>(nbTriangles) + nbTriangles / 2 + 16;
  _edges = static_cast<EdgeRecord*>(MoxLargeMalloc((capacity + 1) * sizeof(EdgeRecord)));
  if (!_listHead || !_edges) return FALSE;
  _edges[0] = EdgeRecord{{0, 0}, {0, 0}};
  _nbEdges = 0;
  for (int i = 1; i <= nbSteps; ++i) {
    int c[3];
    if (!_cldPolygon->GetTriangle(iTriangles ? (*iTriangles)[i] : i, c)) continue;
    for (int k = 0; k < 3; ++k) {
      const int a = c[k], b = c[(k + 1) % 3];
      if (a == b) continue;  // a repeated corner makes no edge to contract
      const int keyA = KeyOf(a);
      bool known = false;
      for (int link = _listHead[keyA]; link && !known; link = NextAt(link)) known = EndAt(link ^ 1) == b;
      if (known) continue;
      if (static_cast<size_t>(_nbEdges) == capacity) {
        const size_t oldBytes = (capacity + 1) * sizeof(EdgeRecord);
        capacity += capacity / 2;
        const size_t newBytes = (capacity + 1) * sizeof(EdgeRecord);
        EdgeRecord* edges = static_cast<EdgeRecord*>(MoxLargeRealloc(_edges, oldBytes, newBytes));
        if (!edges) return FALSE;
        _edges = edges;
      }
      const int e = ++_nbEdges;
      _edges[e].end[0] = a;
      _edges[e].end[1] = b;
      LinkEnd(keyA, 2 * e);
      LinkEnd(KeyOf(b), 2 * e + 1);
    }
  }
  return InitializeVertexData(_TemporaryVertexDataAttributeDefined ? iVertices : nullptr);
}

void MoxCldEdgeCollapseBase::ListEdges(int iKey, MoxRawCollint& oEdges) {
  oEdges.RemoveAll();
  int* at = &_listHead[iKey];
  while (*at) {
    const int link = *at;
    if (_edges[link >> 1].end[0] == 0) {
      *at = NextAt(link);  // dropped earlier: spliced out now
      continue;
    }
    oEdges.Append(link >> 1);
    at = &NextAt(link);
  }
}

MoxBoolean MoxCldEdgeCollapseBase::BuildHeap() {
  MOX_ASSERT(!_heap);
  const size_t count = static_cast<size_t>(_nbEdges) + 1;
  _heapBlock = MoxLargeMalloc((count + kArity) * sizeof(HeapEntry));
  _heapIndex = static_cast<int*>(MoxLargeMalloc(count * sizeof(int)));
  if (!_heapBlock || !_heapIndex) return FALSE;
  // Entry 1 starts a cache line, so the four children of a node share one.
  HeapEntry* base = static_cast<HeapEntry*>(_heapBlock);
  size_t shift = 0;
  while ((reinterpret_cast<std::uintptr_t>(base + shift + 1) & (kCacheLine - 1)) != 0 && shift < kArity) ++shift;
  _heap = base + shift;
  float minimum = FLT_MAX, maximum = 0.0f;
  _heapSize = 0;
  _heapIndex[0] = -1;
  for (int e = 1; e <= _nbEdges; ++e) {
    int a = 0, b = 0;
    GetEdge(e, a, b);
    const double value = ComputeEdgeCost(a, b);
    const float cost = value < FLT_MAX ? static_cast<float>(value) : FLT_MAX;
    MoxMathPoint p, q;
    _cldPolygon->GetPoint(a, p);
    _cldPolygon->GetPoint(b, q);
    Place(_heapSize++, HeapEntry{cost, static_cast<float>(p.SquareDistanceTo(q)), e});
    if (cost < minimum) minimum = cost;
    if (cost < FLT_MAX && cost > maximum) maximum = cost;
  }
  for (int i = (_heapSize - 2) / kArity; i >= 0; --i) SiftDown(i);
  MoxTrace& trace = MoxCldTraces::Operators();
  if (trace.IsActive()) {
    trace.TraPutFLN("Minimum cost: %g", static_cast<double>(minimum));
    trace.TraPutFLN("Maximum cost: %g", static_cast<double>(maximum));
  }
  return TRUE;
}

// ---- Heap ----
// Four children per node: half the levels of a binary heap, and the children
// of a node share a cache line, which matters more than the extra
// comparisons on a heap of millions of edges.

void MoxCldEdgeCollapseBase::SiftUp(int iPosition) {
  const HeapEntry moving = _heap[iPosition];
  while (iPosition > 0) {
    const int parent = (iPosition - 1) / kArity;
    if (!Precedes(moving, _heap[parent])) break;
    Place(iPosition, _heap[parent]);
    iPosition = parent;
  }
  Place(iPosition, moving);
}

void MoxCldEdgeCollapseBase::SiftDown(int iPosition) {
  const HeapEntry moving = _heap[iPosition];
  for (;;) {
    const int first = kArity * iPosition + 1;
    if (first >= _heapSize) break;
    const int last = first + kArity < _heapSize ? first + kArity : _heapSize;
    // The children's children: the four lines the next level may read, asked
    // for while this level is compared.
    const int grandchildren = kArity * first + 1;
    for (int line = 0; line < kArity && grandchildren + kArity * line < _heapSize; ++line)
      MoxPrefetch(&_heap[grandchildren + kArity * line]);
    int best = first;
    for (int child = first + 1; child < last; ++child)
      if (Precedes(_heap[child], _heap[best])) best = child;
    if (!Precedes(_heap[best], moving)) break;
    Place(iPosition, _heap[best]);
    iPosition = best;
  }
  Place(iPosition, moving);
}

void MoxCldEdgeCollapseBase::SetCost(int iEdge, double iCost, double iSquareLength) {
  const HeapEntry entry{iCost < FLT_MAX ? static_cast<float>(iCost) : FLT_MAX, static_cast<float>(iSquareLength),
                        iEdge};
  const int position = _heapIndex[iEdge];
  if (position < 0) {
    Place(_heapSize, entry);
    SiftUp(_heapSize++);
    return;
  }
  const HeapEntry old = _heap[position];
  _heap[position] = entry;
  if (Precedes(entry, old))
    SiftUp(position);
  else
    SiftDown(position);
}

void MoxCldEdgeCollapseBase::HeapRemove(int iEdge) {
  const int position = _heapIndex[iEdge];
  if (position < 0) return;
  _heapIndex[iEdge] = -1;
  const HeapEntry last = _heap[--_heapSize];
  if (position == _heapSize) return;
  const HeapEntry removed = _heap[position];
  Place(position, last);
  if (Precedes(last, removed))
    SiftUp(position);
  else
    SiftDown(position);
}

int MoxCldEdgeCollapseBase::Compare(int iEdgeA, int iEdgeB) {
  MOX_ASSERT(iEdgeA >= 1 && iEdgeA <= _nbEdges && _heapIndex[iEdgeA] >= 0);
  MOX_ASSERT(iEdgeB >= 1 && iEdgeB <= _nbEdges && _heapIndex[iEdgeB] >= 0);
  return Precedes(_heap[_heapIndex[iEdgeA]], _heap[_heapIndex[iEdgeB]]) ? -1 : 1;
}

float MoxCldEdgeCollapseBase::GetMinimumCost() const {
  if (!_heap || _heapSize == 0) return FLT_MAX;
  return _heap[0].cost;
}

int MoxCldEdgeCollapseBase::CollapseNextEdge(int& oRemovedVertex) {
  MOX_ASSERT(_cldPolygon);
  MOX_ASSERT(_PolyEdgeCollapse);
  oRemovedVertex = 0;
  if (!_heap || _heapSize == 0) return 0;
  const int e = _heap[0].edge;
  int kept = 0, removed = 0;
  GetEdge(e, kept, removed);
  // Everything below reads both ends: their misses are started together.
  for (int v : {kept, removed}) {
    _cldPolygon->PrefetchVertex(v);
    PrefetchVertexData(v);
    _PolyEdgeCollapse->PrefetchVertex(v);
    MoxPrefetch(&_listHead[KeyOf(v)]);  // walked after the contraction
  }
  const bool keptOnHole = IsHoleVertex(kept), removedOnHole = IsHoleVertex(removed);
  if (!keptOnHole && removedOnHole) {
    const int swap = kept;
    kept = removed;
    removed = swap;
  }
  MoxMathPoint point;
  ComputeContractionPoint(kept, removed, point);
  int n = 0, t1 = 0, t2 = 0, o1 = 0, o2 = 0;
  bool deviationOk = true;
  if (keptOnHole && removedOnHole) {
    const double tol = MoxCldTolerances::TolG0(_cldPolygon);
    deviationOk = CheckFreeEdgeDeviation(kept, removed, point, tol * tol) != FALSE;
  }
  if (deviationOk) n = _PolyEdgeCollapse->PairContraction(kept, removed, point, t1, t2, o1, o2);
  if (n > 0) {
    oRemovedVertex = removed;
    _cldPolygon->SetPoint(kept, point);
    OnPairContracted(kept, removed);
    UpdateAfterContraction(e, kept, removed, o1, o2, n > 2);
    return n;
  }
  // Refused: back into the heap at a higher price.
  const float cost = _heap[0].cost;
  const double raised = static_cast<double>(cost * 2.0f) + 0.001;
  const int heapIndex = _heapIndex[e];
  MOX_ASSERT(heapIndex == 0);
  // Its ends have not moved since it was last priced: the length stands.
  SetCost(e, raised, _heap[0].squareLength);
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

void MoxCldEdgeCollapseBase::DropEdge(int iEdge) {
  HeapRemove(iEdge);
  _edges[iEdge].end[0] = _edges[iEdge].end[1] = 0;
}

void MoxCldEdgeCollapseBase::UpdateAfterContraction(int iEdge, int iKept, int iRemoved, int iOpposite1,
                                                    int iOpposite2, bool iMerged) {
  MOX_ASSERT(_cldPolygon);
  MOX_ASSERT(_heap);
  const int iNoEdgeToCollapse = iEdge, iNoVertex1Keep = iKept;
  const int keptKey = KeyOf(iKept), removedKey = KeyOf(iRemoved);
  MoxRawCollint& edgesListVertex1 = _keptEdges;
  MoxRawCollint& edgesListVertex2 = _removedEdges;
  ListEdges(keptKey, edgesListVertex1);
  ListEdges(removedKey, edgesListVertex2);
  MOX_ASSERT(edgesListVertex1.Locate (iNoEdgeToCollapse));
  MOX_ASSERT(edgesListVertex2.Locate (iNoEdgeToCollapse));

  // Every edge below is re-costed or dropped: its neighbour's data and its
  // heap position are asked for now, so their misses overlap the checks.
  for (int f : edgesListVertex1) {
    const int* ends = _edges[f].end;
    const int other = ends[0] == iKept ? ends[1] : ends[0];
    PrefetchVertexData(other);
    _PolyEdgeCollapse->PrefetchVertex(other);
    MoxPrefetch(&_heapIndex[f]);
  }
  for (int f : edgesListVertex2) {
    if (f == iEdge) continue;
    int* ends = _edges[f].end;
    if (ends[0] == iRemoved) ends[0] = iKept;
    if (ends[1] == iRemoved) ends[1] = iKept;
    const int other = ends[0] == iKept ? ends[1] : ends[0];
    PrefetchVertexData(other);
    _PolyEdgeCollapse->PrefetchVertex(other);
    MoxPrefetch(&_heapIndex[f]);
  }
  HeapRemove(iEdge);
  _edges[iEdge].end[0] = _edges[iEdge].end[1] = 0;
  // The kept vertex's list is rebuilt from both lists below.
  _listHead[keptKey] = _listHead[removedKey] = 0;

  // An edge towards an opposite vertex either died with its triangle or now
  // doubles the other edge towards that vertex. After a merge across an edge
  // with more than two triangles the contraction reports only two of the
  // opposite vertices, so every edge is checked.
  _newList.RemoveAll();
  auto otherEnd = [&](int f) {
    int edgeVertex1 = 0, edgeVertex2 = 0;
    GetEdge(f, edgeVertex1, edgeVertex2);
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
      GetEdge(g, a, b);
      if (a == other || b == other) return true;
    }
    return false;
  };
  for (int f : edgesListVertex1) {
    if (f == iEdge) continue;
    const int other = otherEnd(f);
    const bool opposite = other == iOpposite1 || other == iOpposite2;
    if (((opposite || iMerged) && isDead(other)) || (iMerged && isDuplicate(other)))
      DropEdge(f);
    else
      _newList.Append(f);
  }
  for (int f : edgesListVertex2) {
    if (f == iEdge) continue;
    const int other = otherEnd(f);
    const bool opposite = other == iOpposite1 || other == iOpposite2;
    if (opposite || (iMerged && (isDead(other) || isDuplicate(other))))
      DropEdge(f);
    else
      _newList.Append(f);
  }
  // Relinked in their order, so the list reads as the merged list.
  for (int i = _newList.Size(); i >= 1; --i) {
    const int f = _newList[i];
    LinkEnd(keptKey, _edges[f].end[0] == iKept ? 2 * f : 2 * f + 1);
  }
  for (int f : _newList)
    if (_heapIndex[f] >= 0) MoxPrefetch(&_heap[_heapIndex[f]]);
  // Every edge left has the kept vertex at one end: its position is read once.
  MoxMathPoint keptPoint, otherPoint;
  _cldPolygon->GetPoint(iKept, keptPoint);
  for (int f : _newList) {
    int a = 0, b = 0;
    GetEdge(f, a, b);
    _cldPolygon->GetPoint(a == iKept ? b : a, otherPoint);
    SetCost(f, ComputeEdgeCost(a, b), keptPoint.SquareDistanceTo(otherPoint));
  }
  if (_heapSize > 0) MoxPrefetch(&_edges[_heap[0].edge]);  // the next contraction's edge
}
