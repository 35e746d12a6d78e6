#pragma once
// The greedy edge-collapse engine: numbers the edges of a mesh (or of the
// triangles around a vertex selection), gives each a cost, keeps them in a
// priority queue ordered by cost (ties within 1e-5: the shorter edge first)
// and, on request, contracts the cheapest one with a MoxCldEdgeCollapseOper.
// A refused edge goes back at twice its cost plus 0.001 (up to the largest
// float); after a contraction only the edges around the kept vertex are
// re-costed.
//
// The queue holds (cost, squared length, edge) entries, so that ordering
// reads only the queue itself; a re-costed edge gets a new entry and its old
// one is recognised as stale (its key no longer matches the edge's) and
// dropped when it reaches the top. This costs O(log E) per re-costing like an
// indexed heap, without the random reads of per-edge keys and the position
// bookkeeping at every exchange, which dominate an indexed heap on meshes of
// millions of edges. The queue is rebuilt when stale entries outnumber live
// ones twice.
//
// Derived classes choose the cost and the position of the kept vertex
// (ComputeEdgeCost, ComputeContractionPoint) and may keep per-vertex data
// (InitializeVertexData, OnPairContracted). Per-vertex data is indexed by a
// vertex key: the vertex number on a whole mesh, a compact number kept in
// vertex attribute 10 on a selection (see KeyOf).
//
// Costs: Initialize is one edge build (O(T) hash look-ups) plus one cost and
// one heap insertion per edge; CollapseNextEdge is the contraction (O(d^2))
// plus O(d log E) for the re-costed edges.

#include "MoxCldBuildEdgesOper.h"
#include "MoxCldHeapEvaluator.h"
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
  int GetNbEdgesLeft() const;

  // The queue's order on two edges' current keys: -1 when A goes first.
  int Compare(int iEdgeA, int iEdgeB) override;
  // The queue keeps no positions: nothing to record.
  void SetHeapIndex(int iEdge, int iIndex) override;
  virtual void ResetEngine();
  virtual MoxBoolean InitializeVertexData(const MoxRawCollint* iVertices);
  virtual void OnPairContracted(int iKept, int iRemoved);
  virtual double ComputeEdgeCost(int iVertexA, int iVertexB) = 0;
  virtual void ComputeContractionPoint(int iKept, int iRemoved, MoxMathPoint& oPoint) = 0;

 protected:
  ~MoxCldEdgeCollapseBase() override;

  // The per-vertex index of a vertex (see the class comment).
  int KeyOf(int iVertex) const;
  int GetKeyCount() const { return _nbVertexKeys; }
  MoxBoolean IsHoleVertex(int iVertex) const;
  unsigned char IsTemporaryAttributeDefined() const { return _TemporaryVertexDataAttributeDefined; }

  MoxCldPolygon* _cldPolygon = nullptr;
  MoxICldMesh* _polymesh = nullptr;
  MoxCldTopologyUtil* _TopoUtil = nullptr;
  MoxCldGeometryUtil* _GeoUtil = nullptr;
  MoxCldBuildEdgesOper _edges;
  MoxCldEdgeCollapseOper* _PolyEdgeCollapse = nullptr;
  int _nbVertexKeys = 0;
  MoxRawCollint* _EdgesList = nullptr;
  unsigned char _TemporaryVertexDataAttributeDefined = 0;
  unsigned char _freezeBoundary = 0;
  double _freeEdgeDeviation;

 private:
  // Utilities, contraction operator and mesh extension for a new run.
  MoxBoolean Prepare(MoxCldPolygon* iMesh);
  // Per-vertex edge lists, then InitializeVertexData.
  MoxBoolean BuildEdgeLists(const MoxRawCollint* iVertices);
  // Costs of every edge and the queue.
  MoxBoolean BuildHeap();
  struct CostEntry {
    float cost;
    float squareLength;
    int edge;
  };
  static bool Precedes(float iCostA, float iLengthA, float iCostB, float iLengthB);
  bool IsCurrent(const CostEntry& iEntry) const;
  void Push(int iEdge);
  void PopTop() const;
  // Drops stale entries from the top; FALSE when no live edge is left.
  bool CleanTop() const;
  void RebuildQueue() const;
  MoxBoolean CheckFreeEdgeDeviation(int iKept, int iRemoved, const MoxMathPoint& iPoint, double iTol2) const;
  void UpdateAfterContraction(int iEdge, int iKept, int iRemoved, int iOpposite1, int iOpposite2,
                              bool iMerged);
  // Takes edge f out of the list of its other end, the heap and the table.
  void DropEdge(int iEdge, int iOther);

  float GetCost(int iEdge) const { return _edgeCosts[iEdge]; }
  // Stores the cost and the squared length the tie rule compares.
  void SetCost(int iEdge, float iCost);
  // A contracted or dropped edge: its entries become stale.
  void KillEdge(int iEdge);

  // Per-edge keys, indexed by edge number (NaN cost: edge gone). The squared
  // length serves the tie rule; it changes only when an end moves, and every
  // edge of a moved vertex is re-costed.
  float* _edgeCosts = nullptr;
  float* _edgeSquareLengths = nullptr;
  mutable CostEntry* _queue = nullptr;
  mutable int _queueSize = 0;
  int _queueCapacity = 0;
  int _nbLiveEdges = 0;
  MoxRawCollint _newList;  // scratch of UpdateAfterContraction
};
