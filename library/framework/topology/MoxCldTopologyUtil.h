#pragma once
// Connectivity questions about one mesh: corners and neighbours of a
// triangle, positions of a vertex or an edge inside a triangle, edge
// orientation, vertex rings, free (hole) edges and walks along them, and
// whether two mesh points lie on a common triangle.
//
// Every answer is read from the mesh at the time of the call; nothing is
// cached, so the utility stays correct across edits. Construction puts the
// mesh into the optimized state when it is not, destruction leaves it again.
//
// Conventions: c[0..2] are the corners of triangle t and n[0..2] its
// neighbours as the mesh's GetTriangle reports them (n[k] lies across edge k,
// c[k] -> c[(k+1) % 3]; 0 = free edge).
//
// A null mesh is allowed: queries then answer 0 or FALSE, except those marked
// "fatal" below. Queries that enforce the triangle range stop the process on
// a triangle outside 1..GetNbTriangles(TRUE); vertex and edge queries on a
// vertex outside 1..GetNbPoints(TRUE).
//
// Cost: d is the number of triangles around a vertex. The ring, neighbour and
// edge queries cost what the mesh call they wrap costs and allocate nothing
// but the growth of the caller's output list; some queries reuse a scratch
// list held by the utility, so one utility must not be used from two threads.

#include "MoxBaseUnknown.h"
#include "MoxCldPolygon.h"
#include "MoxFatalError.h"
#include "MoxRawCollint.h"
#include "MoxTypes.h"

class MoxCldMeshPoint;

