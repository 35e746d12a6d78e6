#pragma once
// Geometric questions about the triangles and vertices of one mesh:
// positions, normals, angles, edge lengths, and the mesh point closest to a
// 3D point.
//
// Construction puts the mesh into the optimized state when it is not,
// destruction leaves it again. The mesh is required: every query on a null
// mesh stops the process, as does a vertex or triangle number outside the
// mesh's range. The corners of triangle t are p0, p1, p2 in the mesh's
// corner order; angle i is at corner i; edge 0 is p0-p1, 1 is p1-p2, 2 is
// p2-p0. Every query is O(1) but for the normals, O(d) with d the
// triangles around a vertex.

#include "MoxBaseUnknown.h"
#include "MoxMathPoint.h"
#include "MoxMathVector.h"
#include "MoxTypes.h"

class MoxCldMeshPoint;
class MoxCldPolygon;
class MoxCldTopologyUtil;

class MoxCldGeometryUtil : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldGeometryUtil)
 public:
  // Adds a reference to the mesh and builds a topology utility on it.
  explicit MoxCldGeometryUtil(MoxCldPolygon* iPolygon);

  MoxCldPolygon* GetPolygon() const { return _polygon; }
  // The topology utility on the same mesh (owned; no reference added).
  MoxCldTopologyUtil* GetTopologyUtil() const { return _topology; }

  MoxMathPoint GetVertexPoint(int iVertex) const;
  void GetPoints(int iTriangle, MoxMathPoint& oP0, MoxMathPoint& oP1, MoxMathPoint& oP2) const;
  // Unit normals from the mesh; the zero vector where the mesh has none.
  MoxMathVector GetVertexNormal(int iVertex) const;
  MoxMathVector GetTriangleNormal(int iTriangle) const;
  // unit(sum of the unit normals of the triangles of a-b, at most two); the
  // zero vector when the edge has no triangle.
  MoxMathVector GetEdgeNormal(int iVertexA, int iVertexB) const;
  // The vertex, edge or triangle normal by the point's type; FALSE for an
  // undefined point.
  MoxBoolean GetMeshPointNormal(const MoxCldMeshPoint& iPoint, MoxMathVector& oNormal) const;
  double GetEdgeLength(int iVertexA, int iVertexB) const;

  // Angles in radians.
  void GetAngles(int iTriangle, double& oA0, double& oA1, double& oA2) const;
  // The largest angle (the lowest index among equals).
  void GetMaximumAngle(int iTriangle, int& oIndex, double& oAngle) const;
  // The smallest angle (the highest index among equals).
  void GetMinimumAngle(int iTriangle, int& oIndex, double& oAngle) const;
  // The three angles in decreasing order, with their corner indices.
  void GetSortedAngles(int iTriangle, double& oMax, double& oMid, double& oMin) const;
  void GetSortedAngles(int iTriangle, double& oMax, double& oMid, double& oMin, int& oIndexMax, int& oIndexMid,
                       int& oIndexMin) const;
  // The longest edge by squared length (the highest index among equals).
  int GetMaximumEdge(int iTriangle) const;
  // TRUE when the longest edge of t is a-b in either orientation.
  MoxBoolean IsMaximumEdge(int iTriangle, int iVertexA, int iVertexB) const;

  // The mesh point closest to p, as the mesh's ProjectPoint locates it within
  // the mesh's TolG0: a vertex point at the vertex's position, an edge point
  // at the closest point projected onto the edge's line, or a face point at
  // the closest point. FALSE when the mesh cannot project. Prepare the mesh's
  // projection first for many queries (O(log T) each instead of O(T)).
  MoxBoolean ProjectPoint(const MoxMathPoint& iPoint, MoxCldMeshPoint& oPoint) const;

 protected:
  ~MoxCldGeometryUtil() override;

 private:
  // The fatal checks; their source text is the reported message.
  void CheckTriangle(int triangle) const;
  void CheckVertex(int vertex) const;
  void CheckEdge(int vertex0, int vertex1) const;

  MoxCldPolygon* _polygon = nullptr;
  MoxCldTopologyUtil* _topology = nullptr;
  bool _wasOptimized = true;
};
