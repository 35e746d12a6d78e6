/*
 * Finds the point of a triangle nearest to p by testing corner, edge and face regions in turn,
 * using dot products of ab and ac with the vectors from each corner to p. The first region that
 * matches writes oPoint and returns its code. Triangles whose normal is zero, or whose face
 * weights don't add up to a positive sum, instead take the nearest of three segment projections.
 * The squared segment distance reuses that same projection.
 */
#include "MoxCldClosestPoint.h"

namespace {
inline double Dot(const double* u, const double* v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; }
inline void Sub(const double* u, const double* v, double* o) {
  o[0] = u[0] - v[0];
  o[1] = u[1] - v[1];
  o[2] = u[2] - v[2];
}
inline void Set(const double* u, double* o) {
  o[0] = u[0];
  o[1] = u[1];
  o[2] = u[2];
}
// o = u + s (v - u)
inline void Lerp(const double* u, const double* v, double s, double* o) {
  o[0] = u[0] + s * (v[0] - u[0]);
  o[1] = u[1] + s * (v[1] - u[1]);
  o[2] = u[2] + s * (v[2] - u[2]);
}
inline double Dist2(const double* u, const double* v) {
  double d[3];
  Sub(u, v, d);
  return Dot(d, d);
}

// Closest point of segment u -> v (edge number iEdge; u is corner iEdge, v
// the next one) to p; answers the region.
int ClosestOnSegment(const double* u, const double* v, int iEdge, const double* p, double* oPoint) {
  double uv[3], up[3];
  Sub(v, u, uv);
  Sub(p, u, up);
  const double len2 = Dot(uv, uv);
  // A zero-length segment gets s = 0 and so answers corner u, avoiding a division by zero.
  const double s = len2 > 0.0 ? Dot(up, uv) / len2 : 0.0;
  if (s <= 0.0) {
    Set(u, oPoint);
    return eOnCorner0 + iEdge;
  }
  if (s >= 1.0) {
    Set(v, oPoint);
    // The modulo wraps the end of edge 2 to corner 0.
    return eOnCorner0 + (iEdge + 1) % 3;
  }
  Lerp(u, v, s, oPoint);
  return eOnEdge0 + iEdge;
}

// The nearest of the three edges, for triangles without a usable face.
int ClosestOnEdges(const double* a, const double* b, const double* c, const double* p, double* oPoint) {
  const double* corner[3] = {a, b, c};
  int best = -1;
  double bestD2 = 0.0;
  for (int k = 0; k < 3; ++k) {
    double q[3];
    const int region = ClosestOnSegment(corner[k], corner[(k + 1) % 3], k, p, q);
    const double d2 = Dist2(q, p);
    // The strict comparison keeps the lowest-numbered edge on a tie.
    if (best < 0 || d2 < bestD2) {
      best = region;
      bestD2 = d2;
      Set(q, oPoint);
    }
  }
  return best;
}
}  // namespace

int MoxCldClosestOnTriangle(const double* a, const double* b, const double* c, const double* p, double* oPoint) {
  double ab[3], ac[3], ap[3];
  Sub(b, a, ab);
  Sub(c, a, ac);
  const double n[3] = {ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2], ab[0] * ac[1] - ab[1] * ac[0]};
  if (Dot(n, n) == 0.0) return ClosestOnEdges(a, b, c, p, oPoint);

  // Voronoi regions of the corners, then the edges, then the face.
  Sub(p, a, ap);
  const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
  if (d1 <= 0.0 && d2 <= 0.0) {
    Set(a, oPoint);
    return eOnCorner0;
  }
  double bp[3];
  Sub(p, b, bp);
  const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
  // d4 - d3 is bc · bp, so d4 <= d3 means p does not project past b towards c.
  if (d3 >= 0.0 && d4 <= d3) {
    Set(b, oPoint);
    return eOnCorner0 + 1;
  }
  // vc is c's unnormalised barycentric weight; zero or negative puts p on or beyond line ab. With
  // a (0,0,0), b (4,0,0), c (0,4,0), p (1,-2,0): d1 = 4, d3 = -12, vc = -128, so the parameter is
  // 4 / 16 and the answer (1,0,0).
  const double vc = d1 * d4 - d3 * d2;
  if (vc <= 0.0 && d1 >= 0.0 && d3 <= 0.0) {
    Lerp(a, b, d1 / (d1 - d3), oPoint);
    return eOnEdge0;
  }
  double cp[3];
  Sub(p, c, cp);
  const double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
  if (d6 >= 0.0 && d5 <= d6) {
    Set(c, oPoint);
    return eOnCorner0 + 2;
  }
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0 && d2 >= 0.0 && d6 <= 0.0) {
    // Edge c -> a is edge 2.
    Lerp(a, c, d2 / (d2 - d6), oPoint);
    return eOnEdge0 + 2;
  }
  const double va = d3 * d6 - d5 * d4;
  if (va <= 0.0 && (d4 - d3) >= 0.0 && (d5 - d6) >= 0.0) {
    // The two differences are bc · bp and cb · cp; they add up to the squared length of bc.
    Lerp(b, c, (d4 - d3) / ((d4 - d3) + (d5 - d6)), oPoint);
    return eOnEdge0 + 1;
  }
  // The negated test below also sends a NaN sum to the edges.
  const double sum = va + vb + vc;
  // Nearly flat beyond what the tests above resolve.
  if (!(sum > 0.0)) return ClosestOnEdges(a, b, c, p, oPoint);
  const double v = vb / sum, w = vc / sum;
  oPoint[0] = a[0] + ab[0] * v + ac[0] * w;
  oPoint[1] = a[1] + ab[1] * v + ac[1] * w;
  oPoint[2] = a[2] + ab[2] * v + ac[2] * w;
  return eInside;
}

double MoxCldDistance2ToSegment(const double* u, const double* v, const double* p) {
  double q[3];
  // Edge number 0 is arbitrary, since the region is discarded.
  ClosestOnSegment(u, v, 0, p, q);
  return Dist2(q, p);
}