class MoxCldTopologyUtil : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldTopologyUtil)
 public:
  // Adds a reference to the mesh (null allowed) and optimizes it when needed.
  explicit MoxCldTopologyUtil(MoxCldPolygon* iPolygon);

  MoxCldPolygon* GetPolygon() const { return _polygon; }

  // ---- Triangle queries ----

  // Corners c[0..2] / neighbours n[0..2]. Triangle range enforced. O(1) / O(d).
  void GetVertices(int iTriangle, int oVertices[3]) const;
  void GetNeighbors(int iTriangle, int oNeighbors[3]) const;
  // k with c[k] = v (the last match wins). Triangle range enforced.
  MoxBoolean GetVertexIndex(int iTriangle, int iVertex, int& oIndex) const;
  // The first k whose edge is {a, b} in either orientation. FALSE for t = 0;
  // fatal above the triangle count.
  MoxBoolean GetEdgeIndex(int iTriangle, int iVertexA, int iVertexB, int& oIndex) const;
  // a = c[k], b = c[(k+1) % 3]; fatal for k outside 0..2. Triangle range enforced.
  void GetEdgeVertices(int iTriangle, int iEdge, int& oVertexA, int& oVertexB) const;
  // The corner that is neither a nor b when both are corners; 0 otherwise.
  // Triangle range enforced.
  int GetOppositeVertex(int iTriangle, int iVertexA, int iVertexB) const;
  // For v = c[k]: a = c[k+1], b = c[k+2]. FALSE when v is no corner.
  // Triangle range enforced.
  MoxBoolean GetOppositeEdge(int iTriangle, int iVertex, int& oVertexA, int& oVertexB) const;
  // The corner after / before v in corner order; 0 for t = 0 or v no corner.
  int GetNextVertex(int iTriangle, int iVertex) const;
  int GetPreviousVertex(int iTriangle, int iVertex) const;
  // The mesh's orientation flag for t. Triangle range enforced.
  void GetOrientation(int iTriangle, bool& oOrientation) const;
  // 1 when a -> b follows the corner order, -1 when b -> a does, 0 otherwise
  // or for t = 0. Fatal on a null mesh.
  int GetEdgeOrientation(int iTriangle, int iVertexA, int iVertexB) const;
  // The edge t shares with its neighbour u, oriented as in t; answers how
  // many k have n[k] = u (a is c[k] of the last one). 0, with a = b = 0, when
  // u does not run that edge the other way (inconsistent orientation).
  int GetEdge(int iTriangle, int iNeighbor, int& oVertexA, int& oVertexB) const;
  // The free edges of t as pairs (c[k], c[k+1]) in k order, the rest of the
  // six entries 0; answers the number of pairs. Triangle range enforced.
  int GetHoleEdges(int iTriangle, int oEdges[6]) const;
  MoxBoolean IsANeighborOf(int iTriangle, int iNeighbor) const;
  MoxBoolean IsAVertexOf(int iTriangle, int iVertex) const;
  MoxBoolean IsAnEdgeOf(int iTriangle, int iVertexA, int iVertexB) const;

  // ---- Vertex and edge queries (vertex range enforced) ----

  // At least one triangle on a-b / at most one (so TRUE for two vertices that
  // share no triangle). O(d).
  MoxBoolean IsValidEdge(int iVertexA, int iVertexB) const;
  MoxBoolean IsHoleEdge(int iVertexA, int iVertexB) const;
  // Some ring-1 neighbour w makes v-w a hole edge. O(d^2).
  MoxBoolean IsHoleVertex(int iVertex) const;
  // IsHoleVertex / IsHoleEdge by the point's type; FALSE for face and
  // undefined points.
  MoxBoolean IsHoleMeshPoint(const MoxCldMeshPoint& iPoint) const;
  // Ring 1 of v, in the mesh's ring order, without v; answers the count.
  int GetNeighborVertices(int iVertex, MoxRawCollint& oVertices) const;
  // Rings 1..depth of v in ring order, without v; answers the count. Fatal on
  // a null mesh. O(size of the result x d).
  int GetNeighborVertices(int iVertex, int iDepth, MoxRawCollint& oVertices) const;
  // The triangles around v, ascending; answers the count. Fatal on a null mesh.
  int GetFirstNeighborTriangles(int iVertex, MoxRawCollint& oTriangles) const;
  // The ring of triangles around the two triangles of edge a-b, in walking
  // order, each once, without those two. Empty unless the edge has two
  // triangles; stops at the first free edge met. Fatal on a null mesh.
  void GetSecondNeighborTriangles(int iVertexA, int iVertexB, MoxRawCollint& oTriangles) const;
  // The ring of triangles around the fan of v, in walking order, without the
  // fan itself; stops at the first free edge met. Fatal on a null mesh.
  void GetSecondNeighborTriangles(int iVertex, MoxRawCollint& oTriangles) const;
  // Triangles using one of the vertices / corners of the triangles,
  // ascending, each once. Fatal on an invalid triangle. FALSE only for a null
  // mesh. O(V) or O(T) for the marks, plus the input.
  MoxBoolean GetTrianglesFromVertices(const MoxRawCollint& iVertices, MoxRawCollint& oTriangles) const;
  MoxBoolean GetVerticesFromTriangles(const MoxRawCollint& iTriangles, MoxRawCollint& oVertices) const;

  // ---- Walking ----

  // In triangle t holding v and the pivot, v becomes the third corner w and t
  // the triangle across pivot-w (0 when that edge is free). FALSE, nothing
  // changed, when t is out of range or v or the pivot is no corner of t.
  MoxBoolean NextVertexAndTriangle(int iPivot, int& ioVertex, int& ioTriangle) const;
  // From the free edge (v0, v1) of t, turns around v1 to the next free edge
  // (v1, w): t becomes its triangle, v0 = v1, v1 = w. FALSE, nothing changed,
  // when a step fails or the turn never reaches a free edge.
  // Triangle range enforced.
  MoxBoolean GetNextHoleEdge(int& ioTriangle, int& ioVertex0, int& ioVertex1) const;
  // The first ring-1 neighbour w with v-w a hole edge; 0 when none.
  int GetNextHoleVertex(int iVertex) const;
  // With w-v a free edge arriving at v, the vertex after v along the same
  // hole (where two holes touch at v, the hole of w-v). 0 when w-v is not a
  // free edge or the walk fails.
  int GetNextHoleVertex(int iVertex, int iPreviousVertex) const;

  // ---- Mesh-point queries ----

  // A triangle holding both arguments, 0 when none.
  int CheckSameTriangleVertexVertex(int iVertexA, int iVertexB) const;
  int CheckSameTriangleVertexTriangle(int iVertex, int iTriangle) const;
  int CheckSameTriangleEdgeTriangle(int iVertexA, int iVertexB, int iTriangle) const;
  int CheckSameTriangleVertexEdge(int iVertex, int iVertexA, int iVertexB) const;
  int CheckSameTriangleEdgeEdge(int iVertexA, int iVertexB, int iVertexC, int iVertexD) const;
  int CheckSameTriangleMeshPointVertex(const MoxCldMeshPoint& iPoint, int iVertex) const;
  int CheckSameTriangleMeshPointEdge(const MoxCldMeshPoint& iPoint, int iVertexA, int iVertexB) const;
  int CheckSameTriangleMeshPointTriangle(const MoxCldMeshPoint& iPoint, int iTriangle) const;
  // A triangle holding both points; 0 when none or a point is undefined.
  int SameTriangle(const MoxCldMeshPoint& iPoint1, const MoxCldMeshPoint& iPoint2) const;
  // A triangle holding the point: the first one around a vertex, the first
  // one of an edge, a face point's own; 0 when none.
  int GetTriangle(const MoxCldMeshPoint& iPoint) const;
  // TRUE for two vertex points, for two edge points on the same edge, and for
  // a vertex point at one end of an edge point's edge.
  static MoxBoolean SameEdge(const MoxCldMeshPoint& iPoint1, const MoxCldMeshPoint& iPoint2);
  // (a, b) = (c, d) or (a, b) = (d, c).
  static MoxBoolean EdgeEqual(int iVertexA, int iVertexB, int iVertexC, int iVertexD) {
    return ((iVertexA == iVertexC && iVertexB == iVertexD) || (iVertexA == iVertexD && iVertexB == iVertexC)) ? TRUE
                                                                                                          : FALSE;
  }

 protected:
  ~MoxCldTopologyUtil() override;

 private:
  // The fatal range checks; their source text is the reported message.
  void CheckTriangle(int triangle) const;
  void CheckHoleTriangle(int triangle) const;
  void CheckVertex(int vertex) const {
    MOX_ASSERT(vertex >= 1 && vertex <= _polygon->GetNbPoints());
  }
  // One count for both ends: the edge queries sit in the hottest loops.
  void CheckEdge(int vertex0, int vertex1) const {
    const int nbPoints = _polygon->GetNbPoints();
    MOX_ASSERT_MSG(vertex0 >= 1 && vertex0 <= nbPoints, "vertex0 >= 1 && vertex0 <= _polygon->GetNbPoints()");
    MOX_ASSERT_MSG(vertex1 >= 1 && vertex1 <= nbPoints, "vertex1 >= 1 && vertex1 <= _polygon->GetNbPoints()");
  }
  // Corners of t after the range check.
  void Corners(int iTriangle, int oCorners[3]) const;
  // Turns around the pivot from (v, t), appending every triangle met until
  // iGoal; FALSE when a free edge or a failed step ends the walk first.
  // oLast is the last triangle appended (unchanged when none).
  bool WalkAround(int iPivot, int iVertex, int iTriangle, int iGoal, MoxRawCollint& oTriangles,
                  int& ioLast) const;
  // Upper bound on the steps of one turn around a vertex, so that a walk on
  // a broken mesh whose neighbour links cycle cannot run forever.
  int StepLimit() const;

  MoxCldPolygon* _polygon = nullptr;
  bool _wasOptimized = true;
  // Reused ring list of the ring-1 based queries.
  mutable MoxRawCollint _scratch;
};

