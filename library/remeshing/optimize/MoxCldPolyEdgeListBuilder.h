#pragma once
// Fills an edge set with the edges of a mesh's triangles: each of the three
// edges of each listed valid triangle, once (invalid numbers are skipped).
// The list is cleared first; edges get flag 0 and data 0.
// Cost: O(listed triangles) hash insertions.

#include "MoxRawCollint.h"

class MoxCldPolygon;
class MoxCldPolyEdgeList;

class MoxCldPolyEdgeListBuilder {
 public:
  // The mesh is only read, and not referenced: it must outlive the Run calls.
  void SetPolyMesh(MoxCldPolygon* iMesh) { _polyMesh = iMesh; }
  // Every valid triangle. FALSE without a mesh.
  unsigned char Run(MoxCldPolyEdgeList& oEdges) const;
  // The listed triangles. FALSE without a mesh.
  unsigned char Run(const MoxRawCollint& iTriangles, MoxCldPolyEdgeList& oEdges) const;

 private:
  void InsertTriangleEdges(int iTriangle, MoxCldPolyEdgeList& ioEdges) const;

  MoxCldPolygon* _polyMesh = nullptr;
};
