#pragma once
// Contracts one edge of a triangle mesh: given the vertex to keep, the vertex
// to remove and the position the kept vertex will take, checks that the
// contraction keeps the mesh manifold (at most two triangles on the edge, the
// link condition, no interior edge between two boundary vertices) and well
// shaped (no surviving triangle turns by more than 60 degrees, gets a shorter
// edge or a sharper angle than the thresholds unless it was already worse),
// then deletes the edge's triangles, re-points the removed vertex's triangles
// to the kept vertex and deletes the removed vertex. The kept vertex is not
// moved: the caller moves it.
//
// Hole vertices (the ends of the free edges, the vertices of the mesh's
// holes) are flagged once, when the mesh is set; contractions do not update
// the flags.
//
// Cost of a contraction: O(d^2) for d the triangles around the two vertices
// (the ring intersection), plus the mesh edits. Scratch lists are kept in the
// operator, so one operator must not contract from two threads.

#include <vector>

#include "MoxCldTopologicalOper.h"
#include "MoxMathPoint.h"
#include "MoxRawCollint.h"

class MoxCldGeometryUtil;
class MoxCldPolygon;
class MoxCldTopologyUtil;

class MoxCldEdgeCollapseOper : public MoxCldTopologicalOper {
  MOX_DECLARE_CLASS(MoxCldEdgeCollapseOper)
 public:
  // With a mesh: takes a reference and flags its hole vertices.
  explicit MoxCldEdgeCollapseOper(MoxCldPolygon* iMesh = nullptr);

  // Drops the previous mesh, then takes iMesh (null allowed); the hole flags
  // are built only when iWithHoleFlags is non-zero (otherwise IsHoleVertex
  // asks the mesh each time).
  void SetPolyMesh(MoxCldPolygon* iMesh, unsigned char iWithHoleFlags);

  void SetCheckNormals(unsigned char iCheck) { _checkNormals = iCheck; }
  void SetCheckSizes(unsigned char iCheck) { _checkSizes = iCheck; }
  // Smallest admissible triangle angle, in radians.
  void SetMinimumAngle(double iAngle);
  // Shortest admissible triangle edge.
  void SetMinimumEdgeLength(double iLength) { _minimumEdgeLength = iLength; }
  // With the quadric cost: each free edge adds the plane through it
  // perpendicular to its triangle, weighted 1000, to both ends' quadrics, so
  // that contractions along a hole's rim pay for moving it. Off by default.
  void SetBoundaryQuadrics(unsigned char iOn) { _boundaryQuadrics = iOn; }
  unsigned char GetBoundaryQuadrics() const { return _boundaryQuadrics; }
  // Refuses a contraction that would give a triangle of the two fans an
  // angle under iAngle (radians) while none of them has one now, so the
  // share of thin triangles does not grow past the input's. 0 (the default)
  // turns the test off; it is apart from the size test's SetMinimumAngle.
  void SetMinimumFanAngle(double iAngle);
  double GetMinimumFanAngle() const { return _minimumFanAngle; }

  // TRUE for a vertex on a free edge; FALSE without a mesh. With flags, a
  // vertex outside 1..GetNbPoints at SetPolyMesh is fatal.
  unsigned char IsHoleVertex(int iVertex) const;
  // A hint that IsHoleVertex(iVertex) will soon be asked.
  void PrefetchVertex(int iVertex) const;
  // The free edges the hole flags were built from, as the mesh's
  // GetFreeEdges gave them at SetPolyMesh (not updated by contractions):
  // oNbEdges pairs, null and 0 without flags or free edge. Owned here.
  const int* GetFlaggedFreeEdges(int& oNbEdges) const {
    oNbEdges = _nbFreeEdges;
    return _freeEdges;
  }

  // The contraction without its outputs.
  int PairContraction(int iKept, int iRemoved, const MoxMathPoint& iPoint);
  // Number of triangles deleted (0 = refused, nothing changed). The outputs
  // are the deleted triangles and, for each, its vertex other than the pair
  // (all 0 first). A pair sharing no triangle is refused.
  virtual int PairContraction(int iKept, int iRemoved, const MoxMathPoint& iPoint, int& oTriangle1,
                              int& oTriangle2, int& oOpposite1, int& oOpposite2);

