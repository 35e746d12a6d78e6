#pragma once
// The greedy edge-collapse engine: numbers the edges of a mesh (or of the
// triangles around a vertex selection), gives each a cost, keeps them in an
// indexed heap ordered by cost (ties within 1e-5: the shorter edge first)
// and, on request, contracts the cheapest one with a MoxCldEdgeCollapseOper.
// A refused edge goes back at twice its cost plus 0.001 (up to the largest
// float); after a contraction only the edges around the kept vertex are
// re-costed.
//
// Derived classes choose the cost and the position of the kept vertex
// (ComputeEdgeCost, ComputeContractionPoint) and may keep per-vertex data
// (InitializeVertexData, OnPairContracted). Per-vertex data is indexed by a
// vertex key: the vertex number on a whole mesh, a compact number kept in
// vertex attribute 10 on a selection and read from a flat table (see KeyOf).
//
// Layout, chosen for meshes of millions of triangles: edges are numbered as
// the edge builder numbers them (triangle by triangle, each edge in the
// orientation of its first triangle) but kept as two vertex numbers each in
// one flat table, found through the per-vertex edge lists instead of a hash
// table. The edge list of a vertex is linked through the edges themselves
// (one link per edge end, in the edge's record), so it costs no allocation
// of its own. The heap holds (cost, squared length, edge), so that ordering
// reads only the heap itself, and each edge's heap position sits in a flat
// table beside it.
//
// Why not MoxCldHeap: that heap stores bare identifiers and asks its
// evaluator's virtual Compare at every step, which must then fetch both
// edges' keys from elsewhere: a virtual call and two key fetches (cache
// misses on a large mesh) per comparison, where this heap reads its keys
// inline, four children to a cache line, with no call. Compare stays, as the
// evaluator's view of this heap's order (the same Precedes, tested to agree).
//
// About 36 bytes per edge and 4 per vertex key in all, plus 80 per vertex
// for the quadrics. The tables sit on huge pages where the
// system offers them (see MoxLargeArray.h): the engine reads them at random.
//
// Costs: Initialize is O(T d) plus one cost and heap insertion per edge;
// CollapseNextEdge is the contraction (O(d^2)) plus O(d log E) for the
// re-costed edges.

#include "MoxCldHeapEvaluator.h"
#include "MoxFatalError.h"
#include "MoxMathPoint.h"
#include "MoxRawCollint.h"

class MoxCldEdgeCollapseOper;
class MoxCldGeometryUtil;
class MoxCldPolygon;
class MoxCldTopologyUtil;
class MoxICldMesh;

class MoxCldEdgeCollapseBase : public MoxCldHeapEvaluator {
 public:
  // The contraction operator to use (one reference taken); null makes a
  // default MoxCldEdgeCollapseOper.
  explicit MoxCldEdgeCollapseBase(MoxCldEdgeCollapseOper* iCollapse);

  // Builds edges, costs and heap on the whole mesh (with freeze-boundary: on
  // every vertex, as a selection). FALSE when the mesh is null, lacks the
  // mesh extension, or a table cannot be built; the engine is then unusable
  // until the next Initialize.
  MoxBoolean Initialize(MoxCldPolygon* iMesh);
  // The same on the triangles around the listed vertices. Defines vertex
  // attribute 10 for the vertex keys (FALSE when it already exists) and
  // undefines it in ResetEngine. With freeze-boundary, vertices with a
  // boundary vertex in their one-ring (themselves included) are left out.
  MoxBoolean Initialize(MoxCldPolygon* iMesh, const MoxRawCollint& iVertices);

  void SetFreezeBoundary(unsigned char iFreeze) { _freezeBoundary = iFreeze; }
  // Boundary quadrics for the quadric cost (see
  // MoxCldEdgeCollapseOper::SetBoundaryQuadrics; either one turns them on).
  void SetBoundaryQuadrics(unsigned char iOn) { _boundaryQuadrics = iOn; }
  // A positive angle sets the contraction operator's minimum fan angle (see
  // MoxCldEdgeCollapseOper::SetMinimumFanAngle); 0 leaves it as it is.
  void SetMinimumFanAngle(double iAngle);
  // Largest distance of an old boundary vertex to the new free edges when a
  // boundary edge is contracted.
  void SetFreeEdgeDeviation(double iDeviation) { _freeEdgeDeviation = iDeviation; }

  // Cost of the heap top; FLT_MAX without heap or edge.
  float GetMinimumCost() const;
  // Contracts the cheapest edge: the number of triangles removed, 0 when the
  // contraction was refused (the edge is then re-priced). oRemovedVertex is
  // the vertex that disappeared, 0 when refused.
  int CollapseNextEdge(int& oRemovedVertex);
  // Edges left in the heap.
  int GetNbEdgesLeft() const { return _heapSize; }

  // The heap's order on two edges of the heap: -1 when A goes first, never 0.
  int Compare(int iEdgeA, int iEdgeB) override;
  // Records the edge's heap position.
  void SetHeapIndex(int iEdge, int iIndex) override { _heapIndex[iEdge] = iIndex; }
  virtual void ResetEngine();
  virtual MoxBoolean InitializeVertexData(const MoxRawCollint* iVertices);
  virtual void OnPairContracted(int iKept, int iRemoved);
  // Asks for the per-vertex data that ComputeEdgeCost will read (a hint).
  virtual void PrefetchVertexData(int) const {}
  virtual double ComputeEdgeCost(int iVertexA, int iVertexB) = 0;
  virtual void ComputeContractionPoint(int iKept, int iRemoved, MoxMathPoint& oPoint) = 0;

