#pragma once
// The planar section between two points of a mesh: where a plane through
// both points cuts the mesh, returned as the two arcs between the points of
// the closed section loop, one each way round.
//
// The section is walked from triangle to triangle, starting on a triangle of
// the start point and leaving each triangle through an edge or a vertex (a
// vertex within 1e-6 of the plane lies in it). A walk that comes back to its
// first point is the loop; it is cut at the two points
// (MoxCldMeshCurveUtil::Chop, closed form). When the walk runs into the mesh
// boundary instead, the pieces of section that start and end on holes are
// walked from every crossing of a hole, and MoxCldPlanarSectionHolesOper
// closes them into a loop with stretches of the hole boundaries.
//
// The plane must pass through the start point (callers build it through
// both points and a direction). A section that neither closes nor reaches a
// hole, and a closed section whose loop misses the end point (the plane cuts
// the mesh in several loops), give TRUE with no arcs.
//
// The mesh must not be edited while the operator exists; its optimized state
// is raised at construction when needed and released at destruction.
//
// Cost per Run: the triangles the plane crosses around the start (searched
// once), the walks over them, and for open meshes one pass over the hole
// vertices plus a walk from each hole crossing. Marks are cleared through
// the list of triangles that set them, so a run never pays for the whole
// mesh; setup allocates one mark per triangle and, with the holes
// extracted here, one hole extraction, O(T).

#include "MoxCldOper.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMathPlane.h"
#include "MoxRawCollint.h"

#include <vector>

class MoxCldGeometryUtil;
class MoxCldMeshCurve;
class MoxCldMeshPoint;
class MoxCldPlanarSectionUtil;
class MoxCldPolygon;
class MoxCldTopologyUtil;
class MoxMathPoint;

class MoxCldPlanarSectionOper : public MoxCldOper {
  MOX_DECLARE_CLASS(MoxCldPlanarSectionOper)
 public:
  // Extracts the holes of iMesh (MoxCldHolesExtractOper) and owns them. A
  // null mesh leaves the operator without utilities: every Run is then
  // fatal ("AssertionFailed:_topologyUtil").
  explicit MoxCldPlanarSectionOper(MoxCldPolygon* iMesh);
  // Uses the caller's hole curves (closed vertex paths along the free
  // edges, as the extraction gives them), which must outlive the operator;
  // null entries are skipped.
  MoxCldPlanarSectionOper(MoxCldPolygon* iMesh, const MoxListPtrMoxCldMeshCurve& iHoles);

  // The cutting plane. A degenerate plane (zero normal) counts as no plane.
  void SetPlane(const MoxMathPlane& iPlane);

  // The arcs from iStart to iEnd: the section loop's arc one way round
  // replaces the points of ioMeshCurve0, the other those of ioMeshCurve1
  // (an output is replaced only by a non-empty arc). Equal points give
  // [start] in ioMeshCurve0; two points on one triangle give [start, end]
  // without a walk. Each non-empty output that neither starts at iStart nor
  // ends at iEnd is reversed. FALSE, curves untouched, without a plane;
  // FALSE when the loop cannot be cut at both points or the holes cannot be
  // bridged. Fatal for a null curve ("AssertionFailed:meshCurve0",
  // "AssertionFailed:meshCurve1").
  MoxBoolean Run(const MoxCldMeshPoint& iStart, const MoxCldMeshPoint& iEnd, MoxCldMeshCurve* ioMeshCurve0,
                 MoxCldMeshCurve* ioMeshCurve1);
  // The other entry points of the operator base answer FALSE.
  using MoxCldOper::Run;

  // The hole curves the operator works with.
  const MoxListPtrMoxCldMeshCurve& GetHoles() const { return _holes; }

 protected:
  ~MoxCldPlanarSectionOper() override;

 private:
  void Setup(MoxCldPolygon* iMesh, const MoxListPtrMoxCldMeshCurve& iHoles);
  void CheckUtilities() const;

  // ---- Marks (one per triangle, cleared through the list that set them) ----
  bool IsMarked(int iTriangle) const { return _visitedTriangles[static_cast<size_t>(iTriangle)] != 0; }
  void Mark(int iTriangle);
  void ClearMarks();

  // ---- The walk ----

