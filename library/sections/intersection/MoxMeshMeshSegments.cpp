/*
 * Turns candidate triangle pairs into a list of distinct segments, and fits such a list to one
 * mesh. Collect tests each pair and keeps a segment unless a neighbouring triangle on either mesh
 * already recorded it; the kept ones go into parallel lists and into one hash table per mesh,
 * where later pairs look them up. HandOut copies the lists out, so it must follow Collect.
 * MoxMeshMeshSegmentsOnMesh then works on that copied array.
 */
#include "MoxMeshMeshSegmentsPrivate.h"

#include "MoxCldBoundingVolumeTree.h"
#include "MoxCldBoundingVolumeTreeIntersector.h"
#include "MoxCldPolygon.h"
#include "MoxCldTriangleIntersector.h"
#include "MoxFatalError.h"
#include "MoxMathTriangleClosestPoint.h"
#include "MoxQalProgressBar.h"

namespace {
const int kProgressStep = 4096;
const double kSameEndSquared = 1e-12;  // ends closer than 1e-6

// Compares squared distances, which saves the root: ends 5e-7 apart give 2.5e-13 and match, ends
// 2e-6 apart give 4e-12 and do not.
bool Near(const MoxMathPoint& iA, const MoxMathPoint& iB) { return iA.SquareDistanceTo(iB) < kSameEndSquared; }

void Corners(MoxCldPolygon* iMesh, int iTriangle, double oXyz[3][3]) {
  int c[3];
  MoxBoolean orientation = TRUE;
  iMesh->GetTriangleVertices(iTriangle, c, orientation);
  for (int k = 0; k < 3; ++k) {
    MoxMathPoint p;
    iMesh->GetPoint(c[k], p);
    p.GetCoord(oXyz[k]);
  }
}
}  // namespace

MoxMeshMeshSegments::MoxMeshMeshSegments(MoxCldPolygon* iMesh1, MoxCldPolygon* iMesh2, MoxQalProgressBar* iCallback)
    : _mesh1(iMesh1), _mesh2(iMesh2), _callback(iCallback), _table1(Hash, Compare, 1000), _table2(Hash, Compare, 1000) {}

MoxMeshMeshSegments::~MoxMeshMeshSegments() = default;

// Only the triangle enters the hash. Ends are compared with a tolerance, so hashing coordinates
// could send two matching records to different buckets.
unsigned int MoxMeshMeshSegments::Hash(void* iRecord) {
  const MoxMeshMeshSegmentRecord* segment = static_cast<const MoxMeshMeshSegmentRecord*>(iRecord);
  MOX_ASSERT(segment);
  return static_cast<unsigned int>(segment->triangle);
}

// Answers 0 for equal and 1 for different; it gives no ordering.
int MoxMeshMeshSegments::Compare(void* iRecord1, void* iRecord2) {
  const MoxMeshMeshSegmentRecord* segment0 = static_cast<const MoxMeshMeshSegmentRecord*>(iRecord1);
  const MoxMeshMeshSegmentRecord* segment1 = static_cast<const MoxMeshMeshSegmentRecord*>(iRecord2);
  MOX_ASSERT(segment0);
  MOX_ASSERT(segment1);
  if (segment0->triangle != segment1->triangle) return 1;
  const bool same = Near(segment0->start, segment1->start) && Near(segment0->end, segment1->end);
  const bool reversed = Near(segment0->start, segment1->end) && Near(segment0->end, segment1->start);
  return same || reversed ? 0 : 1;
}

bool MoxMeshMeshSegments::Collect(const MoxCldBoundingVolumeTree& iTree1, const MoxCldBoundingVolumeTree& iTree2) {
  MoxCldBoundingVolumeTreeIntersector intersector;
  intersector.Intersect(iTree1, iTree2);
  const MoxRawCollint& set1 = intersector.GetTriangleSet1();
  const MoxRawCollint& set2 = intersector.GetTriangleSet2();
  const int n = set1.Size();
  for (int k = 1; k <= n; ++k) {
    // For 10000 pairs the callback is asked at 4096 and 8192; below 4096 pairs it is not asked at
    // all.
    if (_callback && k % kProgressStep == 0 && !_callback->SetProgress(k, n)) return false;
    IntersectPair(set1[k], set2[k]);
  }
  return true;
}

