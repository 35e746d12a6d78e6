#pragma once
// Edge lengths, angles, areas and normals of a triangle given by its three
// corner points p0, p1, p2. Static operations only, O(1) each.
//
// Edge 0 is p0-p1, edge 1 is p1-p2, edge 2 is p2-p0; angle i is the angle at
// corner i. Output pointers may be null for values the caller does not want.

#include "MoxTypes.h"

class MoxMathPoint;
class MoxMathSetOfPoints;
class MoxMathVector;

class MoxCldTriangleUtil {
 public:
  static void GetTriangleEdgeLengths(const MoxMathPoint& iP0, const MoxMathPoint& iP1, const MoxMathPoint& iP2,
                                     double* oL0, double* oL1, double* oL2);
  // The lengths and the cosine at each corner, clamped to [-1, 1]; a cosine
  // is 0 when one of its two edges is not longer than the default
  // tolerance's small length (a degenerate corner has no angle).
  static void GetTriangleEdgeLengthsAngleCosines(const MoxMathPoint& iP0, const MoxMathPoint& iP1,
                                                 const MoxMathPoint& iP2, double* oL0, double* oL1, double* oL2,
                                                 double* oC0, double* oC1, double* oC2);
  static void GetTriangleAngleCosines(const MoxMathPoint& iP0, const MoxMathPoint& iP1, const MoxMathPoint& iP2,
                                      double* oC0, double* oC1, double* oC2);
  // Angles in radians (acos of the cosines above).
  static void GetTriangleAngles(const MoxMathPoint& iP0, const MoxMathPoint& iP1, const MoxMathPoint& iP2,
                                double* oA0, double* oA1, double* oA2);
  static void GetTriangleEdgeLengthsAngles(const MoxMathPoint& iP0, const MoxMathPoint& iP1,
                                           const MoxMathPoint& iP2, double* oL0, double* oL1, double* oL2,
                                           double* oA0, double* oA1, double* oA2);
  // Half the norm of (p1 - p0) x (p2 - p0).
  static double GetTriangleArea(const MoxMathPoint& iP0, const MoxMathPoint& iP1, const MoxMathPoint& iP2);
  // unit(u x w) with u, w the unit edge vectors from p0; FALSE, n untouched,
  // when |u x w| <= 0.001 (the sine of the angle at p0: nearly flat corner).
  static MoxBoolean GetTriangleNormal(const MoxMathPoint& iP0, const MoxMathPoint& iP1, const MoxMathPoint& iP2,
                                      MoxMathVector& oNormal);
  // Area of a planar polygon (the last point joins the first); 0 for fewer
  // than three points or a degenerate polygon.
  static double GetPolygonArea(const MoxMathSetOfPoints& iPoints);
  // Angle in [0, pi] between the normals of triangles a and b; 0 when one of
  // them is degenerate.
  static double GetDihedralAngle(const MoxMathPoint& iA0, const MoxMathPoint& iA1, const MoxMathPoint& iA2,
                                 const MoxMathPoint& iB0, const MoxMathPoint& iB1, const MoxMathPoint& iB2);
};
