#pragma once
// Ear clipping of a simple polygon in the plane, counter-clockwise, given as
// coordinates u, v of its corners 0..n-1 in ring order. Each clipped ear is
// the triple (previous, corner, next) of ring indices, so the triangles keep
// the ring's winding; no point is added. An ear is a corner that turns left
// (strictly) with no corner that is reflex or flat inside or on its
// triangle, so runs of collinear points are cut without zero-area triangles.
// Clipping stops when three corners are left, or when a whole pass round
// the ring finds no ear (degenerate or self-crossing rests): the corners
// left are handed back for the caller to decide. A polygon without a reflex
// or flat corner is not clipped at all: it comes back whole, as convex.
//
// Cost: O(n) for a convex polygon (its fan from corner 0), about O(n r) for
// r reflex corners. The clipper keeps its work arrays between calls.

#include <vector>

class MoxPolygonEarClipper {
 public:
  // Appends the ears' triples (0-based ring indices) to ioTriangles and
  // answers the corners left, in ring order (all of them for iNb <= 3).
  // oConvex: the rest is a convex polygon (the last three corners, or the
  // whole of a convex input), whose fan from its first corner finishes the
  // triangulation; false when clipping found no ear. Valid until the next
  // call.
  // iFlat: a corner whose turn (twice the signed area of its triangle) is
  // not above it counts as flat, so that corners collinear up to rounding
  // make no sliver ear (and a corner that near an ear blocks it).
  const std::vector<int>& Clip(const double* iU, const double* iV, int iNb, std::vector<int>& ioTriangles,
                               bool& oConvex, double iFlat = 0.0);

 private:
  // Whether corner iB, between iA and iC, is an ear.
  bool IsEar(int iA, int iB, int iC) const;
  // Twice the signed area of the triangle (> 0 turning left).
  double Turn(int iA, int iB, int iC) const;
  // Clips ears round the ring; answers the corner where clipping stopped
  // and whether the rest is convex.
  int ClipRing(int iNb, std::vector<int>& ioTriangles, bool& oConvex);

  const double* _u = nullptr;
  const double* _v = nullptr;
  double _flat = 0.0;
  std::vector<int> _prev, _next;    // the ring of corners still in the polygon
  std::vector<char> _removed;       // clipped corners
  std::vector<char> _isReflex;      // corners that still turn right (or not at all)
  std::vector<int> _reflex;         // corners reflex at the start
  std::vector<int> _ring;           // what is left
};