 protected:
  ~MoxCldEdgeCollapseOper() override;

  // The shape tests of the listed triangles holding iVertex, as if iVertex
  // moved to iPoint; triangles without iVertex are skipped.
  unsigned char CheckGeometry(int iVertex, const MoxMathPoint& iPoint, const MoxRawCollint& iTriangles) const;
  // A derived operator's own test; this one clears its flag and passes, so it
  // runs once.
  virtual unsigned char CheckGeometryExternal(const MoxMathPoint* iTrianglePoints, const MoxMathPoint& iPoint,
                                              int iIndex) const;
  // iTrianglePoints: the three corners; iIndex: the position of the moving one.
  unsigned char CheckTriangleNormal(const MoxMathPoint* iTrianglePoints, const MoxMathPoint& iPoint,
                                    int iIndex) const;
  unsigned char CheckTriangleSize(const MoxMathPoint* iTrianglePoints, const MoxMathPoint& iPoint,
                                  int iIndex) const;

  void Reset();
  void SetHoleVertexFlags();

  // Steps shared with the attribute-preserving variant. One read of the two
  // fans serves them all: the shared triangles are the kept fan's triangles
  // holding the removed vertex, the one-rings are the corners of the fans.
  // Shared triangles (ascending) with their opposite vertices, and each
  // vertex's other triangles with their corners; FALSE when there is no
  // shared triangle (the pair is no edge: nothing may change).
  bool CollectEdge(int iKept, int iRemoved);
  // The topology test on the collected edge.
  bool CheckTopology(int iKept, int iRemoved) const;
  // FALSE when a re-pointed triangle would repeat a triangle of the kept
  // vertex (the last contraction of a closed tetrahedron, which would fold
  // it into two coincident faces).
  bool CheckNoDuplicateTriangle(int iKept, int iRemoved) const;
  // The geometry test on the collected fans (TRUE when no check is on).
  bool CheckFans(int iKept, int iRemoved, const MoxMathPoint& iPoint) const;
  // The minimum fan angle test on the fans' corner points (read by CheckFans).
  bool CheckFanAngles(int iKept, int iRemoved, const MoxMathPoint& iPoint) const;
  // Deletes the shared triangles, re-points the removed fan, deletes the
  // removed vertex; answers the number of deleted triangles.
  int Contract(int iKept, int iRemoved, int& oTriangle1, int& oTriangle2, int& oOpposite1, int& oOpposite2);

  MoxCldPolygon* _CldPolygon = nullptr;
  MoxCldTopologyUtil* _TopoUtil = nullptr;
  MoxCldGeometryUtil* _GeoUtil = nullptr;
  unsigned char* _HoleVertexFlags = nullptr;
  int _nbHoleVertexFlags = 0;
  int* _freeEdges = nullptr;  // malloc'ed by the mesh
  int _nbFreeEdges = 0;
  unsigned char _checkNormals = 1;
  unsigned char _checkSizes = 1;
  mutable unsigned char _checkExternal = 1;
  double _minimumAngleCosine;
  double _minimumEdgeLength = 0.001;
  unsigned char _boundaryQuadrics = 0;
  double _minimumFanAngle = 0.0;
  double _minimumFanAngleCosine = 1.0;  // 1: off

  // CheckGeometry on triangles whose corners are known (3 per triangle),
  // with the corners' positions when already read (else null).
  unsigned char CheckFan(int iVertex, const MoxMathPoint& iPoint, const MoxRawCollint& iTriangles,
                         const MoxRawCollint& iCorners, const MoxMathPoint* iCornerPoints) const;

  // Scratch of one contraction: shared triangles and their opposite
  // vertices; each vertex's other triangles and their corners.
  MoxRawCollint _edgeTriangles, _opposites;
  MoxRawCollint _fanKept, _fanRemoved;
  MoxRawCollint _cornersKept, _cornersRemoved;
  mutable MoxRawCollint _scratchCorners;
  // Positions of both fans' corners, read in one pass before the shape tests
  // so that their cache misses overlap instead of following each other.
  mutable std::vector<MoxMathPoint> _cornerPoints;
};
