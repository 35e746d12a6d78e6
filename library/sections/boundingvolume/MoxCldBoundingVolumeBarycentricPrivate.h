#pragma once
// Barycentric coordinates of a point in a triangle, for the segment-triangle
// test only. Private stand-in until the library's barycentric utility is in
// place; it follows the same rules so the two can be swapped.

#include "MoxMathPoint.h"
#include "MoxMathVector.h"
#include "MoxTolerance.h"
#include "MoxTypes.h"

// oL0, oL1, oL2 are the areas of (P, B, C), (P, C, A) and (P, A, B) over the
// area of (A, B, C), each negative when its sub-triangle faces the other way.
// FALSE, and nothing written, when the area of ABC is below the tolerance's
// EpsilonForLengthTest.
inline MoxBoolean MoxCldBoundingVolumeBarycentric(const MoxMathPoint& iA, const MoxMathPoint& iB,
                                                  const MoxMathPoint& iC, const MoxMathPoint& iP, double& oL0,
                                                  double& oL1, double& oL2, const MoxTolerance& iTol) {
  const MoxMathVector normal = (iB - iA).Cross(iC - iA);
  const double area = normal.Norm() / 2.0;
  if (area < iTol.EpsilonForLengthTest()) return FALSE;
  auto signedRatio = [&](const MoxMathPoint& iU, const MoxMathPoint& iV) {
    const MoxMathVector sub = (iU - iP).Cross(iV - iP);
    const double ratio = sub.Norm() / 2.0 / area;
    return sub.Dot(normal) < 0.0 ? -ratio : ratio;
  };
  oL0 = signedRatio(iB, iC);
  oL1 = signedRatio(iC, iA);
  oL2 = signedRatio(iA, iB);
  return TRUE;
}