// The ring, fan and edge queries are inline so that a call costs what the
// mesh call it wraps costs, plus the range check.

inline MoxBoolean MoxCldTopologyUtil::IsValidEdge(int iVertexA, int iVertexB) const {
  if (!_polygon) return FALSE;
  CheckEdge(iVertexA, iVertexB);
  int t0 = 0, t1 = 0;
  _polygon->GetEdgeTriangles(iVertexA, iVertexB, t0, t1);
  return (t0 != 0 || t1 != 0) ? TRUE : FALSE;
}

inline MoxBoolean MoxCldTopologyUtil::IsHoleEdge(int iVertexA, int iVertexB) const {
  if (!_polygon) return FALSE;
  CheckEdge(iVertexA, iVertexB);
  int t0 = 0, t1 = 0;
  _polygon->GetEdgeTriangles(iVertexA, iVertexB, t0, t1);
  return (t0 == 0 || t1 == 0) ? TRUE : FALSE;
}

inline int MoxCldTopologyUtil::GetNeighborVertices(int iVertex, int iDepth, MoxRawCollint& oVertices) const {
  MOX_ASSERT(_polygon);
  CheckVertex(iVertex);
  // The mesh lists v itself first; dropping it is one short memmove.
  if (!_polygon->GetVertexRings(iVertex, iDepth, nullptr, oVertices) || oVertices.Size() == 0) return 0;
  oVertices.RemovePosition(1);
  return oVertices.Size();
}

inline int MoxCldTopologyUtil::GetNeighborVertices(int iVertex, MoxRawCollint& oVertices) const {
  if (!_polygon) {
    oVertices.RemoveAll();
    return 0;
  }
  return GetNeighborVertices(iVertex, 1, oVertices);
}

inline int MoxCldTopologyUtil::GetFirstNeighborTriangles(int iVertex, MoxRawCollint& oTriangles) const {
  MOX_ASSERT(_polygon);
  CheckVertex(iVertex);
  return _polygon->GetVertexTriangles(iVertex, oTriangles);
}
