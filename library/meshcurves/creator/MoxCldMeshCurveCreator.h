#pragma once
// Chains unordered segments on a mesh (pairs of 3D points, each on a given
// triangle, as sections and mesh intersections produce them) into mesh
// curves.
//
// Each segment end is classified on the segment's triangle
// (MoxCldMeshPointClassifier: a vertex, edge or face point); an end that
// cannot be classified is undefined and makes its whole chain disappear.
// Chaining starts from the first unused segment in input order, extends
// the curve at its end while a successor is found, then at its start:
// the successor of a mesh point is the other end of an unused segment, on
// a triangle around that point (around the vertex, on the edge, the face's
// own), one of whose ends equals the point; of several, the one whose end
// is nearest the point (mesh-point equality allows 0.001, more than the
// spacing of segment ends on a fine scan), the first in input order among
// equally near ones. Chains lose their consecutive repeats (equal points
// within the mesh's resolution of each other); those left with fewer than
// two points are dropped; the rest are grouped (MoxCldMeshCurveGroupOper) into the output.
//
// Memory layout: the segments' ends and used flags are flat arrays of n
// entries; the segments of each triangle are found through a hash of the
// triangles carrying segments into one array of segment indices grouped
// by triangle, in input order. Nothing is sized by the mesh, so chaining
// costs O(n log n) for the index plus O(n d) for the successor searches,
// whatever the size of the mesh.

#include <deque>
#include <vector>

#include "MoxCldMeshPoint.h"
#include "MoxRawCollint.h"
#include "MoxTypes.h"

class MoxCldPolygon;
class MoxListPtrMoxCldMeshCurve;
class MoxMathPoint;

class MoxCldMeshCurveCreator {
 public:
  MoxCldMeshCurveCreator() = default;
  ~MoxCldMeshCurveCreator() { Clear(); }

  // Segment k (1-based) runs from iSegments[k-1][0] to iSegments[k-1][1]
  // and lies on triangle iTriangles[k]. Appends the curves (new objects
  // owned by the caller) to oCurves. FALSE, output untouched, for a null
  // mesh or segment array, an empty triangle list, iNbSegments different
  // from its size, a triangle outside 1..GetNbTriangles(TRUE), or a null
  // segment entry. The mesh is put into its optimized state for the run
  // when it is not, and left as it was.
  MoxBoolean CreateMeshCurves(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles, MoxMathPoint** iSegments,
                              int iNbSegments, MoxListPtrMoxCldMeshCurve& oCurves);

 private:
  typedef std::deque<MoxCldMeshPoint> Chain;

  MoxBoolean Setup(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles, MoxMathPoint** iSegments,
                   int iNbSegments);
  // The largest triangle number of the list; 0 when one lies outside
  // 1..GetNbTriangles(TRUE).
  int MaxIndex(MoxCldPolygon* iMesh, const MoxRawCollint& iTriangles) const;
  void ClassifyEnds(MoxMathPoint** iSegments);
  void BuildTriangleIndex();
  // Extends the chain by one segment (see the class comment); FALSE when
  // it can grow no more.
  bool AddSegment(Chain& ioChain);
  // An unused segment end equal to a point, and how near it is.
  struct Successor {
    int segment = -1, end = 0;
    double distance = 0.0;
  };
  // The other end of the unused segment through iPoint whose end is nearest
  // it, among the triangles around the point; marks it used.
  bool GetNextPoint(const MoxCldMeshPoint& iPoint, MoxCldMeshPoint& oNext);
  // Improves ioBest with the segments of iTriangle.
  void GetNextPoint(int iTriangle, const MoxCldMeshPoint& iPoint, Successor& ioBest) const;
  // The first unused segment in input order, -1 when none. Amortised O(1).
  int GetFirstUnprocessed();
  void MarkProcessed(int iSegment);
  // Consecutive repeats (equal and within TolG0) removed; null for a chain
  // that keeps fewer than two points or holds an undefined point.
  class MoxCldMeshCurve* MakeCurve(const Chain& iChain) const;
  // The segments of iTriangle: oFirst..oFirst+return-1 in _bySegment.
  int SegmentsOf(int iTriangle, int& oFirst) const;
  void Clear();

  MoxCldPolygon* _mesh = nullptr;
  bool _wasOptimized = true;
  std::vector<int> _triangles;             // triangle of segment k (0-based)
  std::vector<MoxCldMeshPoint> _ends;      // 2 k: start, 2 k + 1: end
  std::vector<unsigned char> _processed;   // 1 once used in a chain
  int _largestTriangle = 0;
  std::vector<int> _bySegment;             // segment indices grouped by triangle
  std::vector<int> _slotTriangle, _slotFirst, _slotCount;  // open-addressing hash
  int _unprocessed = 0;
  int _cursor = 0;                         // no unused segment before it
  bool _extendAtEnd = true;
  MoxRawCollint _around;                   // scratch: triangles around a vertex
};
