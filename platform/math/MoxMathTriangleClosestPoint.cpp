/*
 * Unpacks the four points into plain coordinate arrays, lets MoxCldClosestOnTriangle fill q, and
 * wraps q as a point.
 */
#include "MoxMathTriangleClosestPoint.h"

#include "detail/MoxCldClosestPoint.h"

MoxMathPoint MoxMathTriangleClosestPoint(const MoxMathPoint& iA, const MoxMathPoint& iB, const MoxMathPoint& iC,
                                         const MoxMathPoint& iP) {
  double a[3], b[3], c[3], p[3], q[3];
  iA.GetCoord(a);
  iB.GetCoord(b);
  iC.GetCoord(c);
  iP.GetCoord(p);
  MoxCldClosestOnTriangle(a, b, c, p, q);
  return MoxMathPoint(q);
}
