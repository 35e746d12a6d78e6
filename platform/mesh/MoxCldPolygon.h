#pragma once
// The platform's triangle mesh, as the operators see it.
//
// Numbering. Vertices and triangles are numbered from 1; 0 means none. A new
// vertex or triangle always takes the next number (highest + 1); numbers never
// change and the slot of a deleted element is never reused, so numbers held
// by selections, maps and curves stay meaningful across edits. A number may
// therefore name a deleted element: test it first (IsAVertex,
// IsTriangleValid), both answer FALSE for 0 and out-of-range numbers.
//
// Points and vertices. A point is a stored position; it is a vertex
// (IsAVertex) while at least one valid triangle uses it. A point that lost its
// last triangle (an orphan) keeps its position, data word and activation
// until RemoveVertex.
//
// Adjacency (vertex triangles, edge triangles, neighbours, rings) is correct
// right after every edit, whatever the optimized state, and only ever shows
// valid triangles. Lists come in ascending triangle number. The mesh stores
// what it is given: degenerate triangles, duplicate points, edges with more
// than two triangles, bow-tie vertices and inconsistent orientations are kept
// as they are, never repaired silently.
//
// Activation. Vertices are active when created; a triangle is active when it
// is valid and its three corners are active.
//
// Arrays handed out are allocated with malloc; the caller frees them with
// free. An empty result is a null array and a count of 0.
//
// Costs below: d is the number of triangles around a vertex (about 6 on a
// scan), V and T the highest vertex and triangle numbers.

#include "MoxGeometry.h"
#include "MoxMathBox.h"
#include "MoxMathPoint.h"
#include "MoxMathVector.h"
#include "MoxRawCollPV.h"
#include "MoxRawCollint.h"
#include "MoxTypes.h"

class MoxIPolyMesh;

extern const IID IID_MoxCldPolygon;

class MoxCldPolygon : public MoxGeometry {
  MOX_DECLARE_CLASS(MoxCldPolygon)
 public:
  // Kinds reported by ProjectPoint.
  enum { eProjectionFailed = -1, eProjectionOnVertex = 0, eProjectionOnEdge = 1, eProjectionOnTriangle = 2 };

  // Ends a bulk addition. Every query already sees the additions; this only
  // lets the mesh tidy its caches. O(1).
  virtual void CompleteUpdate() = 0;
  // Ends an edit. Not needed for correctness (caches follow every edit). O(1).
  virtual void NotifyChanged() = 0;

  // Box of the positions of the vertices (IsAVertex); empty without any. O(V).
  virtual void GetBoundingBox(MoxMathBox& oBox) const = 0;

  // Switches the projection state on: ProjectPoint then uses a search tree,
  // built at the first query, O(T log T) once, and rebuilt after the mesh
  // changed. FALSE (state unchanged) on a mesh without a valid triangle.
  // The argument is accepted for compatibility; it does not change anything.
  virtual MoxBoolean PrepareProjection(MoxBoolean iFlag = TRUE) = 0;
  // Switches the projection state off and drops the tree. Plain on/off, not
  // counted. O(1).
  virtual void ReleaseProjection() = 0;
  // TRUE between PrepareProjection and ReleaseProjection. O(1).
  virtual MoxBoolean IsProjectionPrepared() const = 0;

  // TRUE: the highest vertex number (deleted numbers included), the bound of
  // per-vertex arrays. FALSE: the number of points not removed (orphans
  // included). O(1).
  virtual int GetNbPoints(MoxBoolean iHighest = TRUE) const = 0;
  // Deactivates every vertex, and so every triangle. O(V).
  virtual void DeactivateAll() = 0;
  // Ends a series of removals. Never renumbers; nothing else to do. O(1).
  virtual void EndDeletion() = 0;

  // Position of the point of point index iIndex (see GetPointIndex), in
  // single precision. FALSE, and zeros, for an index that names no point. O(1).
  virtual MoxBoolean GetFloatPointByIndex(int iIndex, float oXYZ[3]) const = 0;

