#pragma once
// Splits a polygon of n vertices into n - 2 triangles that keep its
// orientation: ear clipping in the plane of the polygon's Newell normal, so
// that concave faces are cut inside, at any size; a fan takes over only where
// no ear is found (degenerate or self-crossing polygons). Convex polygons
// cost O(n); concave ones about O(n r) for r reflex corners.

#include <vector>

class MoxMeshPolygonTriangulator {
 public:
  // Appends the triangles of the polygon iVertices[0..iNb-1] (1-based numbers
  // into iXYZ, already checked to be in range) to ioCorners.
  void Triangulate(const int* iVertices, int iNb, const double* iXYZ, std::vector<int>& ioCorners);

 private:
  // Ear clipping of the projected polygon; appends its triangles.
  void ClipEars(const int* iVertices, int iNb, std::vector<int>& ioCorners);
  // Whether corner iB, between iA and iC, is an ear: convex and with no
  // reflex corner inside or on its triangle.
  bool IsEar(int iA, int iB, int iC) const;
  // Twice the signed area of the projected triangle (> 0 turning left).
  double Turn(int iA, int iB, int iC) const;

  std::vector<double> _u, _v;       // polygon projected to its plane
  std::vector<int> _prev, _next;    // the ring of corners still in the polygon
  std::vector<char> _removed;       // clipped corners
  std::vector<char> _isReflex;      // corners that still turn right (or not at all)
  std::vector<int> _reflex;         // corners reflex at the start
  std::vector<int> _ring;           // what is left, for the final fan
};
