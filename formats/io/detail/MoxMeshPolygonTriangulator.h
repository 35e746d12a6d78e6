#pragma once
// Splits a polygon of n vertices into n - 2 triangles that keep its
// orientation: ear clipping in the plane of the polygon's Newell normal, so
// that concave faces are cut inside, at any size; a fan takes over only where
// no ear is found (degenerate or self-crossing polygons). Convex polygons
// cost O(n); concave ones about O(n r) for r reflex corners.

#include <vector>

#include "MoxPolygonEarClipper.h"

class MoxMeshPolygonTriangulator {
 public:
  // Appends the triangles of the polygon iVertices[0..iNb-1] (1-based numbers
  // into iXYZ, already checked to be in range) to ioCorners.
  void Triangulate(const int* iVertices, int iNb, const double* iXYZ, std::vector<int>& ioCorners);

 private:
  std::vector<double> _u, _v;     // polygon projected to its plane
  std::vector<int> _ring;         // 0..n-1, for the fans
  std::vector<int> _ears;         // the clipper's triples of ring indices
  MoxPolygonEarClipper _clipper;
};
