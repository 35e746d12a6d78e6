#pragma once
// The greedy edge-collapse engine: numbers the edges of a mesh (or of the
// triangles around a vertex selection), gives each a cost, keeps them in an
// indexed heap ordered by cost (ties within 1e-5: the shorter edge first) and,
// on request, contracts the cheapest one with a MoxCldEdgeCollapseOper. A
// refused edge goes back at twice its cost plus 0.001 (up to the largest
// float); after a contraction only the edges around the kept vertex are
// re-costed.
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
class MoxCldHeap;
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

  int Compare(int iEdgeA, int iEdgeB) override;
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
  MoxCldHeap* _edgeCostHeap = nullptr;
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
  // Edge attributes, costs and heap.
  MoxBoolean BuildHeap();
  MoxBoolean CheckFreeEdgeDeviation(int iKept, int iRemoved, const MoxMathPoint& iPoint, double iTol2) const;
  void UpdateAfterContraction(int iEdge, int iKept, int iRemoved, int iOpposite1, int iOpposite2,
                              bool iMerged);
  // Takes edge f out of the list of its other end, the heap and the table.
  void DropEdge(int iEdge, int iOther);

  float GetCost(int iEdge) const;
  void SetCost(int iEdge, float iCost);
  int GetStoredHeapIndex(int iEdge) const;

  MoxRawCollint _newList;  // scratch of UpdateAfterContraction
};