  // The section through the start point's triangle into ioCurve; when that
  // walk does not close, the walk from the boundary crossing found among
  // the crossed triangles. TRUE when the last walk gave a regular curve.
  // An empty curve and FALSE when the plane misses the start's triangle.
  MoxBoolean BuildInitialPlanarSection(const MoxCldMeshPoint& iStart, MoxCldMeshCurve& ioCurve);
  // Not all three corners strictly on one side of the plane.
  bool IsCrossed(int iTriangle) const;
  // The triangles crossed by the plane (a corner in the plane counts)
  // reachable from iTriangle through crossed triangles' vertices, appended
  // to oTriangles. O(crossed triangles x d).
  void GetIntersectTriangles(int iTriangle, MoxRawCollint& oTriangles);
  // Walks from the point iPoint on edge (iA, iB), or on vertex iA when
  // iA = iB, appending each exit to ioCurve until no unmarked triangle
  // leads on. TRUE: the curve is regular (consecutive points share the
  // triangle between them); FALSE, nothing walked, for a number below 1.
  MoxBoolean BuildPlanarSection(int iA, int iB, const MoxMathPoint& iPoint, MoxCldMeshCurve& ioCurve);
  // The exit from triangle iTriangle entered through edge (iA, iB): the
  // opposite corner when it lies in the plane, else the crossing of (iA, c)
  // or (iB, c). (oA, oB) = (w, w) for a vertex exit w, else the edge.
  MoxBoolean GetIntersectionFromEdge(int iA, int iB, int iTriangle, MoxMathPoint& oPoint, int& oA, int& oB) const;
  // The exit from triangle iTriangle entered at its corner iVertex: through
  // the opposite edge (e1, e2). A corner of it in the plane is the exit
  // (e2 rather than e1 when both are and e2 is not farther above); FALSE
  // when the plane only touches the triangle at iVertex.
  MoxBoolean GetIntersectionFromVertex(int iVertex, int iTriangle, MoxMathPoint& oPoint, int& oA, int& oB) const;
  // Appends the mesh point (iA, iB) at iPoint: a vertex point when iA = iB.
  static void AppendSectionPoint(int iA, int iB, const MoxMathPoint& iPoint, MoxCldMeshCurve& ioCurve);

  // ---- Restart from the boundary ----

  // The last listed triangle with a free edge that the plane crosses inside
  // it or at a vertex where VertexIntersectionOk holds; 0 when none.
  int GetBoundaryTriangle(const MoxRawCollint& iTriangles) const;
  // The crossing of the plane with the boundary of triangle iTriangle: its
  // last hole vertex in the plane, else the first free edge crossed.
  MoxBoolean FindBoundaryIntersection(int iTriangle, MoxMathPoint& oPoint, int& oA, int& oB) const;
  // TRUE when the plane leaves vertex iVertex through one triangle, or
  // through two neighbouring ones.
  MoxBoolean VertexIntersectionOk(int iVertex) const;

  // ---- The two arcs ----

  // The initial section cut at both points when it is a closed loop.
  MoxBoolean BuildPlanarSectionNoHoles(const MoxCldMeshPoint& iStart, const MoxCldMeshPoint& iEnd,
                                       MoxCldMeshCurve* ioMeshCurve0, MoxCldMeshCurve* ioMeshCurve1);
  // The pieces at every hole, closed into a loop by the holes operator.
  MoxBoolean BuildPlanarSectionHoles(const MoxCldMeshPoint& iStart, const MoxCldMeshPoint& iEnd,
                                     MoxCldMeshCurve* ioMeshCurve0, MoxCldMeshCurve* ioMeshCurve1);
  // Pieces and flags of every hole, entry k - 1 for hole k (the caller
  // releases the pieces); stops at the first hole that fails.
  MoxBoolean BuildMeshCurvesFromHoles(std::vector<MoxListPtrMoxCldMeshCurve>& oPieces,
                                      std::vector<MoxRawCollint>& oFlags);
  // The section pieces walked from each crossing of the hole, distinct and
  // grouped; flag 0 for a piece with both ends on this hole, else 1.
  MoxBoolean BuildMeshCurvesFromHole(MoxCldMeshCurve* iHole, MoxListPtrMoxCldMeshCurve& oPieces,
                                     MoxRawCollint& oFlags);
  // A vertex point on one of the hole's vertices, or an edge point on one
  // of its edges; FALSE for any other point or a hole that is not a vertex
  // path of at least two points.
  MoxBoolean IsMeshPointOnHole(MoxCldMeshCurve* iHole, const MoxCldMeshPoint& iPoint) const;
  static int GetNumHoleMeshCurves(const std::vector<MoxListPtrMoxCldMeshCurve>& iPieces);

  MoxCldPolygon* _polygon = nullptr;
  MoxCldTopologyUtil* _topologyUtil = nullptr;
  MoxCldGeometryUtil* _geometryUtil = nullptr;
  MoxCldPlanarSectionUtil* _planarSectionUtil = nullptr;
  bool _wasOptimized = true;
  MoxMathPlane _plane;
  double _tolerance = 1e-6;
  int _nbTriangles = 0;
  // Per triangle number: 1 while marked by the current walk or search.
  std::vector<int> _visitedTriangles;
  // The triangles marked since the last clearing.
  MoxRawCollint _markedTriangles;
  bool _planeSet = false;
  MoxListPtrMoxCldMeshCurve _holes;
  bool _ownsHoles = false;
  // Work stack of the crossed-triangle search; grows when needed.
  MoxRawCollint _vertexStack;
  int _nbVertices = 0;
};
