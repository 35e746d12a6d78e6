#pragma once
// Point-point and point-line distance, and the projection of a point on a
// line.

#include "MoxMathLine.h"
#include "MoxMathPoint.h"

inline double Distance(const MoxMathPoint& iA, const MoxMathPoint& iB) { return iA.DistanceTo(iB); }
// Distance to the infinite line (to its origin when its direction is zero).
inline double Distance(const MoxMathPoint& iPoint, const MoxMathLine& iLine) { return iLine.DistanceTo(iPoint); }
// Orthogonal projection on the infinite line.
inline MoxMathPoint Projection(const MoxMathPoint& iPoint, const MoxMathLine& iLine) { return iLine.Project(iPoint); }
