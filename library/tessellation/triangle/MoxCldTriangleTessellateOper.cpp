/*
 * Cuts one mesh triangle along the pieces of a curve that cross it and returns the parts as
 * triangles. Run splits the pieces into strands, records where their ends meet the boundary, and
 * sorts these records into one ring round the triangle. Walking the ring and jumping along the
 * strands yields the polygons, which are then triangulated. Points travel as references: 1 and up
 * are curve indexes, while 0, -1 and -2 are the corners. The stages share the record lists and the
 * curve pointer, so their order in Run is fixed and most helpers work only during a run.
 */
#include "MoxCldTriangleTessellateOper.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "MoxCldGeometryUtil.h"
#include "MoxCldInsertionSort.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldTopologyUtil.h"
#include "MoxCldTriangulateOper.h"
#include "MoxFatalError.h"
#include "MoxMathBox.h"
#include "MoxMathPlane.h"
#include "MoxMathSetOfPoints.h"

MOX_IMPLEMENT_CLASS(MoxCldTriangleTessellateOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {

MoxMathVector Unit(const MoxMathVector& iVector) {
  MoxMathVector v = iVector;
  v.Normalize();
  return v;
}

// Distances closer than 1e-6 count as the same edge point, and the cosine then decides. Of two
// strands leaving one point with cosines 0.7 and -0.7, the second sorts first: it bends back
// towards the corner the edge starts from, so the walk meets it first.
int CompareByDistanceThenCosine(const void* iEntry1, const void* iEntry2) {
  const MeshPointRecord* a = static_cast<const MeshPointRecord*>(iEntry1);
  const MeshPointRecord* b = static_cast<const MeshPointRecord*>(iEntry2);
  if (std::fabs(a->distance - b->distance) > 1e-6) return a->distance < b->distance ? -1 : 1;
  if (a->cosine != b->cosine) return a->cosine < b->cosine ? -1 : 1;
  return 0;
}

int CompareByCosine(const void* iEntry1, const void* iEntry2) {
  const MeshPointRecord* a = static_cast<const MeshPointRecord*>(iEntry1);
  const MeshPointRecord* b = static_cast<const MeshPointRecord*>(iEntry2);
  if (a->cosine != b->cosine) return a->cosine < b->cosine ? -1 : 1;
  return 0;
}

// Stable ascending sort of a record list.
void SortRecords(MoxListValMeshPointRecord& ioList, MoxCldCompareFunction iCompare) {
  // The pointers lead into ioList, so the records are copied to a second list before ioList is
  // overwritten.
  MoxRawCollPV pointers;
  for (int k = 1; k <= ioList.Size(); ++k) pointers.Append(&ioList[k]);
  MoxCldInsertionSort(pointers, iCompare);
  MoxListValMeshPointRecord sorted(ioList.Size());
  for (int k = 1; k <= pointers.Size(); ++k) sorted.Append(*static_cast<MeshPointRecord*>(pointers[k]));
  ioList = sorted;
}

void DeleteLists(MoxRawCollPV& ioLists) {
  for (int k = 1; k <= ioLists.Size(); ++k) delete static_cast<MoxRawCollint*>(ioLists[k]);
  ioLists.RemoveAll();
}

}  // namespace

// With a null mesh the helpers stay null too, and Run then answers FALSE.
MoxCldTriangleTessellateOper::MoxCldTriangleTessellateOper(MoxCldPolygon* iMesh) : _polygon(iMesh) {
  if (!_polygon) return;
  _polygon->AddRef();
  _geometryUtil = new MoxCldGeometryUtil(_polygon);
  _topologyUtil = new MoxCldTopologyUtil(_polygon);
}

// The base is built afresh, so none of iOther's base state is carried over; CopyFrom fills the
// members.
MoxCldTriangleTessellateOper::MoxCldTriangleTessellateOper(const MoxCldTriangleTessellateOper& iOther)
    : MoxBaseUnknown() {
  CopyFrom(iOther);
}

MoxCldTriangleTessellateOper& MoxCldTriangleTessellateOper::operator=(const MoxCldTriangleTessellateOper& iOther) {
  // Without this test ReleaseAll would free the very lists and mesh reference that are about to be
  // copied.
  if (this == &iOther) return *this;
  // CopyFrom overwrites the owning pointers without freeing them, so they must be released first.
  ReleaseAll();
  CopyFrom(iOther);
  return *this;
}

MoxCldTriangleTessellateOper::~MoxCldTriangleTessellateOper() { ReleaseAll(); }

// The helpers were made on the mesh and go before the reference to it. Pointers are nulled so that
// a second call finds nothing to free.
void MoxCldTriangleTessellateOper::ReleaseAll() {
  FreeArrays();
  DeletePolygons();
  if (_topologyUtil) _topologyUtil->Release();
  if (_geometryUtil) _geometryUtil->Release();
  if (_polygon) _polygon->Release();
  _topologyUtil = nullptr;
  _geometryUtil = nullptr;
  _polygon = nullptr;
}

void MoxCldTriangleTessellateOper::CopyFrom(const MoxCldTriangleTessellateOper& iOther) {
  // Everything owned is copied, so the two objects free nothing twice; the
  // working segments belong to a run and are not carried over.
  _polygon = iOther._polygon;
  _geometryUtil = nullptr;
  _topologyUtil = nullptr;
  if (_polygon) {
    _polygon->AddRef();
    _geometryUtil = new MoxCldGeometryUtil(_polygon);
    _topologyUtil = new MoxCldTopologyUtil(_polygon);
  }
  _meshCurve = nullptr;
  _segments = MoxRawCollPV();
  _noSegments = iOther._noSegments;
  _startPositions = nullptr;
  _endPositions = nullptr;
  if (iOther._startPositions && iOther._endPositions) {
    // Strands are numbered from 1 and slot 0 stays unused, hence one extra element.
    const size_t bytes = sizeof(int) * (_noSegments + 1);
    _startPositions = static_cast<int*>(std::malloc(bytes));
    _endPositions = static_cast<int*>(std::malloc(bytes));
    if (_startPositions && _endPositions) {
      std::memcpy(_startPositions, iOther._startPositions, bytes);
      std::memcpy(_endPositions, iOther._endPositions, bytes);
    } else {
      // Both arrays exist or neither does; a single successful allocation is given back.
      FreeArrays();
    }
  }
  _triangle = iOther._triangle;
  for (int c = 0; c < 3; ++c) {
    _cornerVertices[c] = iOther._cornerVertices[c];
    _cornerPositions[c] = iOther._cornerPositions[c];
    _cornerPoints[c] = iOther._cornerPoints[c];
    _edgeRecords[c] = iOther._edgeRecords[c];
    _cornerRecords[c] = iOther._cornerRecords[c];
  }
  _records = iOther._records;
  // The list is replaced, not emptied through DeletePolygons, so it must own nothing here. Each
  // polygon is then duplicated, because both objects delete their own.
  _polygons = MoxRawCollPV();
  for (int k = 1; k <= iOther._polygons.Size(); ++k)
    _polygons.Append(new MoxRawCollint(*static_cast<const MoxRawCollint*>(iOther._polygons[k])));
}

void MoxCldTriangleTessellateOper::FreeArrays() {
  std::free(_startPositions);
  std::free(_endPositions);
  _startPositions = nullptr;
  _endPositions = nullptr;
}

void MoxCldTriangleTessellateOper::DeletePolygons() { DeleteLists(_polygons); }

// Triangles are appended to ioTriangles as triples of references, and what the list held before
// stays. The stages depend on one another: distances and cosines must exist before the sorts, the
// sorted lists before the merge, and the merged positions before strands can be paired and tested
// for crossings. Failure at any stage still passes through the cleanup at the end.
MoxBoolean MoxCldTriangleTessellateOper::Run(MoxCldMeshCurve* iCurve, const MoxRawCollPV& iSegments, int iTriangle,
                                             MoxRawCollint& ioTriangles) {
  if (!_polygon || !_topologyUtil || !_geometryUtil || !iCurve) return FALSE;
  SetupTriangle(iTriangle);
  MoxRawCollPV strands;
  PreprocessCurves(iCurve, iSegments, strands);
  MoxBoolean result = SetupCurves(iCurve, strands);
  if (result) {
    BuildMeshPointRecords();
    ProcessMeshPointRecords();
    SortMeshPointRecords();
    ProcessVertexPointRecords();
    SortVertexPointRecords();
    MergePointRecords();
    result = SetupStartEndPoints() && !SegmentsIntersect() ? TRUE : FALSE;
    if (result) {
      BuildPolygons();
      result = TessellatePolygons(ioTriangles);
    }
  }
  // The strands die with the run: nothing kept may point at them.
  for (int k = 1; k <= _records.Size(); ++k) _records[k].segment = nullptr;
  for (int c = 0; c < 3; ++c) {
    for (int k = 1; k <= _edgeRecords[c].Size(); ++k) _edgeRecords[c][k].segment = nullptr;
    for (int k = 1; k <= _cornerRecords[c].Size(); ++k) _cornerRecords[c][k].segment = nullptr;
  }
  // _segments holds the same pointers as strands, which owns the lists, so it is emptied without
  // deleting anything.
  _segments.RemoveAll();
  DeleteLists(strands);
  // SetupCurves insists on a null curve, so the next run depends on this line.
  _meshCurve = nullptr;
  return result;
}

void MoxCldTriangleTessellateOper::SetupTriangle(int iTriangle) {
  MOX_ASSERT(_geometryUtil);
  MOX_ASSERT(_topologyUtil);
  // Corner order fixes the numbering used from here on: edge i runs from corner i to corner (i +
  // 1) % 3, so edge 2 goes from corner 2 back to corner 0.
  _triangle = iTriangle;
  _topologyUtil->GetVertices(iTriangle, _cornerVertices);
  for (int c = 0; c < 3; ++c) {
    _cornerPositions[c] = _geometryUtil->GetVertexPoint(_cornerVertices[c]);
    _cornerPoints[c].SetVertex(_cornerVertices[c]);
    _cornerPoints[c].SetPosition(_cornerPositions[c]);
  }
}

void MoxCldTriangleTessellateOper::PreprocessCurves(MoxCldMeshCurve* iCurve, const MoxRawCollPV& iSegments,
                                                    MoxRawCollPV& oStrands) const {
  for (int k = 1; k <= iSegments.Size(); ++k) {
    const MoxRawCollint* segment = static_cast<const MoxRawCollint*>(iSegments[k]);
    if (segment) SplitCurve(iCurve, *segment, oStrands);
  }
  FixCurveEndpoints(iCurve, oStrands);
}

// Cuts a piece wherever an inner point lies on a vertex or an edge, so that afterwards a strand
// touches the boundary at its ends only. If point 6 of (4,5,6,7) is on an edge, the strands are
// (4,5,6) and (6,7). An empty piece gives an empty strand, which BuildMeshPointRecords skips.
void MoxCldTriangleTessellateOper::SplitCurve(MoxCldMeshCurve* iCurve, const MoxRawCollint& iSegment,
                                              MoxRawCollPV& ioStrands) const {
  MoxRawCollint* strand = new MoxRawCollint;
  const int n = iSegment.Size();
  for (int k = 1; k <= n; ++k) {
    strand->Append(iSegment[k]);
    MoxCldMeshPoint point;
    // End points cut nothing, and a point the curve cannot supply is kept as an ordinary inner
    // point.
    if (k == 1 || k == n || n <= 2 || !iCurve->GetMeshPoint(iSegment[k], point)) continue;
    if (point.GetType() != MoxCldMeshPoint::eVertexPoint && point.GetType() != MoxCldMeshPoint::eEdgePoint) continue;
    ioStrands.Append(strand);  // the cut point ends this strand and starts the next
    strand = new MoxRawCollint;
    strand->Append(iSegment[k]);
  }
  ioStrands.Append(strand);
}

void MoxCldTriangleTessellateOper::FixCurveEndpoints(MoxCldMeshCurve* iCurve, MoxRawCollPV& ioStrands) const {
  for (int k = 1; k <= ioStrands.Size(); ++k) FixCurveEndpoints(iCurve, *static_cast<MoxRawCollint*>(ioStrands[k]));
}

// Drops a vertex end whose neighbour lies on an edge from that vertex, since that stretch runs
// along the edge and separates nothing. SplitCurve has made edge points strand ends, so this meets
// strands of two points: (3,4), with 3 on a vertex and 4 on its edge, shrinks to (4), which still
// puts point 4 on the boundary.
void MoxCldTriangleTessellateOper::FixCurveEndpoints(MoxCldMeshCurve* iCurve, MoxRawCollint& ioStrand) const {
  const int n = ioStrand.Size();
  if (n < 2) return;
  // A vertex point followed by a point on an edge from that vertex.
  auto cornerBeforeEdge = [&](int iEnd, int iNext) {
    MoxCldMeshPoint end, next;
    int v = 0, a = 0, b = 0;
    if (!iCurve->GetMeshPoint(iEnd, end) || !iCurve->GetMeshPoint(iNext, next)) return false;
    if (!end.GetVertex(v) || next.GetType() != MoxCldMeshPoint::eEdgePoint || !next.GetEdge(a, b)) return false;
    return end.GetType() == MoxCldMeshPoint::eVertexPoint && (v == a || v == b);
  };
  if (cornerBeforeEdge(ioStrand[1], ioStrand[2]))
    ioStrand.RemovePosition(1);
  else if (cornerBeforeEdge(ioStrand[n], ioStrand[n - 1]))
    ioStrand.RemovePosition(n);
}

MoxBoolean MoxCldTriangleTessellateOper::SetupCurves(MoxCldMeshCurve* iCurve, const MoxRawCollPV& iStrands) {
  MOX_ASSERT_MSG(_meshCurve == nullptr, "_meshCurve == NULL");
  _meshCurve = iCurve;
  _segments = iStrands;
  _noSegments = _segments.Size();
  FreeArrays();
  // Zero-filled because position 0 means that no record was found for that end; records count from
  // 1.
  _startPositions = static_cast<int*>(std::calloc(_noSegments + 1, sizeof(int)));
  _endPositions = static_cast<int*>(std::calloc(_noSegments + 1, sizeof(int)));
  // On failure the curve stays set here, and Run clears it on its way out.
  if (_startPositions && _endPositions) return TRUE;
  FreeArrays();
  return FALSE;
}

// Answers the index of the edge, which is also that of the corner it starts from, or -1 when the
// two vertices do not form an edge of this triangle.
int MoxCldTriangleTessellateOper::FindTriangleEdge(int iVertexA, int iVertexB) const {
  for (int i = 0; i < 3; ++i)
    if (MoxCldTopologyUtil::EdgeEqual(iVertexA, iVertexB, _cornerVertices[i], _cornerVertices[(i + 1) % 3])) return i;
  return -1;
}

int MoxCldTriangleTessellateOper::FindCorner(int iVertex) const {
  for (int i = 0; i < 3; ++i)
    if (_cornerVertices[i] == iVertex) return i;
  return -1;
}

// Files each strand end under the edge or corner it touches. A strand of two or more points gives
// up to two records, a single point at most one. An end inside the face, or on an edge or vertex
// of another triangle, gets no record, and SetupStartEndPoints later fails the run if only the
// other end has one.
void MoxCldTriangleTessellateOper::BuildMeshPointRecords() {
  MOX_ASSERT(_meshCurve);
  for (int c = 0; c < 3; ++c) {
    _edgeRecords[c].RemoveAll();
    _cornerRecords[c].RemoveAll();
  }
  for (int k = 1; k <= _segments.Size(); ++k) {
    MoxRawCollint* segment = static_cast<MoxRawCollint*>(_segments[k]);
    if (!segment || segment->Size() == 0) continue;
    const int n = segment->Size();
    // Pass 0 handles the first point and pass 1 the last; a single point is both, so it gets one
    // record, marked as a start.
    for (int end = 0; end < (n >= 2 ? 2 : 1); ++end) {
      MeshPointRecord record;
      record.segment = segment;
      record.start = end == 0 ? TRUE : FALSE;
      record.pointReference = end == 0 ? (*segment)[1] : (*segment)[n];
      if (!_meshCurve->GetMeshPoint(record.pointReference, record.meshPoint)) continue;
      int edge = -1, corner = -1;
      if (record.meshPoint.GetType() == MoxCldMeshPoint::eEdgePoint && CreateMeshPointRecord(record.meshPoint, record, edge))
        _edgeRecords[edge].Append(record);
      else if (record.meshPoint.GetType() == MoxCldMeshPoint::eVertexPoint && n >= 2 &&
               CreateVertexPointRecord(record.meshPoint, record, corner))
        _cornerRecords[corner].Append(record);
    }
  }
}

// Direction from the recorded end into the strand. For strand (6,7,8) the start record looks from
// 6 to 7 and the end record from 8 to 7. The strand needs at least two points, which the callers
// check.
MoxMathVector MoxCldTriangleTessellateOper::LeavingDirection(const MeshPointRecord& iRecord) const {
  const MoxRawCollint& segment = *iRecord.segment;
  MoxMathPoint neighbour;
  _meshCurve->GetPoint(iRecord.start ? segment[2] : segment[segment.Size() - 1], neighbour);
  return Unit(neighbour - iRecord.meshPoint.GetPosition());
}

// Gives edge records their sort keys: the distance from the corner where the edge starts, and the
// cosine between the strand and the edge direction. Near -1 the strand turns back to that corner,
// near 1 it heads for the next. A single point has no direction and keeps cosine 0.
void MoxCldTriangleTessellateOper::ProcessMeshPointRecords() {
  MOX_ASSERT(_meshCurve);
  for (int i = 0; i < 3; ++i) {
    const MoxMathPoint& a = _cornerPositions[i];
    const MoxMathVector d = Unit(_cornerPositions[(i + 1) % 3] - a);
    for (int k = 1; k <= _edgeRecords[i].Size(); ++k) {
      MeshPointRecord& record = _edgeRecords[i][k];
      if (!record.segment) continue;
      record.distance = (record.meshPoint.GetPosition() - a).Norm();
      if (record.segment->Size() > 1) record.cosine = LeavingDirection(record).Dot(d);
    }
  }
}

void MoxCldTriangleTessellateOper::SortMeshPointRecords() {
  for (int i = 0; i < 3; ++i) SortRecords(_edgeRecords[i], &CompareByDistanceThenCosine);
}

// Corner records need no distance, as they all sit on the corner; the angle to the outgoing edge
// alone orders them.
void MoxCldTriangleTessellateOper::ProcessVertexPointRecords() {
  MOX_ASSERT(_meshCurve);
  for (int i = 0; i < 3; ++i) {
    const MoxMathVector d = Unit(_cornerPositions[(i + 1) % 3] - _cornerPositions[i]);
    for (int k = 1; k <= _cornerRecords[i].Size(); ++k) {
      MeshPointRecord& record = _cornerRecords[i][k];
      if (record.segment && record.segment->Size() > 1) record.cosine = LeavingDirection(record).Dot(d);
    }
  }
}

// Going round, the walk arrives by the previous edge and leaves by edge i. Within a corner the
// cosine falls as the angle from edge i grows, so ascending order lists the strand nearest the
// arriving edge first.
void MoxCldTriangleTessellateOper::SortVertexPointRecords() {
  for (int i = 0; i < 3; ++i) SortRecords(_cornerRecords[i], &CompareByCosine);
}

// Lays the records out in the order met on one trip round the triangle: a corner, the strands
// leaving it, the points along its edge, then the next corner. A strand (5,7) from edge 0 to edge
// 1 gives the references 0, 5, -1, 7, -2 at positions 1 to 5. Position 1 is thus corner 0 and
// carries no strand, which BuildPolygons relies on.
void MoxCldTriangleTessellateOper::MergePointRecords() {
  _records.RemoveAll();
  for (int i = 0; i < 3; ++i) {
    MeshPointRecord corner;
    corner.meshPoint = _cornerPoints[i];
    corner.pointReference = -i;
    _records.Append(corner);
    for (int k = 1; k <= _cornerRecords[i].Size(); ++k) _records.Append(_cornerRecords[i][k]);
    for (int k = 1; k <= _edgeRecords[i].Size(); ++k) _records.Append(_edgeRecords[i][k]);
  }
  for (int k = 1; k <= _records.Size(); ++k) _records[k].position = k;
}

// Strands are told apart by address, not by content. The answer 0 means not found and matches the
// unused slot 0 of the position arrays.
int MoxCldTriangleTessellateOper::SegmentNumber(const MoxRawCollint* iSegment) const {
  for (int k = 1; k <= _segments.Size(); ++k)
    if (_segments[k] == iSegment) return k;
  return 0;
}

// Notes for each strand the ring positions of its two ends. In the example of MergePointRecords
// strand 1 gets start 2 and end 4. A single point gets the same position for both. A strand with
// no record at either end keeps 0 and 0 and passes, as it takes no part in the walk.
MoxBoolean MoxCldTriangleTessellateOper::SetupStartEndPoints() {
  for (int p = 1; p <= _records.Size(); ++p) {
    const MeshPointRecord& record = _records[p];
    const int k = record.segment ? SegmentNumber(record.segment) : 0;
    if (!k) continue;
    if (record.segment->Size() == 1 || record.start) _startPositions[k] = p;
    if (record.segment->Size() == 1 || !record.start) _endPositions[k] = p;
  }
  // A strand that reaches the boundary at one end only would leave the walk
  // nowhere to go from it: the run fails instead.
  for (int k = 1; k <= _noSegments; ++k)
    if ((_startPositions[k] > 0) != (_endPositions[k] > 0)) {
      std::memset(_startPositions, 0, sizeof(int) * (_noSegments + 1));
      std::memset(_endPositions, 0, sizeof(int) * (_noSegments + 1));
      return FALSE;
    }
  return TRUE;
}

// Jumps from one end of a strand to the other: with ends at 2 and 4, position 2 answers 4 and 4
// answers 2. A single point answers its own position. Calling it for a corner record, which has no
// strand, is fatal.
int MoxCldTriangleTessellateOper::GetSegmentFromCurve(int iPosition) const {
  const MeshPointRecord& record = _records[iPosition];
  const int k = SegmentNumber(record.segment);
  const int segmentIndex = k ? (record.start ? _endPositions[k] : _startPositions[k]) : 0;
  MOX_ASSERT(segmentIndex > 0);
  return segmentIndex;
}

// Two strands cross when their ends alternate round the ring. Ends 2 and 5 against 4 and 7 cross,
// because 2 < 4 < 5 < 7; ends 2 and 5 against 3 and 4 are nested and do not. Only the order of the
// ends is compared, not the points between them.
MoxBoolean MoxCldTriangleTessellateOper::SegmentsIntersect() const {
  const int count = _records.Size();
  for (int i = 1; i <= count; ++i) {
    if (!_records[i].segment) continue;
    const int oa = GetSegmentFromCurve(i);
    for (int j = i + 1; j <= count; ++j) {
      if (!_records[j].segment || _records[j].segment == _records[i].segment) continue;
      const int ob = GetSegmentFromCurve(j);
      // Both i and j must be the lower ends of their strands, and j's strand must start inside i's
      // span and finish beyond it.
      if (i < oa && j < ob && j < oa && ob > oa) return TRUE;
    }
  }
  return FALSE;
}

void MoxCldTriangleTessellateOper::CleanPolygonMeshPoints() { DeletePolygons(); }

void MoxCldTriangleTessellateOper::BuildPolygons() {
  CleanPolygonMeshPoints();
  for (;;) {
    int start = 0;
    // The last record can be left out. It is followed by position 1, which has no strand to jump
    // along, so the walk that starts at 1 can close only through the last record and marks it.
    for (int p = 1; p < _records.Size() && !start; ++p)
      if (!_records[p].marked) start = p;
    if (!start) return;
    MoxRawCollint* polygon = new MoxRawCollint;
    BuildPolygon(start, *polygon);
    _polygons.Append(polygon);
  }
}

// Walks one polygon from iStart until it returns there. With the ring 0, 5, -1, 7, -2 and strand
// (5,7), starting at 1 appends 0, then 5 from the strand, jumps to position 4 for 7, goes on to 5
// for -2 and wraps to 1: polygon (0,5,7,-2). The next walk starts at 2 and gives (5,-1,7). Strands
// must be paired at both ends, or the jump is fatal.
void MoxCldTriangleTessellateOper::BuildPolygon(int iStart, MoxRawCollint& oPolygon) {
  oPolygon.RemoveAll();
  const int count = _records.Size();
  int i = iStart;
  do {
    MeshPointRecord& record = _records[i];
    // Positions count from 1, so this wraps: of five records, 4 leads to 5 and 5 leads to 1.
    const int next = i % count + 1;
    AppendPoint(oPolygon, record.pointReference);
    // Only the record the walk stands on is marked. The one it jumps from stays free for the
    // polygon on the other side of the strand, which follows the strand the opposite way.
    record.marked = TRUE;
    if (_records[next].segment) {
      AddPoints(oPolygon, *_records[next].segment, _records[next].start);
      // For a single-point strand this is next itself, so the walk simply carries on along the
      // edge.
      i = GetSegmentFromCurve(next);
    } else {
      i = next;
    }
  } while (i != iStart);
}

MoxCldMeshPoint MoxCldTriangleTessellateOper::PointOf(int iReference) const {
  MoxCldMeshPoint point;
  // The answer is ignored: a reference below -2 leaves the point as constructed.
  GetMeshPoint(iReference, point);
  return point;
}

// Skips a point equal to the last one or to the first, because a strand end on a corner has its
// own curve index beside the corner's reference. The comparison is between mesh points, not
// references, and the reference that came first is the one kept.
void MoxCldTriangleTessellateOper::AppendPoint(MoxRawCollint& ioPolygon, int iReference) const {
  if (ioPolygon.Size() == 0) {
    ioPolygon.Append(iReference);
    return;
  }
  const MoxCldMeshPoint point = PointOf(iReference);
  if (point != PointOf(ioPolygon[ioPolygon.Size()]) && point != PointOf(ioPolygon[1])) ioPolygon.Append(iReference);
}

// Appends a strand in the direction of travel without its far end, which BuildPolygon adds as the
// record it lands on. Strand (5,6,7) gives 5, 6 when entered at its start and 7, 6 when entered at
// its end. A single point gives nothing here.
void MoxCldTriangleTessellateOper::AddPoints(MoxRawCollint& ioPolygon, const MoxRawCollint& iSegment,
                                             unsigned char iStart) const {
  const int n = iSegment.Size();
  if (iStart) {
    for (int k = 1; k <= n - 1; ++k) AppendPoint(ioPolygon, iSegment[k]);
  } else {
    for (int k = n; k >= 2; --k) AppendPoint(ioPolygon, iSegment[k]);
  }
}

// Three points are already a triangle, fewer yield none, and larger polygons go to Tessellate.
MoxBoolean MoxCldTriangleTessellateOper::TessellatePolygons(MoxRawCollint& ioTriangles) const {
  for (int k = 1; k <= _polygons.Size(); ++k) {
    const MoxRawCollint& polygon = *static_cast<const MoxRawCollint*>(_polygons[k]);
    MoxRawCollint local;
    if (polygon.Size() == 3) {
      local.Append(0);
      local.Append(1);
      local.Append(2);
    } else if (polygon.Size() > 3 && !Tessellate(polygon, local)) {
      // Triples of the polygons before this one are in ioTriangles by then.
      return FALSE;
    }
    // Local indexes count from 0 and the polygon from 1: local index 2 reads polygon[3], which
    // turns it back into a curve or corner reference.
    for (int t = 1; t <= local.Size(); ++t) ioTriangles.Append(polygon[local[t] + 1]);
  }
  return TRUE;
}

// Triangulates one polygon and answers indexes counted from 0 into it, not positions. The points
// are therefore free to be shifted and scaled for the computation, as the indexes hold for the
// originals as well.
MoxBoolean MoxCldTriangleTessellateOper::Tessellate(const MoxRawCollint& iPolygon, MoxRawCollint& oLocal) const {
  MOX_ASSERT(_meshCurve);
  MoxMathSetOfPoints points;
  MoxMathBox box;
  for (int k = 1; k <= iPolygon.Size(); ++k) {
    const MoxMathPoint p = PointOf(iPolygon[k]).GetPosition();
    points.Append(p);
    box.AddInside(p);
  }
  // Moved next to the origin and enlarged by a power of ten until at least
  // 10 units across; a region of no extent (or not finite) cannot be.
  double extent = std::max({box.GetXMax() - box.GetXMin(), box.GetYMax() - box.GetYMin(), box.GetZMax() - box.GetZMin()});
  if (!(extent > 0.0) || !std::isfinite(extent)) return FALSE;
  double scale = 1.0;
  // An extent of 0.02 becomes 0.2, 2, then 20, with scale 1000. An extent of 10 or more is left as
  // it is; nothing is scaled down.
  while (extent < 10.0) {
    extent *= 10.0;
    scale *= 10.0;
  }
  const MoxMathPoint low(box.GetXMin(), box.GetYMin(), box.GetZMin());
  for (int k = 0; k < points.GetNumberOfPoints(); ++k) {
    // One factor for all three axes keeps the polygon's shape.
    const MoxMathVector d = (points[k] - low) * scale;
    points[k] = MoxMathPoint(d.GetX(), d.GetY(), d.GetZ());
  }
  MoxMathVector normal = (_cornerPositions[1] - _cornerPositions[0]) ^ (_cornerPositions[2] - _cornerPositions[0]);
  // Corners on one line, or coinciding, have a zero cross product and define no plane. Written as
  // a negation, the test also refuses a norm that is not a number.
  if (!(normal.Norm() > 0.0)) return FALSE;
  const MoxMathPlane plane(_cornerPositions[0], _cornerPositions[1], _cornerPositions[2]);
  return MoxCldTriangulateOper().Triangulate(points, plane, oLocal);
}

// Turns a reference into its point: 1 and up ask the curve, while 0, -1 and -2 read corner 0, 1
// and 2. The curve must be set even for a corner, so this works only within a run. Below -2 oPoint
// is not touched.
MoxBoolean MoxCldTriangleTessellateOper::GetMeshPoint(int iReference, MoxCldMeshPoint& oPoint) const {
  MOX_ASSERT(_meshCurve);
  if (iReference >= 1) return _meshCurve->GetMeshPoint(iReference, oPoint);
  if (iReference < -2) return FALSE;
  oPoint = _cornerPoints[-iReference];
  return TRUE;
}

// Finds the first position from which a polygon could still start, or gives -1 and FALSE. Like the
// scan in BuildPolygons, it does not look at the last record.
MoxBoolean MoxCldTriangleTessellateOper::GetUnmarkedSegment(int& oPosition) const {
  for (int p = 1; p < _records.Size(); ++p)
    if (!_records[p].marked) {
      oPosition = p;
      return TRUE;
    }
  oPosition = -1;
  return FALSE;
}

// A vertex or edge point must belong to the current triangle, so SetupTriangle has to come first.
// Face points are refused, and any other type is accepted.
MoxBoolean MoxCldTriangleTessellateOper::IsMeshPointOk(const MoxCldMeshPoint& iPoint) const {
  MOX_ASSERT(_topologyUtil);
  int a = 0, b = 0;
  switch (iPoint.GetType()) {
    case MoxCldMeshPoint::eVertexPoint:
      iPoint.GetVertex(a);
      return _topologyUtil->IsAVertexOf(_triangle, a);
    case MoxCldMeshPoint::eEdgePoint:
      iPoint.GetEdge(a, b);
      return _topologyUtil->IsAnEdgeOf(_triangle, a, b);
    case MoxCldMeshPoint::eFacePoint:
      return FALSE;
    default:
      return TRUE;
  }
}

// Matches an edge point to an edge of the current triangle. On FALSE, as for an edge of a
// neighbouring triangle, neither output is written. BuildMeshPointRecords passes the record's own
// point as input, so the copy is then onto itself.
MoxBoolean MoxCldTriangleTessellateOper::CreateMeshPointRecord(const MoxCldMeshPoint& meshPoint,
                                                               MeshPointRecord& oRecord, int& oEdge) const {
  MOX_ASSERT_MSG(meshPoint.GetType() == MoxCldMeshPoint::eEdgePoint, "meshPoint.GetType() == eEdgePoint");
  int a = 0, b = 0;
  meshPoint.GetEdge(a, b);
  const int edge = FindTriangleEdge(a, b);
  if (edge < 0) return FALSE;
  oRecord.meshPoint = meshPoint;
  oEdge = edge;
  return TRUE;
}

// The counterpart for corners: a vertex that is not one of the three gives FALSE and leaves
// oCorner alone, so the caller must not index with it.
MoxBoolean MoxCldTriangleTessellateOper::CreateVertexPointRecord(const MoxCldMeshPoint& meshPoint,
                                                                 MeshPointRecord& oRecord, int& oCorner) const {
  MOX_ASSERT_MSG(meshPoint.GetType() == MoxCldMeshPoint::eVertexPoint, "meshPoint.GetType() == eVertexPoint");
  int v = 0;
  meshPoint.GetVertex(v);
  const int corner = FindCorner(v);
  if (corner < 0) return FALSE;
  oRecord.meshPoint = meshPoint;
  oCorner = corner;
  return TRUE;
}
