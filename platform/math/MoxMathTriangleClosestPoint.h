#pragma once
// The point of triangle (a, b, c) closest to p (a corner, a point of an
// edge, or the projection inside). A degenerate triangle answers the
// closest point of its edges. O(1).

#include "MoxMathPoint.h"

MoxMathPoint MoxMathTriangleClosestPoint(const MoxMathPoint& iA, const MoxMathPoint& iB, const MoxMathPoint& iC,
                                         const MoxMathPoint& iP);
