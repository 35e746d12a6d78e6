#pragma once
// Triangulation of a closed polygon in its plane, without added points.
//
// The points are the polygon's corners in order around it, indexed from 0;
// the answer is triples of those indices appended to a list that the caller
// passes empty. The polygon is projected onto the plane's two directions and
// handed to the tessellation's Triangulate: a simple polygon of n corners
// (either winding, non-convex, with runs of collinear corners) gives n - 2
// triples in its own winding seen from the plane's normal side.
//
// Results: TRUE exactly when the list then holds n - 2 triples (so a list
// that was not empty fails the count). Cost: that of Triangulate, about
// O(n r) for r reflex corners.

#include "MoxMathPlane.h"
#include "MoxMathSetOfPoints.h"
#include "MoxRawCollint.h"
#include "MoxTypes.h"

class MoxCldTriangulateOper {
 public:
  MoxCldTriangulateOper() = default;

  // In the given plane (its origin and two directions).
  MoxBoolean Triangulate(const MoxMathSetOfPoints& iPoints, const MoxMathPlane& iPlane,
                         MoxRawCollint& ioTriangles) const;
  // In the least-squares plane of the points; FALSE when it cannot be fitted
  // (fewer than three points, collinear points).
  MoxBoolean Triangulate(const MoxMathSetOfPoints& iPoints, MoxRawCollint& ioTriangles) const;
};