  // Appends a point; oVertex receives its number (highest + 1), 0 on failure.
  // The new point is active, its data word 0; it is a vertex once a triangle
  // uses it. Amortised O(1).
  virtual MoxBoolean AddPoint(const MoxMathPoint& iPoint, int& oVertex) = 0;
  // Same, from single-precision coordinates (stored widened).
  virtual MoxBoolean AddFloatPoint(const float iXYZ[3], int& oVertex) = 0;
  // Removes a point that no valid triangle uses; its number is never reused
  // and it stops being a vertex for good. FALSE (nothing done) for a point
  // still in use, already removed, or out of range. O(1).
  virtual MoxBoolean RemoveVertex(int iVertex) = 0;

  // Optimized state, kept as a nesting depth: Optimize adds one level,
  // ReleaseOptimization removes one (never below 0), IsOptimized answers
  // depth > 0. Adjacency never depends on it and nothing is renumbered. O(1).
  virtual void Optimize() = 0;
  virtual void ReleaseOptimization() = 0;
  virtual MoxBoolean IsOptimized() const = 0;

  // TRUE for a vertex (IsAVertex) with finite coordinates. O(1).
  virtual MoxBoolean CheckVertex(int iVertex) const = 0;
  // Activation of a point; FALSE for 0, out-of-range and removed points. O(1).
  virtual MoxBoolean IsVertexActive(int iVertex) const = 0;
  // Fatal precondition: 1 <= iVertex <= GetNbPoints(TRUE). O(1).
  virtual void ActivateVertex(int iVertex) = 0;
  virtual void DeactivateVertex(int iVertex) = 0;

  // The pointer-size word kept for each point (0 = unset, the initial value).
  // The mesh never reads it. Fatal precondition: 1 <= iVertex <= highest. O(1).
  virtual MoxDataWord GetVertexData(int iVertex) const = 0;
  virtual void SetVertexData(int iVertex, MoxDataWord iWord) = 0;

  // Point index of a point: its own number, 0 for a number that names no
  // point (0, out of range, removed). O(1).
  virtual int GetPointIndex(int iVertex) const = 0;
  // The point of a point index: the inverse of GetPointIndex (identity, 0 for
  // an index that names no point). O(1).
  virtual int GetVertexOfPointIndex(int iIndex) const = 0;

  // Positions, stored in double precision; the float forms narrow or widen.
  // Valid for orphan and removed points too. Fatal precondition:
  // 1 <= iVertex <= GetNbPoints(TRUE). O(1).
  virtual void GetPoint(int iVertex, MoxMathPoint& oPoint) const = 0;
  virtual void GetFloatPoint(int iVertex, float oXYZ[3]) const = 0;
  virtual void SetPoint(int iVertex, const MoxMathPoint& iPoint) = 0;
  virtual void SetFloatPoint(int iVertex, const float iXYZ[3]) = 0;
  // A hint that the point's position and triangles will soon be read, so
  // that operators jumping across a large mesh can overlap their cache
  // misses. No effect on results; a number out of range is ignored.
  virtual void PrefetchVertex(int) const {}

  // Area-weighted normal of the valid triangles around the vertex (sum of
  // (p1 - p0) x (p2 - p0)), made unit when iNormalize is TRUE. The zero vector
  // and FALSE for an orphan or when the sum vanishes. O(d).
  virtual MoxBoolean GetVertexNormal(int iVertex, MoxMathVector& oNormal, MoxBoolean iNormalize = TRUE) const = 0;

  // TRUE when 1 <= iVertex <= highest, the point is not removed and at least
  // one valid triangle uses it. O(1).
  virtual MoxBoolean IsAVertex(int iVertex) const = 0;
  // Number of vertices passing IsAVertex, exactly. O(1).
  virtual int GetNbVertices() const = 0;
  // The vertices passing IsAVertex, ascending, in a malloc'ed array of
  // oNbVertices entries (null when none). FALSE when there is none. O(V).
  virtual MoxBoolean GetVertices(int& oNbVertices, int*& oVertices) const = 0;

  // FALSE exactly when some edge has more than two valid triangles (free
  // edges and bow-tie vertices are allowed). O(T) after an edit, then O(1).
  virtual MoxBoolean IsManifold() const = 0;

