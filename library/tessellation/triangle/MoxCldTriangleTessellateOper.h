#pragma once
// Re-triangulates one mesh triangle so that the segments of one mesh curve
// crossing it become edges of the new triangles. The mesh is not edited: a
// run appends the new triangles as triples of point references, where k >= 1
// is point k of the curve and 0, -1, -2 are the triangle's corners 0, 1, 2
// (corner c is the c-th vertex GetVertices gives; edge i runs from corner i
// to corner (i + 1) mod 3). The caller maps the references to vertices.
//
// How: segments (lists of consecutive curve indices) are cut into strands at
// their interior vertex and edge points; every place where a strand meets
// the boundary becomes a record, records are merged in boundary order, the
// regions are walked along the boundary following each strand to its far
// end, and each region is triangulated in the triangle's plane
// (MoxCldTriangulateOper). A three-point region keeps the walk's order,
// which is the triangle's orientation.
//
// Failures (FALSE; what was appended must then be ignored): a null mesh or
// curve; position arrays that cannot be allocated; strands whose ends
// interleave along the boundary (they cross); a strand with one end on the
// boundary and the other inside; a degenerate triangle or a region of zero
// extent that needs triangulating; a region not split into n - 2 triangles.
// Fatal: "AssertionFailed:_meshCurve" (a step outside a run),
// "AssertionFailed:_meshCurve == NULL" (a run inside a run),
// "AssertionFailed:_geometryUtil", "AssertionFailed:_topologyUtil",
// "AssertionFailed:meshPoint.GetType() == eEdgePoint" and "...eVertexPoint"
// (a record from a point of the wrong type), "AssertionFailed:segmentIndex
// > 0" (a strand's far end has no record).
//
// Cost: O(s^2) in the s strand ends for the crossing test, plus the
// triangulation of each region. Copies are deep (own utilities, arrays,
// polygons); the records and polygons of the last run stay until the next.

#include "MoxBaseUnknown.h"
#include "MoxCldMeshPoint.h"
#include "MoxListValMeshPointRecord.h"
#include "MoxMathPoint.h"
#include "MoxRawCollPV.h"
#include "MoxRawCollint.h"

class MoxCldGeometryUtil;
class MoxCldMeshCurve;
class MoxCldPolygon;
class MoxCldTopologyUtil;

class MoxCldTriangleTessellateOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldTriangleTessellateOper)
 public:
  // A null mesh makes no utilities; every run then answers FALSE.
  explicit MoxCldTriangleTessellateOper(MoxCldPolygon* iMesh);
  MoxCldTriangleTessellateOper(const MoxCldTriangleTessellateOper& iOther);
  MoxCldTriangleTessellateOper& operator=(const MoxCldTriangleTessellateOper& iOther);
  ~MoxCldTriangleTessellateOper() override;

  // iSegments: pointers to MoxRawCollint of curve indices (null entries are
  // skipped; the caller keeps them), lying in or on triangle iTriangle.
  // Appends one triple per new triangle to ioTriangles (never cleared).
  MoxBoolean Run(MoxCldMeshCurve* iCurve, const MoxRawCollPV& iSegments, int iTriangle, MoxRawCollint& ioTriangles);

 private:
  // ---- The steps of Run, in order ----
  void SetupTriangle(int iTriangle);
  void PreprocessCurves(MoxCldMeshCurve* iCurve, const MoxRawCollPV& iSegments, MoxRawCollPV& oStrands) const;
  // Cuts a segment at each interior vertex or edge point into strands that
  // share the cut points.
  void SplitCurve(MoxCldMeshCurve* iCurve, const MoxRawCollint& iSegment, MoxRawCollPV& ioStrands) const;
  // Drops a strand end that is a corner right before a point on an edge
  // from that corner (at most one point per strand).
  void FixCurveEndpoints(MoxCldMeshCurve* iCurve, MoxRawCollPV& ioStrands) const;
  void FixCurveEndpoints(MoxCldMeshCurve* iCurve, MoxRawCollint& ioStrand) const;
  MoxBoolean SetupCurves(MoxCldMeshCurve* iCurve, const MoxRawCollPV& iStrands);
  void BuildMeshPointRecords();
  void ProcessMeshPointRecords();
  void SortMeshPointRecords();
  void ProcessVertexPointRecords();
  void SortVertexPointRecords();
  void MergePointRecords();
  // Also checks that every strand with one end on the boundary has the other
  // there too; FALSE, with the arrays zeroed, when one has not.
  MoxBoolean SetupStartEndPoints();
  MoxBoolean SegmentsIntersect() const;
  void BuildPolygons();
  void CleanPolygonMeshPoints();
  void BuildPolygon(int iStart, MoxRawCollint& oPolygon);
  void AppendPoint(MoxRawCollint& ioPolygon, int iReference) const;
  void AddPoints(MoxRawCollint& ioPolygon, const MoxRawCollint& iSegment, unsigned char iStart) const;
  // Merged position of the other end of record iPosition's strand.
  int GetSegmentFromCurve(int iPosition) const;
  MoxBoolean TessellatePolygons(MoxRawCollint& ioTriangles) const;
  MoxBoolean Tessellate(const MoxRawCollint& iPolygon, MoxRawCollint& oLocal) const;

  // ---- Helpers the run does not call ----
  MoxBoolean GetMeshPoint(int iReference, MoxCldMeshPoint& oPoint) const;
  MoxBoolean GetUnmarkedSegment(int& oPosition) const;
  MoxBoolean IsMeshPointOk(const MoxCldMeshPoint& iPoint) const;
  MoxBoolean CreateMeshPointRecord(const MoxCldMeshPoint& iPoint, MeshPointRecord& oRecord, int& oEdge) const;
  MoxBoolean CreateVertexPointRecord(const MoxCldMeshPoint& iPoint, MeshPointRecord& oRecord, int& oCorner) const;

  // The edge index 0..2 equal to {a, b} (either orientation), or -1.
  int FindTriangleEdge(int iVertexA, int iVertexB) const;
  // The corner index whose vertex is v, or -1.
  int FindCorner(int iVertex) const;
  // The mesh point of a reference known to be valid.
  MoxCldMeshPoint PointOf(int iReference) const;
  // The segment number 1..n of a working segment (pointer identity), or 0.
  int SegmentNumber(const MoxRawCollint* iSegment) const;
  // Unit vector from the record's point to its neighbour in its strand.
  MoxMathVector LeavingDirection(const MeshPointRecord& iRecord) const;
  void FreeArrays();
  void DeletePolygons();
  void CopyFrom(const MoxCldTriangleTessellateOper& iOther);
  // Frees what the object owns and releases the mesh and the utilities.
  void ReleaseAll();

  MoxCldPolygon* _polygon = nullptr;
  MoxCldGeometryUtil* _geometryUtil = nullptr;
  MoxCldTopologyUtil* _topologyUtil = nullptr;
  MoxCldMeshCurve* _meshCurve = nullptr;
  MoxRawCollPV _segments;
  int _noSegments = 0;
  int* _startPositions = nullptr;  // 1..n: merged position of each segment's start record
  int* _endPositions = nullptr;    // 1..n: of its end record
  int _triangle = 0;
  int _cornerVertices[3] = {0, 0, 0};
  MoxMathPoint _cornerPositions[3];
  MoxCldMeshPoint _cornerPoints[3];
  MoxListValMeshPointRecord _records;
  MoxListValMeshPointRecord _edgeRecords[3];
  MoxListValMeshPointRecord _cornerRecords[3];
  MoxRawCollPV _polygons;  // owned MoxRawCollint of point references
};
