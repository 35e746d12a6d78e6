#pragma once
// Cuts a mesh open along vertex paths: every interior vertex of a path is
// doubled and the triangles on one side of the path move to the copies, so
// the path becomes two coinciding boundaries. A closed loop doubles its
// closing vertex too and separates the region it bounds; an open path ends
// in a slit closed at its two end vertices.
//
//   MoxCldMeshSliceOper* slice = new MoxCldMeshSliceOper(mesh);
//   slice->Run(paths);
//
// The paths are first broken where they meet (MoxCldVertexPathIntersectOper)
// and reduced to distinct pieces (MoxCldMeshCurveUniqueOper); a piece is
// also broken where it touches a hole at an interior vertex, so each cut
// runs between boundaries or ends inside the mesh. A piece of one edge
// becomes a slit: each triangle of the edge is split at its own new vertex
// at the edge's mid-point, both halves in the triangle's own orientation.
//
// Triangles moved to a copy keep their numbers (SetTriangle); only the slit
// of a one-edge piece removes triangles and adds new ones. Every triangle
// keeps its orientation. The mesh is held in its optimized state for the
// operator's life.
//
// Failures: FALSE, mesh unchanged, for a null curve or one that is not a
// vertex path on this mesh. A walk around a path vertex that cannot find
// its way (an edge without triangles) stops the run with FALSE; the pieces
// sliced until then stay cut. Fatal: "AssertionFailed:_polygon" (no mesh),
// "AssertionFailed:nextVertex" (a triangle without the walk's edge).
//
// Cost: O(V) for the crossing counts, plus O(d) per path vertex.
#include "MoxCldTopologicalOper.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxRawCollint.h"
#include "MoxTypes.h"

class MoxCldMeshCurve;
class MoxCldPolygon;
class MoxCldTopologyUtil;

class MoxCldMeshSliceOper : public MoxCldTopologicalOper {
  MOX_DECLARE_CLASS(MoxCldMeshSliceOper)
 public:
  // References iMesh (null allowed: Run is then fatal) and optimizes it when
  // it is not.
  explicit MoxCldMeshSliceOper(MoxCldPolygon* iMesh);

  // Slices the distinct pieces of more than one point in order; the first
  // failure stops the run. The answer is that of the last slice (TRUE when
  // there was none).
  MoxBoolean Run(const MoxListPtrMoxCldMeshCurve& iCurves);
  // The same for a list of one curve.
  MoxBoolean Run(MoxCldMeshCurve* iCurve);
  using MoxCldOper::Run;

 protected:
  ~MoxCldMeshSliceOper() override;

 private:
  // Whether every curve is a non-null vertex path on the mesh.
  MoxBoolean CheckMeshCurves(const MoxListPtrMoxCldMeshCurve& iCurves) const;
  // The interior indices (2..n-1) of iVertices on a hole.
  void GetHoleIndices(const MoxRawCollint& iVertices, MoxRawCollint& oIndices) const;
  // A new vertex at the position of each of iVertices, in order; FALSE when
  // one cannot be added.
  MoxBoolean CreateNewVertices(const MoxRawCollint& iVertices, MoxRawCollint& oCopies);
  MoxBoolean Slice(MoxCldMeshCurve* iCurve);
  // A vertex path of n >= 2 vertices, broken at its hole indices.
  MoxBoolean Slice(const MoxRawCollint& iVertices);
  MoxBoolean Slice2Vertices(MoxCldMeshCurve* iCurve);
  MoxBoolean Slice2Vertices(int iVertexA, int iVertexB);
  // Doubles the interior vertices of a path of at least three vertices (and
  // the closing one of a closed loop) and moves one side to the copies.
  MoxBoolean SliceNVertices(const MoxRawCollint& iVertices);
  // Gives v's copy to the triangles around v on one side of a -> v -> b.
  MoxBoolean MoveSide(int iVertexA, int iVertexV, int iVertexB, int iCopy);
  // The triangles around v from the first triangle of edge (a, v) to the
  // edge (v, b), or to the boundary. FALSE when a vertex is 0, the edge
  // (a, v) has no triangle or the walk loses its way; TRUE with an empty
  // list when a = b.
  MoxBoolean PartitionTriangles(int iVertexA, int iVertexV, int iVertexB, MoxRawCollint& oSide) const;
  // Triangle (p, q, c), its edge p -> q holding m, becomes (p, m, c) and
  // (q, c, m).
  MoxBoolean SplitTriangle(int iTriangle, int iVertexP, int iVertexQ, int iVertexM);

  MoxCldPolygon* _polygon = nullptr;
  bool _wasOptimized = true;
  MoxCldTopologyUtil* _topologyUtil = nullptr;
  MoxListPtrMoxCldMeshCurve _pieces;  // the distinct pieces of the current run
};