 protected:
  ~MoxCldEdgeCollapseBase() override;

  // The per-vertex index of a vertex (see the class comment).
  int KeyOf(int iVertex) const {
    if (!_keys) return iVertex;
    MOX_ASSERT(iVertex >= 0 && iVertex <= _nbKeyedPoints);
    return _keys[iVertex];
  }
  int GetKeyCount() const { return _nbVertexKeys; }
  MoxBoolean IsHoleVertex(int iVertex) const;

  MoxCldPolygon* _cldPolygon = nullptr;
  MoxICldMesh* _polymesh = nullptr;
  MoxCldTopologyUtil* _TopoUtil = nullptr;
  MoxCldGeometryUtil* _GeoUtil = nullptr;
  MoxCldEdgeCollapseOper* _PolyEdgeCollapse = nullptr;
  int _nbVertexKeys = 0;
  unsigned char _TemporaryVertexDataAttributeDefined = 0;
  unsigned char _freezeBoundary = 0;
  unsigned char _boundaryQuadrics = 0;
  double _freeEdgeDeviation;

 private:
  // The squared length rides with the cost: ties are frequent on smooth
  // scans, and reading it per edge would cost a cache miss per comparison.
  // 16 bytes: four children fill one cache line.
  struct alignas(16) HeapEntry {
    float cost;
    float squareLength;
    int edge;
  };

  // Utilities, contraction operator and mesh extension for a new run.
  MoxBoolean Prepare(MoxCldPolygon* iMesh);
  // Numbers the edges of the triangles (valid ones, in list order; null: all
  // of the mesh's, in order) and fills the per-vertex edge lists, then
  // InitializeVertexData.
  MoxBoolean BuildEdges(const MoxRawCollint* iTriangles, const MoxRawCollint* iVertices);
  // Costs of every edge and the heap.
  MoxBoolean BuildHeap();
  MoxBoolean CheckFreeEdgeDeviation(int iKept, int iRemoved, const MoxMathPoint& iPoint, double iTol2) const;
  void UpdateAfterContraction(int iEdge, int iKept, int iRemoved, int iOpposite1, int iOpposite2, bool iMerged);
  // Takes the edge out of the heap and the table. Its link in the list of
  // its other end stays until that list is next walked (ListEdges splices it
  // out): a walk through a list nobody reads now would cost a cache miss per
  // edge.
  void DropEdge(int iEdge);

  // Edge lists: an end of edge e is the link 2e (its first vertex) or
  // 2e + 1; each vertex key's list starts at _listHead and follows NextAt.
  // 0 ends a list.
  void LinkEnd(int iKey, int iLink) {
    NextAt(iLink) = _listHead[iKey];
    _listHead[iKey] = iLink;
  }
  // The live edges of a key's list, in list order, into oEdges; dropped
  // edges met on the way leave the list.
  void ListEdges(int iKey, MoxRawCollint& oEdges);

  // The edge's ends, in the orientation of its first triangle (0, 0 once gone).
  void GetEdge(int iEdge, int& oA, int& oB) const {
    oA = _edges[iEdge].end[0];
    oB = _edges[iEdge].end[1];
  }
  // Stores the cost and squared length of an edge in the heap (added or
  // moved to its new place).
  void SetCost(int iEdge, double iCost, double iSquareLength);

  // Heap steps; the order is Precedes.
  bool Precedes(const HeapEntry& iA, const HeapEntry& iB) const {
    const float difference = iA.cost - iB.cost;
    // Costs within 1e-5 are a tie, won by the shorter edge.
    if (difference < 1e-5f && difference > -1e-5f)
      return iB.squareLength > iA.squareLength;
    return iB.cost > iA.cost;
  }
  void Place(int iPosition, const HeapEntry& iEntry) {
    _heap[iPosition] = iEntry;
    _heapIndex[iEntry.edge] = iPosition;
  }
  void SiftUp(int iPosition);
  void SiftDown(int iPosition);
  void HeapRemove(int iEdge);

  int _nbEdges = 0;
  // An edge's ends and the links of its two places in the edge lists, side
  // by side: walking a list reads one record per edge.
  struct EdgeRecord {
    int end[2];
    int next[2];
  };
  int& EndAt(int iLink) { return _edges[iLink >> 1].end[iLink & 1]; }
  int& NextAt(int iLink) { return _edges[iLink >> 1].next[iLink & 1]; }
  EdgeRecord* _edges = nullptr;
  HeapEntry* _heap = nullptr;  // inside _heapBlock, placed for the cache lines
  void* _heapBlock = nullptr;
  int* _heapIndex = nullptr;  // per edge, -1 when out of the heap
  int _heapSize = 0;
  int* _listHead = nullptr;  // per vertex key
  // On a selection, the key of each point number (0 for the points left
  // out); null on a whole mesh, whose keys are the vertex numbers.
  int* _keys = nullptr;
  int _nbKeyedPoints = 0;
  // Scratch of UpdateAfterContraction.
  MoxRawCollint _keptEdges, _removedEdges, _newList;
};
