#pragma once
// What `info` reports about a mesh: counts and the defects real scans carry.

#include "MoxMathBox.h"

class MoxCldPolygon;
class MoxToolReport;

struct MoxToolMeshStats {
  int highestVertex = 0, liveVertices = 0, orphanVertices = 0;
  int highestTriangle = 0, liveTriangles = 0;
  int freeEdges = 0, nonManifoldEdges = 0;
  int duplicatePoints = 0;       // vertices at exactly the position of an earlier live vertex
  int degenerateTriangles = 0;   // a repeated corner or zero area
  int holes = 0;                 // closed free-edge loops
  int components = 0;            // triangle sets connected through shared vertices
  MoxMathBox box;

  // O(n log n) in the number of vertices (duplicates), O(n) otherwise.
  static MoxToolMeshStats Compute(MoxCldPolygon* iMesh);
  void AddTo(MoxToolReport& ioReport) const;
};
