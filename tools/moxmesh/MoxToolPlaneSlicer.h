#pragma once
// The segments in which planes normal to an axis cut a mesh: for each
// crossed triangle, the segment between the points where the plane meets
// two of its edges, ready for MoxCldMeshCurveCreator.
//
// A corner exactly on the plane counts as above it, so every crossed
// triangle has exactly two crossed edges and a plane through a vertex gives
// no spurious piece. The point on an edge is computed from the edge's
// lower-numbered vertex, so the two triangles of an edge give bit-identical
// points and the chains join.
//
// Built once per mesh and axis: the triangles are filed into slabs along
// the axis (each into every slab its extent overlaps), so one plane costs
// the triangles of one slab, not of the mesh. Build O(V + T), memory one
// int per triangle and slab it overlaps.

#include <vector>

#include "MoxMathPoint.h"
#include "MoxRawCollint.h"

class MoxCldPolygon;
class MoxListPtrMoxCldMeshCurve;

class MoxToolPlaneSlicer {
 public:
  // iAxis 0, 1, 2 for x, y, z. The mesh is read now, not kept.
  MoxToolPlaneSlicer(MoxCldPolygon* iMesh, int iAxis);

  // The segments of the plane axis = iValue: oTriangles[k] is the triangle
  // of segment k, oPoints[2k - 2] and oPoints[2k - 1] its ends (k from 1).
  // Both are emptied first.
  void Slice(double iValue, MoxRawCollint& oTriangles, std::vector<MoxMathPoint>& oPoints) const;

  // The segments of that plane chained into mesh curves of iMesh (the mesh
  // the slicer was built on) by MoxCldMeshCurveCreator, appended to oCurves
  // (the caller releases them).
  void Curves(MoxCldPolygon* iMesh, double iValue, MoxListPtrMoxCldMeshCurve& oCurves) const;

  double GetLow() const { return _low; }
  double GetHigh() const { return _high; }

 private:
  void FileTriangles();
  int SlabOf(double iValue) const;
  MoxMathPoint EdgePoint(int iA, int iB, double iValue) const;
  void AddSegment(int iSlot, double iValue, MoxRawCollint& oTriangles, std::vector<MoxMathPoint>& oPoints) const;

  int _axis;
  std::vector<double> _xyz;     // vertex v at 3 (v - 1)
  std::vector<int> _numbers;    // triangle number of each slot
  std::vector<int> _corners;    // 3 per slot
  double _low = 0.0, _high = 0.0;
  std::vector<int> _slabStart;  // slab s holds _slabSlots[_slabStart[s] .. _slabStart[s + 1])
  std::vector<int> _slabSlots;
};