  // Appends a triangle with these corners, in this order; its number is the
  // answer and GetNbTriangles(TRUE) from now on. Degenerate triangles
  // (repeated corner) are accepted. Answers 0, and adds nothing, when a corner
  // names a removed point. Fatal precondition: every corner in 1..highest.
  // Amortised O(1).
  virtual int AddTriangle(const int iCorners[3]) = 0;
  // Deletes a valid triangle; its number stays deleted. Its corners stay
  // points; those left without a triangle stop being vertices. FALSE for a
  // number that is not a valid triangle. O(d) per corner.
  virtual MoxBoolean RemoveTriangle(int iTriangle) = 0;
  // Rewrites the corners of a valid triangle in place, same number. FALSE
  // (nothing done) for an invalid triangle or a removed corner. Fatal
  // precondition: every corner in 1..highest. O(d) per changed corner.
  virtual MoxBoolean SetTriangle(int iTriangle, const int iCorners[3]) = 0;
  // Same as RemoveVertex.
  virtual MoxBoolean DeleteVertex(int iVertex) = 0;

  // TRUE for a live triangle; FALSE for 0, out of range and deleted. O(1).
  virtual MoxBoolean IsTriangleValid(int iTriangle) const = 0;
  // TRUE for a valid triangle whose three corners are active. O(1).
  virtual MoxBoolean IsTriangleActive(int iTriangle) const = 0;
  // TRUE: the highest triangle number, the bound of per-triangle arrays.
  // FALSE: the number of valid triangles. O(1).
  virtual int GetNbTriangles(MoxBoolean iHighest = TRUE) const = 0;

  // Corners in stored order and neighbours: oNeighbours[k] is the valid
  // triangle across the edge oCorners[k] - oCorners[(k+1) % 3], 0 when that
  // edge is free; on an edge with more than two triangles, the lowest-numbered
  // other one. Zeros and FALSE for a number that is not a valid triangle. O(d).
  virtual MoxBoolean GetTriangle(int iTriangle, int oCorners[3], int oNeighbours[3]) const = 0;
  // GetTriangle with, in addition, bit k (1 << k) of oCrowdedEdges set when
  // edge k has more than two valid triangles (its neighbour is then the
  // lowest-numbered other one; GetAllEdgeTriangles lists them all). The
  // mesh keeps this with its neighbour table, so it costs what GetTriangle
  // costs. Zeros and FALSE for a number that is not a valid triangle.
  virtual MoxBoolean GetTriangleEdges(int iTriangle, int oCorners[3], int oNeighbours[3],
                                      int& oCrowdedEdges) const = 0;
  // Corners only. Zeros and FALSE for a number that is not a valid triangle. O(1).
  virtual MoxBoolean GetTriangle(int iTriangle, int oCorners[3]) const = 0;
  // The same corners as GetTriangle; the orientation flag is always TRUE
  // (triangles are kept in the orientation they were given). O(1).
  virtual MoxBoolean GetTriangleVertices(int iTriangle, int oCorners[3], MoxBoolean& oOrientation) const = 0;

  // Every valid triangle having both iA and iB as corners (for iA == iB:
  // having that corner twice), ascending; the list is emptied first. Answers
  // the count. O(d).
  virtual int GetAllEdgeTriangles(int iA, int iB, MoxRawCollint& oTriangles) const = 0;
  // The two lowest-numbered triangles of that edge: (t, 0) on a free edge,
  // (0, 0) when the vertices share no triangle. Answers the number of
  // triangles of the edge (may exceed 2). O(d).
  virtual int GetEdgeTriangles(int iA, int iB, int& oT0, int& oT1) const = 0;

  // Breadth-first rings: oVertices = iVertex, then every vertex at edge-graph
  // distance 1, then 2, ... up to iDepth, each once, in a fixed order (ring
  // k+1 follows ring k's vertices in order, and around each of them its
  // triangles ascending, the corner after it, then the one before). The list
  // is emptied first. *oStarts receives a malloc'ed array of iDepth + 2
  // entries: entry k is the 1-based position in oVertices where ring k
  // starts, the last is oVertices.Size() + 1 (oStarts may be null). FALSE,
  // an empty list and a null array for a number that names no point or a
  // negative depth; an orphan has only ring 0. O(size of the result x d).
  virtual MoxBoolean GetVertexRings(int iVertex, int iDepth, int** oStarts, MoxRawCollint& oVertices) const = 0;
  // The valid triangles using the vertex, ascending, each once; the list is
  // emptied first. Answers the count. O(d).
  virtual int GetVertexTriangles(int iVertex, MoxRawCollint& oTriangles) const = 0;
  // The lowest-numbered valid triangle other than iTriangle on edge (iA, iB),
  // 0 when there is none. O(d).
  virtual int GetAdjacentTriangle(int iTriangle, int iA, int iB) const = 0;

