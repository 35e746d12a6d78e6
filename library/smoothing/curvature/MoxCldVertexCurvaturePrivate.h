#pragma once
// Discrete curvature at one vertex from its triangle fan: the mean
// curvature from the cotangent formula over the mixed Voronoi area, the
// Gaussian curvature from the angle deficit over the same area. Shared by
// MoxCldCurvatureOper and its tests (which check the deficits and areas
// against Gauss-Bonnet and the surface area).

#include "MoxRawCollint.h"

class MoxCldPolygon;

struct MoxCldVertexCurvature {
  double mean = 0.0;      // |K| / 2, a magnitude; 0 when the area is 0
  double gaussian = 0.0;  // deficit / area; 0 when the area is 0
  double deficit = 0.0;   // 2 pi - the sum of the angles at the vertex
  double area = 0.0;      // mixed Voronoi area
};

// Reads the vertex's triangles (GetVertexTriangles, into ioTriangles) and
// positions in double precision. O(valence).
MoxCldVertexCurvature MoxCldComputeVertexCurvature(const MoxCldPolygon& iMesh, int iVertex,
                                                   MoxRawCollint& ioTriangles);
