#pragma once
// The intersection stage of MoxCldMeshMeshIntersectOper: the segments of the
// candidate triangle pairs of two trees, each kept once. Private to the
// operator.
//
// Segment records (triangle, start, end) of each mesh live in a hash table
// keyed by the triangle (initial size 1000); two records are equal on the
// same triangle with both ends within 1e-6 of the other's, in either order.
// A new segment is a duplicate when a neighbour of its triangle (across an
// edge) on either mesh already holds an equal record.

#include <memory>
#include <vector>

#include "MoxHashTable.h"
#include "MoxMathPoint.h"
#include "MoxRawCollint.h"

class MoxCldBoundingVolumeTree;
class MoxCldPolygon;
class MoxQalProgressBar;

struct MoxMeshMeshSegmentRecord {
  int triangle;
  MoxMathPoint start, end;
};

class MoxMeshMeshSegments {
 public:
  MoxMeshMeshSegments(MoxCldPolygon* iMesh1, MoxCldPolygon* iMesh2, MoxQalProgressBar* iCallback);
  ~MoxMeshMeshSegments();
  MoxMeshMeshSegments(const MoxMeshMeshSegments&) = delete;
  MoxMeshMeshSegments& operator=(const MoxMeshMeshSegments&) = delete;

  // Walks the candidate pairs of the two trees; FALSE on a stop.
  bool Collect(const MoxCldBoundingVolumeTree& iTree1, const MoxCldBoundingVolumeTree& iTree2);
  // The kept segments as the operator hands them out (see Intersect).
  void HandOut(MoxRawCollint& oTriangles1, MoxRawCollint& oTriangles2, MoxMathPoint**& oSegments, int& oCount);

  // The table functions; a null record is a fatal precondition failure.
  static unsigned int Hash(void* iRecord);
  static int Compare(void* iRecord1, void* iRecord2);

 private:
  void IntersectPair(int iTriangle1, int iTriangle2);
  bool IsDuplicate(const MoxMathPoint& iStart, const MoxMathPoint& iEnd, int iTriangle1, int iTriangle2) const;
  bool OnNeighbour(MoxCldPolygon* iMesh, const MoxHashTable& iTable, int iTriangle, const MoxMathPoint& iStart,
                   const MoxMathPoint& iEnd) const;
  void Record(MoxHashTable& ioTable, int iTriangle, const MoxMathPoint& iStart, const MoxMathPoint& iEnd);

  MoxCldPolygon* _mesh1;
  MoxCldPolygon* _mesh2;
  MoxQalProgressBar* _callback;
  MoxHashTable _table1, _table2;
  std::vector<std::unique_ptr<MoxMeshMeshSegmentRecord>> _records;  // owned, both tables
  MoxRawCollint _triangles1, _triangles2;
  std::vector<MoxMathPoint> _starts, _ends;
};

// The segments as seen from one mesh: each end moved onto the segment's
// triangle of that mesh (its closest point there). The triangle test
// treats nearly parallel triangles as coplanar and can place an end a
// little outside one of the two triangles, where the classifier cannot
// place it and its whole curve would be dropped; points on the triangle
// stay where they are.
class MoxMeshMeshSegmentsOnMesh {
 public:
  MoxMeshMeshSegmentsOnMesh(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles, MoxMathPoint** iSegments,
                            int iCount);
  // Entry k points to the two ends of segment k + 1 (null without segments).
  MoxMathPoint** Array() { return _pointers.empty() ? nullptr : _pointers.data(); }

 private:
  std::vector<MoxMathPoint> _ends;
  std::vector<MoxMathPoint*> _pointers;
};
