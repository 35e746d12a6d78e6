#pragma once
// The collapse pass: contracts every edge shorter than the threshold (a
// squared length) that the mesh allows, the end with fewer neighbours into
// the other, which does not move.
//
// An edge is refused, and only its flag cleared, when it has no triangle,
// more than two triangles or a triangle with a repeated corner; when an end
// touches such an edge or triangle, a duplicated triangle, or is a bow-tie
// (more than one fan); when its
// ends share no neighbour or more neighbours than the edge has triangles
// (the link condition); when both ends are hole vertices; when the merged
// vertex would keep fewer than 5 neighbours (4 on a hole); when one end is a
// source (protected) vertex and the other is not; and when a surviving
// triangle would turn by more than 60 degrees, or get an edge under 0.001 or
// an angle under 0.0001 radians unless it was already that bad.
//
// A contraction deletes the edge's triangles, re-points the removed vertex's
// triangles to the kept one and deletes the removed vertex; the removed
// vertex's edges leave the edge set at Finish, and each of its other edges
// (w, r) is replaced by (w, k), queued again when short.
//
// Fatal in ProcessWithFaces: a queued edge without triangle
// ("AssertionFailed:t0||t1") or whose ends share no neighbour
// ("AssertionFailed:numCommon"); neither can happen on an edge set that
// matches its mesh.
// Cost per edge: O(d^2) for d the triangles around its two ends.

#include "MoxCldPolyEdgeListProcessOper.h"
#include "MoxRawCollint.h"

class MoxCldEdgeCollapseOper;

class MoxCldPolyEdgeListCollapseOper : public MoxCldPolyEdgeListProcessOper {
 public:
  MoxCldPolyEdgeListCollapseOper();
  ~MoxCldPolyEdgeListCollapseOper() override;
  // Refuses a contraction that would join the kept vertex to a neighbour of
  // the removed one farther than this (a squared length; none by default):
  // the refine pass would split that edge again, undoing the collapse.
  void SetLongestSquaredEdge(double iSquaredLength) { _LongestSquaredEdge = iSquaredLength; }
  // The size test's shortest admissible triangle edge (0.001, a millimetre
  // in the library's unit, by default).
  void SetMinimumTriangleEdgeLength(double iLength) { _MinimumTriangleEdgeLength = iLength; }

 protected:
  void Initialize() override;
  void Process() override;
  void ProcessWithFaces() override;
  void Finish() override;

 private:
  // Both Process variants; iWithFaces asserts and keeps the faces table.
  void Collapse(bool iWithFaces);
  // The topology and protection tests on the gathered rings; the kept and
  // removed vertices when they pass.
  bool Admissible(int iVertexA, int iVertexB, int iNbTriangles, int iNbCommon, int& oKept, int& oRemoved) const;
  // Edge-set bookkeeping after r went into k.
  void UpdateEdges(int iKept, int iRemoved);
  bool HasRepeatedCorner(int iTriangle) const;
  // FALSE around a crowded edge, a triangle with a repeated corner, two
  // triangles on the same corners or more than one fan (a bow-tie): a
  // contraction there can change the topology.
  // oOnHole: the vertex has a free edge.
  bool SimpleNeighbourhood(int iVertex, const MoxRawCollint& iNeighbors, bool& oOnHole) const;
  bool KeepsEdgesShort(int iKept, int iRemoved) const;
  int CountCommon() const;

  double _MinimumTriangleEdgeLength = 0.001;
  double _MinimumAngle = 0.0001;  // radians
  double _LongestSquaredEdge;
  MoxCldEdgeCollapseOper* _Contraction = nullptr;
  MoxRawCollint _NeighborsA, _NeighborsB;
  mutable MoxRawCollint _Scratch;
  MoxRawCollint _RemovedEdges;  // pairs, removed at Finish
};
