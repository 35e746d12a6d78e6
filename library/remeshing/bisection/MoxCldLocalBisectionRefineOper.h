#pragma once
// Longest-edge bisection of a triangle set. Every listed triangle is cut
// through the midpoint of its longest edge, and so is the triangle across
// that edge; when that edge is not the neighbour's own longest edge, the
// neighbour is refined first (and so on along the chain), so the result has
// no hanging vertex. A triangle map records which new triangles replaced each
// cut triangle (the newest first).
//
// The chain of neighbours is followed on an explicit stack in the order a
// recursion would take, so a long chain cannot exhaust the call stack.
//
// Cost: O(k) mesh edits for k cut triangles, plus the chains' look-ups; the
// visited set is one byte per triangle number of the run.
//
// Failures: FALSE for a null mesh or map, and when the progress callback asks
// to stop (the mesh is conforming then: every cut done so far is complete).
// Fatal: "AssertionFailed:triangleMap" when no map can be made,
// "AssertionFailed:_running" and "AssertionFailed:_polygon->
// IsTriangleValid(triangle)" when a triangle is refined outside a run or is
// not valid.

#include <vector>

#include "MoxCldTopologicalOper.h"
#include "MoxMathPoint.h"

class MoxCldGeometryUtil;
class MoxCldTopologyUtil;
class MoxCldTriangleMap;

class MoxCldLocalBisectionRefineOper : public MoxCldTopologicalOper {
  MOX_DECLARE_CLASS(MoxCldLocalBisectionRefineOper)
 public:
  MoxCldLocalBisectionRefineOper();

  // Every valid triangle (1..GetNbTriangles(TRUE)), through the virtual
  // two-argument RunOnSelectedTriangles. FALSE for a null mesh.
  MoxBoolean Run(MoxCldPolygon* iMesh) override;
  // With a map of its own, released afterwards.
  MoxBoolean RunOnSelectedTriangles(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles) override;
  // The listed triangles in list order; those no longer valid (already cut by
  // a chain) are skipped. ioMap is cleared first, then records every cut.
  // Progress is reported after each listed triangle. An empty list changes
  // nothing and answers TRUE.
  MoxBoolean RunOnSelectedTriangles(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles, MoxCldTriangleMap* ioMap);
  using MoxCldOper::Run;

 protected:
  ~MoxCldLocalBisectionRefineOper() override;
  // Position of the vertex put on edge a-b: the average of the two.
  virtual MoxMathPoint CalculateMidPoint(int iVertexA, int iVertexB) const;

 private:
  // One triangle on the refinement stack, with its longest edge.
  struct Frame {
    int triangle;
    int vertexA;
    int vertexB;
    bool expanded;
  };

  // Cuts a valid triangle's longest edge, its neighbour's chain first.
  void Refine(int iTriangle);
  // Marks t visited and answers its frame (its longest edge).
  Frame Enter(int iTriangle);
  // The neighbour that must be refined before t's longest edge is cut, or 0.
  int NeighborToRefineFirst(const Frame& iFrame) const;
  // A new vertex at the midpoint of a-b; every triangle of a-b is cut there.
  void Bisect(int iVertexA, int iVertexB);
  // Cuts t on its edge {a, b} at vertex M, in t's own orientation.
  void Bisect(int iTriangle, int iVertexA, int iVertexB, int iMidVertex);
  // Cuts t, whose edge runs p -> q, into (c, p, M) and (c, M, q); answers
  // their numbers. FALSE when p-q is not an edge of t.
  MoxBoolean BisectOrientedEdge(int iTriangle, int iVertexP, int iVertexQ, int iMidVertex, int& oNewTriangle1,
                                int& oNewTriangle2);
  MoxBoolean IsVisited(int iTriangle) const;
  void SetVisited(int iTriangle);
  // Utilities, visited set and optimized state for one run.
  void Setup();
  // Frees what Setup made and the references of the run.
  void CleanupHashTable();

  MoxCldGeometryUtil* _geometryUtil = nullptr;
  MoxCldTopologyUtil* _topologyUtil = nullptr;
  MoxCldPolygon* _polygon = nullptr;
  int _noTriangle = 0;
  MoxCldTriangleMap* _triangleMap = nullptr;
  std::vector<unsigned char> _visited;  // per triangle number: entered in this run
  bool _running = false;                 // between Setup and CleanupHashTable
  std::vector<Frame> _stack;  // the refinement chain, reused across triangles
  MoxBoolean _optimized = FALSE;  // the run put the mesh into the optimized state
};
