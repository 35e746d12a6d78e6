#pragma once
// Closest point of a triangle to a point, with the feature it lies on.
// Private to the mesh.

// Where the closest point lies: on corner k (eOnCorner0 + k), on edge
// k -> k+1 (eOnEdge0 + k), or inside the triangle.
enum MoxCldClosestRegion {
  eOnCorner0 = 0,
  eOnEdge0 = 3,
  eInside = 6
};

// Writes the closest point of triangle (a, b, c) to p into oPoint and answers
// its region. Degenerate triangles (collinear or repeated corners) answer the
// closest point of their three edges. Cost: a few dozen flops.
int MoxCldClosestOnTriangle(const double* a, const double* b, const double* c, const double* p, double* oPoint);

// Squared distance from p to the segment u - v.
double MoxCldDistance2ToSegment(const double* u, const double* v, const double* p);