  // Flips the edge (iA, iB) shared by exactly two consistently oriented,
  // non-degenerate triangles t0 < t1: with c, d their opposite corners, x
  // the corner after c in t0 and y the corner after d in t1, t0 becomes
  // (c, x, d) and t1 (c, d, y); both keep their numbers and orientation.
  // FALSE, nothing changed, otherwise. O(d).
  virtual MoxBoolean FlipEdge(int iA, int iB) = 0;
  // unit((p1 - p0) x (p2 - p0)) in corner order (the cross product itself
  // when iNormalize is FALSE). The zero vector and FALSE for a degenerate or
  // invalid triangle. O(1).
  virtual MoxBoolean GetTriangleNormal(int iTriangle, MoxMathVector& oNormal, MoxBoolean iNormalize = TRUE) const = 0;

  // The closed free-edge loops of the mesh as MoxCldScan* entries (see
  // MoxCldScan), one per loop, found from the lowest-numbered triangle up.
  // A scan runs opposite to the direction its edges have in their triangles,
  // and lists its first point again at the end; its point indices are vertex
  // numbers. The list and the scans belong to the mesh and stay valid until
  // the next change of the triangles. O(T) after such a change, then O(1).
  virtual const MoxRawCollPV& GetScans() const = 0;
  // Edges with exactly one valid triangle: 2 * oNbEdges vertex numbers, each
  // pair in the direction the edge has in its triangle, sorted by lower end.
  // FALSE, 0 and null when there is none. The flag does not change the
  // result. O(T).
  virtual MoxBoolean GetFreeEdges(int*& oPairs, int& oNbEdges, MoxBoolean iFlag = FALSE) const = 0;
  // Edges with more than two valid triangles, as pairs (lower, higher).
  // FALSE, 0 and null (never an empty array) when there is none. The flag does
  // not change the result. O(T).
  virtual MoxBoolean GetNonManifoldEdges(int& oNbEdges, int*& oPairs, MoxBoolean iFlag = FALSE) const = 0;

  // Closest point oPoint of the valid triangles to iPoint, and where it lies:
  // oKind 0 on vertex oE1, 1 on edge oE1-oE2, 2 inside triangle oE1 (oE2 0).
  // The kind comes from the closest-point region widened by iTol: within
  // iTol of a corner of the closest triangle it is that corner, else within
  // iTol of one of its edges that edge. Works whether or not the projection
  // is prepared: prepared, about O(log T) per query; not prepared, O(T).
  // FALSE and kind -1 on a mesh without a valid triangle.
  virtual MoxBoolean ProjectPoint(MoxMathPoint& oPoint, const MoxMathPoint& iPoint, int& oKind, int& oE1,
                                  int& oE2, double iTol) const = 0;

  // A new polyhedral view of this mesh with one reference for the caller
  // (release it with MoxPolyRefCounted::Release); the view keeps the mesh
  // alive. S_OK, or E_FAIL and null. O(1).
  virtual HRESULT GetPolyMesh(MoxIPolyMesh** oView) = 0;

  // ---- Bulk access ----

  // Copies everything out: oNbPoints = highest vertex number and oXYZ its
  // 3 * oNbPoints coordinates (point v at 3 (v - 1)); oNbTriangles = number of
  // valid triangles and oCorners their 3 * oNbTriangles corners, ascending
  // triangle number. Both arrays malloc'ed (null when empty). O(V + T).
  virtual MoxBoolean GetArrays(int& oNbPoints, double*& oXYZ, int& oNbTriangles, int*& oCorners) const = 0;
  // Appends iNbPoints points and then iNbTriangles triangles whose corners
  // are 1-based positions in iXYZ (corner c becomes point highest + c).
  // Answers the number of triangles added; adds nothing and answers 0 when a
  // corner is outside 1..iNbPoints or a count is negative. O(iNbPoints + iNbTriangles).
  virtual int AddArrays(int iNbPoints, const double* iXYZ, int iNbTriangles, const int* iCorners) = 0;

 protected:
  ~MoxCldPolygon() override = default;
};
