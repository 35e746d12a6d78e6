#pragma once
// Splits a polygon of n vertices into n - 2 triangles that keep its
// orientation: ear clipping in the plane of the polygon's Newell normal, so
// that concave faces are cut inside; a fan takes over where no ear is found
// (degenerate or self-crossing polygons) and for very large polygons, where
// ear clipping would cost too much.

#include <vector>

class MoxMeshPolygonTriangulator {
 public:
  // Appends the triangles of the polygon iVertices[0..iNb-1] (1-based numbers
  // into iXYZ, already checked to be in range) to ioCorners.
  void Triangulate(const int* iVertices, int iNb, const double* iXYZ, std::vector<int>& ioCorners);

 private:
  std::vector<double> _u, _v;  // polygon projected to its plane
  std::vector<int> _ring;      // positions still in the polygon
};
