#pragma once
// Mesh curves along the boundary of one hole: the two boundary paths between
// two points on the same hole (one going each way round), the whole loop
// through one point, and the test whether two points lie on the same hole.
//
// Points on a hole are vertex points on a hole vertex and edge points on a
// free edge. The paths are regular (consecutive points share a triangle)
// and, but for edge-point ends, made of vertex points carrying the mesh's
// positions. The mesh is only read; its optimized state is raised for the
// operator's life.
//
// A walk along the boundary stops, answering FALSE, where the boundary does
// not go on (a damaged mesh) and when it has taken as many steps as the mesh
// has free edges (and at least 1024) without reaching its goal. The free
// edges are counted, O(T), only when a walk outgrows both.
//
// Cost: O(d) per boundary step, d the number of triangles around a vertex.

#include "MoxCldOper.h"
#include "MoxRawCollint.h"

class MoxCldGeometryUtil;
class MoxCldMeshCurve;
class MoxCldMeshPoint;
class MoxCldPolygon;
class MoxCldTopologyUtil;

class MoxCldRegularizeHoleOper : public MoxCldOper {
  MOX_DECLARE_CLASS(MoxCldRegularizeHoleOper)
 public:
  // Holds iMesh until destruction. With a null mesh every later call stops
  // the process.
  explicit MoxCldRegularizeHoleOper(MoxCldPolygon* iMesh);

  // The two boundary paths from iStart to iEnd, one each way round the hole.
  // TRUE when both exist; the curves' points are then replaced by the paths
  // (an edge-point start or end is the first or last point of both). FALSE,
  // the curves untouched, when a point is not on a hole or the two are not
  // on the same hole. Fatal for a null curve.
  MoxBoolean Run(const MoxCldMeshPoint& iStart, const MoxCldMeshPoint& iEnd, MoxCldMeshCurve* ioMeshCurve0,
                 MoxCldMeshCurve* ioMeshCurve1);
  // Appends the closed boundary loop through iPoint to ioLoop (not emptied
  // first): [a, ..., b, a] for a vertex point a, [p, a, ..., b, p] for an
  // edge point p on (a, b). FALSE, the loop untouched, for a null loop, a
  // point not on a hole, or a boundary that does not close.
  MoxBoolean Run(const MoxCldMeshPoint& iPoint, MoxCldMeshCurve* ioLoop);
  // TRUE when the two-path Run succeeds for these points.
  MoxBoolean SameHole(const MoxCldMeshPoint& iStart, const MoxCldMeshPoint& iEnd);
  // The other entry points of the operator base answer FALSE.
  using MoxCldOper::Run;

 protected:
  ~MoxCldRegularizeHoleOper() override;

 private:
  // Walks the boundary from iVertex0 away from iVertex1 until it reaches the
  // vertex of iMeshPoint or an end of its edge; oVertices receives every
  // vertex from iVertex0 to the one reached. FALSE when the walk comes back
  // to iVertex0 first (another hole) or stops (see above).
  MoxBoolean TraverseHole(int iVertex0, int iVertex1, const MoxCldMeshPoint& iMeshPoint, MoxRawCollint& oVertices);
  // The vertex after iCurrent coming from iPrevious along the boundary, or 0
  // when the boundary does not go on or ioSteps exceeds the free edges.
  int NextBoundaryVertex(int iCurrent, int iPrevious, int& ioSteps);
  // Appends a vertex point for each vertex, with the mesh's positions.
  void AppendVertexPoints(const MoxRawCollint& iVertices, MoxCldMeshCurve& ioCurve) const;
  int CountFreeEdges() const;

  MoxCldPolygon* _polygon = nullptr;
  MoxBoolean _wasOptimized = TRUE;
  MoxCldGeometryUtil* _geometryUtil = nullptr;
  MoxCldTopologyUtil* _topologyUtil = nullptr;
  // Free edges at the last count; -1 before the first.
  int _nbFreeEdges = -1;
};