void MoxMeshMeshSegments::IntersectPair(int iTriangle1, int iTriangle2) {
  // The arrays have room for three segments from one pair of triangles.
  double a[3][3], b[3][3], starts[3][3], ends[3][3];
  Corners(_mesh1, iTriangle1, a);
  Corners(_mesh2, iTriangle2, b);
  unsigned char coplanar = 0;
  int count = 0;
  if (!MoxCldTriangleIntersector::TriangleIntersect(a[0], a[1], a[2], b[0], b[1], b[2], coplanar, starts, ends, count))
    return;
  for (int s = 0; s < count; ++s) {
    const MoxMathPoint start(starts[s]), end(ends[s]);
    // The test comes before the recording, so the first pair that finds a segment keeps it and
    // later ones across an edge are dropped.
    if (IsDuplicate(start, end, iTriangle1, iTriangle2)) continue;
    _starts.push_back(start);
    _ends.push_back(end);
    _triangles1.Append(iTriangle1);
    _triangles2.Append(iTriangle2);
    Record(_table1, iTriangle1, start, end);
    Record(_table2, iTriangle2, start, end);
  }
}

// Suppose triangles 5 and 6 of mesh 1 share an edge that lies in triangle 9 of mesh 2. Pair (5,9)
// records the segment under 5; pair (6,9) then probes neighbour 5 in the first table and finds it.
// A match on either mesh is enough.
bool MoxMeshMeshSegments::IsDuplicate(const MoxMathPoint& iStart, const MoxMathPoint& iEnd, int iTriangle1,
                                      int iTriangle2) const {
  return OnNeighbour(_mesh1, _table1, iTriangle1, iStart, iEnd) || OnNeighbour(_mesh2, _table2, iTriangle2, iStart, iEnd);
}

bool MoxMeshMeshSegments::OnNeighbour(MoxCldPolygon* iMesh, const MoxHashTable& iTable, int iTriangle,
                                      const MoxMathPoint& iStart, const MoxMathPoint& iEnd) const {
  int corners[3], neighbours[3];
  if (!iMesh->GetTriangle(iTriangle, corners, neighbours)) return false;
  for (int n : neighbours) {
    // Zero stands for no triangle across that edge.
    if (n == 0) continue;
    // The probe carries the neighbour's number, because the table matches only records of the same
    // triangle.
    MoxMeshMeshSegmentRecord probe{n, iStart, iEnd};
    if (iTable.Locate(&probe)) return true;
  }
  return false;
}

void MoxMeshMeshSegments::Record(MoxHashTable& ioTable, int iTriangle, const MoxMathPoint& iStart,
                                 const MoxMathPoint& iEnd) {
  std::unique_ptr<MoxMeshMeshSegmentRecord> record(new MoxMeshMeshSegmentRecord{iTriangle, iStart, iEnd});
  // The table holds a bare pointer, so the record moves into _records to stay alive; one that the
  // table does not take is freed on return.
  if (ioTable.Insert(record.get())) _records.push_back(std::move(record));
}

void MoxMeshMeshSegments::HandOut(MoxRawCollint& oTriangles1, MoxRawCollint& oTriangles2, MoxMathPoint**& oSegments,
                                  int& oCount) {
  oTriangles1 = _triangles1;
  oTriangles2 = _triangles2;
  oCount = _triangles1.Size();
  oSegments = oCount > 0 ? new MoxMathPoint*[oCount] : nullptr;
  // The caller takes over these blocks. Block k goes with entry k + 1 of the triangle lists, which
  // count from 1.
  for (int k = 0; k < oCount; ++k) oSegments[k] = new MoxMathPoint[2]{_starts[k], _ends[k]};
}

MoxMeshMeshSegmentsOnMesh::MoxMeshMeshSegmentsOnMesh(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles,
                                                     MoxMathPoint** iSegments, int iCount) {
  // Sized once before any address is taken; growing the vector later would leave _pointers
  // dangling.
  _ends.resize(2 * static_cast<size_t>(iCount > 0 ? iCount : 0));
  for (int k = 0; k < iCount; ++k) {
    double corners[3][3];
    Corners(iMesh, iTriangles[k + 1], corners);
    const MoxMathPoint a(corners[0]), b(corners[1]), c(corners[2]);
    for (int e = 0; e < 2; ++e) _ends[2 * k + e] = MoxMathTriangleClosestPoint(a, b, c, iSegments[k][e]);
  }
  // Two ends per segment, so three segments give pointers to ends 0, 2 and 4.
  for (size_t k = 0; k < _ends.size(); k += 2) _pointers.push_back(&_ends[k]);
}
