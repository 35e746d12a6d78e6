/*
 * Measures triangles and polygons from their points alone, keeping no state between calls. Cosines
 * and angles all come from one routine that forms the three edge vectors once; the other angle
 * functions call it with null for the lengths they do not want, or take the acos of its cosines.
 * Areas, normals and the dihedral angle rest on cross products instead, so they depend on the
 * order of the corners only through the direction of the normal.
 */
#include "MoxCldTriangleUtil.h"

#include <algorithm>
#include <cmath>

#include "MoxMathPoint.h"
#include "MoxMathSetOfPoints.h"
#include "MoxMathVector.h"
#include "MoxTolerance.h"

namespace {

void Put(double* oValue, double iValue) {
  if (oValue) *oValue = iValue;
}

// Cosine of the angle between two edge vectors leaving one corner.
double Cosine(const MoxMathVector& iU, double iLengthU, const MoxMathVector& iW, double iLengthW,
              double iSmallLength) {
  // Tested before the division, so a zero-length edge cannot divide by zero. The 0 turns into pi/2
  // under acos: three coinciding corners report pi/2 each, a sum of 3pi/2.
  if (iLengthU <= iSmallLength || iLengthW <= iSmallLength) return 0.0;
  // Rounding can push the quotient of parallel edges just past 1, where acos would return NaN.
  return std::clamp(iU.Dot(iW) / (iLengthU * iLengthW), -1.0, 1.0);
}

}  // namespace

void MoxCldTriangleUtil::GetTriangleEdgeLengths(const MoxMathPoint& iP0, const MoxMathPoint& iP1,
                                                const MoxMathPoint& iP2, double* oL0, double* oL1, double* oL2) {
  Put(oL0, iP0.DistanceTo(iP1));
  Put(oL1, iP1.DistanceTo(iP2));
  Put(oL2, iP2.DistanceTo(iP0));
}

void MoxCldTriangleUtil::GetTriangleEdgeLengthsAngleCosines(const MoxMathPoint& iP0, const MoxMathPoint& iP1,
                                                            const MoxMathPoint& iP2, double* oL0, double* oL1,
                                                            double* oL2, double* oC0, double* oC1, double* oC2) {
  // The edges run head to tail round the triangle, so at each corner one arrives and one leaves.
  const MoxMathVector e0 = iP1 - iP0, e1 = iP2 - iP1, e2 = iP0 - iP2;
  const double l0 = e0.Norm(), l1 = e1.Norm(), l2 = e2.Norm();
  const double small = MoxGetDefaultTolerance().GetSmallLength();
  Put(oL0, l0);
  Put(oL1, l1);
  Put(oL2, l2);
  // The arriving edge is negated so that both vectors leave the corner; otherwise the cosine would
  // belong to pi minus the angle. For (0,0), (1,0), (0,1), corner 1 has (-1,1) and (-1,0): 1 /
  // sqrt(2), or 45 degrees.
  Put(oC0, Cosine(e0, l0, -e2, l2, small));
  Put(oC1, Cosine(e1, l1, -e0, l0, small));
  Put(oC2, Cosine(e2, l2, -e1, l1, small));
}

void MoxCldTriangleUtil::GetTriangleAngleCosines(const MoxMathPoint& iP0, const MoxMathPoint& iP1,
                                                 const MoxMathPoint& iP2, double* oC0, double* oC1, double* oC2) {
  GetTriangleEdgeLengthsAngleCosines(iP0, iP1, iP2, nullptr, nullptr, nullptr, oC0, oC1, oC2);
}

void MoxCldTriangleUtil::GetTriangleAngles(const MoxMathPoint& iP0, const MoxMathPoint& iP1, const MoxMathPoint& iP2,
                                           double* oA0, double* oA1, double* oA2) {
  GetTriangleEdgeLengthsAngles(iP0, iP1, iP2, nullptr, nullptr, nullptr, oA0, oA1, oA2);
}

void MoxCldTriangleUtil::GetTriangleEdgeLengthsAngles(const MoxMathPoint& iP0, const MoxMathPoint& iP1,
                                                      const MoxMathPoint& iP2, double* oL0, double* oL1, double* oL2,
                                                      double* oA0, double* oA1, double* oA2) {
  double c0, c1, c2;
  GetTriangleEdgeLengthsAngleCosines(iP0, iP1, iP2, oL0, oL1, oL2, &c0, &c1, &c2);
  Put(oA0, std::acos(c0));
  Put(oA1, std::acos(c1));
  Put(oA2, std::acos(c2));
}

double MoxCldTriangleUtil::GetTriangleArea(const MoxMathPoint& iP0, const MoxMathPoint& iP1,
                                           const MoxMathPoint& iP2) {
  return 0.5 * (iP1 - iP0).Cross(iP2 - iP0).Norm();
}

MoxBoolean MoxCldTriangleUtil::GetTriangleNormal(const MoxMathPoint& iP0, const MoxMathPoint& iP1,
                                                 const MoxMathPoint& iP2, MoxMathVector& oNormal) {
  MoxMathVector u = iP1 - iP0, w = iP2 - iP0;
  // With unit edges the limit below judges shape, not size. Only the angle at p0 counts: a needle
  // with its 0.0005 rad tip at p0 is refused, yet passes when listed from another corner.
  u.Normalize();
  w.Normalize();
  MoxMathVector n = u.Cross(w);
  const double norm = n.Norm();
  // Written as a negated test so that a NaN norm is refused too.
  if (!(norm > 0.001)) return FALSE;
  oNormal = n / norm;
  return TRUE;
}

double MoxCldTriangleUtil::GetPolygonArea(const MoxMathSetOfPoints& iPoints) {
  const int n = iPoints.GetNumberOfPoints();
  MoxMathVector s;
  // Each term depends on the origin, but those parts cancel round the closed loop, which the
  // modulus closes. The unit square from (0,0) has terms 0, 1, 1, 0: sum 2, area 1.
  for (int i = 0; i < n; ++i)
    s += iPoints.GetPoint(i).GetVector().Cross(iPoints.GetPoint((i + 1) % n).GetVector());
  // |S . unit(S)| is |S|: the polygon's area vector, whatever its plane.
  const MoxMathVector unit = s.GetNormalized();
  return 0.5 * std::fabs(s.Dot(unit));
}

double MoxCldTriangleUtil::GetDihedralAngle(const MoxMathPoint& iA0, const MoxMathPoint& iA1,
                                            const MoxMathPoint& iA2, const MoxMathPoint& iB0,
                                            const MoxMathPoint& iB1, const MoxMathPoint& iB2) {
  // Corner order sets each normal's side: coplanar triangles give 0 when wound alike and pi when
  // wound oppositely.
  const MoxMathVector na = (iA1 - iA0).Cross(iA2 - iA0).GetNormalized();
  const MoxMathVector nb = (iB1 - iB0).Cross(iB2 - iB0).GetNormalized();
  return na.GetAngleTo(nb);
}
