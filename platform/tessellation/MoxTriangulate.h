#pragma once
// Triangulation of a simple polygon in the plane, without added points.
//
//   iNb           number of corners, n
//   iCoordinates  2n doubles, x0, y0, x1, y1, ...
//   iEdges        2n ints, the boundary edges as pairs of 0-based corners;
//                 they must close one ring through every corner (the ring
//                 is followed from corner 0 along the edges)
//   ioTriangles   receives triples of 0-based corners, appended
//
// The polygon may turn either way, be non-convex and hold runs of collinear
// corners; the triples follow the polygon's own winding (the ring's order),
// and a simple polygon gets n - 2 of them, none of zero area. Fewer triples
// come back when clipping finds no ear (a self-crossing or degenerate
// polygon: what is left is not triangulated), and none when the edges do
// not make one ring or n < 3. Answers the number of triples appended.
// Cost: O(n) for a convex polygon, about O(n r) for r reflex corners.

#include "MoxRawCollint.h"

class MoxHLRMemoryManager;

int Triangulate(MoxHLRMemoryManager& ioManager, int iNb, const double* iCoordinates, const int* iEdges,
                MoxRawCollint& ioTriangles);
