#pragma once
// Barycentric coordinates of a point with respect to a segment, a triangle
// or a tetrahedron. Static operations only, O(1) each.
//
// Each answers FALSE, and writes nothing, when the reference element is
// degenerate: its length, its smallest height (a triangle) or its volume is
// below the tolerance's EpsilonForLengthTest. For a point off the element's line or plane the
// coordinates are ratios of distances, areas or volumes, signed so that they
// keep their usual meaning on the element itself.

#include "MoxTypes.h"

class MoxMathPoint;
class MoxTolerance;

class MoxCldBarycentric {
 public:
  // Segment AB: l0 = |BP| / |AB|, negative when P lies beyond B; l1 = |AP| /
  // |AB|, negative when P lies before A.
  static MoxBoolean ComputeBarycentricCoordinates(const MoxMathPoint& iA, const MoxMathPoint& iB,
                                                  const MoxMathPoint& iP, double& oL0, double& oL1,
                                                  const MoxTolerance& iTol);
  static MoxBoolean ComputeBarycentricCoordinates(const MoxMathPoint& iA, const MoxMathPoint& iB,
                                                  const MoxMathPoint& iP, double& oL0, double& oL1,
                                                  double& oLength, const MoxTolerance& iTol);

  // Triangle ABC: l0 = area(P, B, C) / area(A, B, C), and likewise l1 with
  // (P, C, A) and l2 with (P, A, B); each is negative when its sub-triangle
  // is oriented against ABC.
  static MoxBoolean ComputeBarycentricCoordinates(const MoxMathPoint& iA, const MoxMathPoint& iB,
                                                  const MoxMathPoint& iC, const MoxMathPoint& iP, double& oL0,
                                                  double& oL1, double& oL2, const MoxTolerance& iTol);
  static MoxBoolean ComputeBarycentricCoordinates(const MoxMathPoint& iA, const MoxMathPoint& iB,
                                                  const MoxMathPoint& iC, const MoxMathPoint& iP, double& oL0,
                                                  double& oL1, double& oL2, double& oArea,
                                                  const MoxTolerance& iTol);
  // The same, the three values as the coordinates x, y, z of one point.
  static MoxBoolean ComputeBarycentricCoordinates(const MoxMathPoint& iA, const MoxMathPoint& iB,
                                                  const MoxMathPoint& iC, const MoxMathPoint& iP,
                                                  MoxMathPoint& oCoordinates, const MoxTolerance& iTol);

  // Tetrahedron ABCD: li is the signed volume with the i-th vertex replaced
  // by P over the signed volume of ABCD.
  static MoxBoolean ComputeBarycentricCoordinates(const MoxMathPoint& iA, const MoxMathPoint& iB,
                                                  const MoxMathPoint& iC, const MoxMathPoint& iD,
                                                  const MoxMathPoint& iP, double& oL0, double& oL1, double& oL2,
                                                  double& oL3, const MoxTolerance& iTol);
  static MoxBoolean ComputeBarycentricCoordinates(const MoxMathPoint& iA, const MoxMathPoint& iB,
                                                  const MoxMathPoint& iC, const MoxMathPoint& iD,
                                                  const MoxMathPoint& iP, double& oL0, double& oL1, double& oL2,
                                                  double& oL3, double& oVolume, const MoxTolerance& iTol);
};
