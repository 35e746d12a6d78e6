/*
 * Expresses a point as weights on the corners of a segment, triangle or tetrahedron, each weight
 * being a length, area or volume opposite a corner divided by that of the whole element. The
 * overloads without a measure argument forward to the fuller ones and drop the measure. The fuller
 * ones size the element first, refuse a degenerate one, and write their outputs only after that
 * test. No state is kept between calls.
 */
#include "MoxCldBarycentric.h"

#include <algorithm>
#include <cmath>

#include "MoxMathPoint.h"
#include "MoxMathVector.h"
#include "MoxTolerance.h"

namespace {

// Six times the signed volume of the tetrahedron ABCD.
double SixVolume(const MoxMathPoint& iA, const MoxMathPoint& iB, const MoxMathPoint& iC, const MoxMathPoint& iD) {
  // A scalar triple product, so swapping two corners flips its sign. The origin with the three
  // unit axis points gives 1, for a volume of 1/6.
  return (iB - iA).Cross(iC - iA).Dot(iD - iA);
}

// Area of PQR over the area of the reference triangle whose (unnormalised)
// normal is iNormal, negative when PQR turns the other way.
double AreaRatio(const MoxMathPoint& iP, const MoxMathPoint& iQ, const MoxMathPoint& iR,
                 const MoxMathVector& iNormal, double iNormalNorm) {
  // The norm loses the orientation, so the sign is recovered from the dot product with the
  // reference normal. For a point off the plane the sub-triangles are tilted and keep their full
  // area, so the three ratios can sum to more than 1.
  const MoxMathVector n = (iQ - iP).Cross(iR - iP);
  const double ratio = n.Norm() / iNormalNorm;
  return n.Dot(iNormal) < 0.0 ? -ratio : ratio;
}

}  // namespace

MoxBoolean MoxCldBarycentric::ComputeBarycentricCoordinates(const MoxMathPoint& iA, const MoxMathPoint& iB,
                                                            const MoxMathPoint& iP, double& oL0, double& oL1,
                                                            const MoxTolerance& iTol) {
  double length;
  return ComputeBarycentricCoordinates(iA, iB, iP, oL0, oL1, length, iTol);
}

MoxBoolean MoxCldBarycentric::ComputeBarycentricCoordinates(const MoxMathPoint& iA, const MoxMathPoint& iB,
                                                            const MoxMathPoint& iP, double& oL0, double& oL1,
                                                            double& oLength, const MoxTolerance& iTol) {
  const MoxMathVector ab = iB - iA;
  const double length = ab.Norm();
  // Written as a negated comparison so that a NaN length is refused too.
  if (!(length >= iTol.EpsilonForLengthTest())) return FALSE;
  // Each weight uses the distance to the opposite end. With A at 0, B at 10 and P at 4, l0 is 0.6
  // and l1 is 0.4. With P at 12 the raw values are 0.2 and 1.2, and the sign test below turns l0
  // into -0.2, so the sum is still 1.
  double l0 = iB.DistanceTo(iP) / length;
  double l1 = iA.DistanceTo(iP) / length;
  if ((iB - iP).Dot(ab) < 0.0) l0 = -l0;
  if ((iA - iP).Dot(ab) > 0.0) l1 = -l1;
  oL0 = l0;
  oL1 = l1;
  oLength = length;
  return TRUE;
}

MoxBoolean MoxCldBarycentric::ComputeBarycentricCoordinates(const MoxMathPoint& iA, const MoxMathPoint& iB,
                                                            const MoxMathPoint& iC, const MoxMathPoint& iP,
                                                            double& oL0, double& oL1, double& oL2,
                                                            const MoxTolerance& iTol) {
  double area;
  return ComputeBarycentricCoordinates(iA, iB, iC, iP, oL0, oL1, oL2, area, iTol);
}

MoxBoolean MoxCldBarycentric::ComputeBarycentricCoordinates(const MoxMathPoint& iA, const MoxMathPoint& iB,
                                                            const MoxMathPoint& iC, const MoxMathPoint& iP,
                                                            double& oL0, double& oL1, double& oL2, double& oArea,
                                                            const MoxTolerance& iTol) {
  const MoxMathVector normal = (iB - iA).Cross(iC - iA);
  const double twiceArea = normal.Norm();
  const double area = 0.5 * twiceArea;
  // Degenerate when flat, i.e. its smallest height is below the length
  // epsilon: comparing the area itself with a length would refuse the sound
  // triangles of fine scans (edges of 2e-5 have areas near 1e-10).
  const double longest = std::max({(iB - iA).Norm(), (iC - iB).Norm(), (iA - iC).Norm()});
  // The smallest height is twiceArea / longest; multiplying out avoids dividing by zero when the
  // corners coincide. Sides 3, 4, 5 give 12 / 5 = 2.4. The second test refuses coincident corners,
  // for which the first reads 0 >= 0.
  if (!(twiceArea >= iTol.EpsilonForLengthTest() * longest) || !(area > 0.0)) return FALSE;
  // The corners are passed in cyclic order, so each sub-triangle of an inside point turns the same
  // way as ABC and all three weights come out positive.
  oL0 = AreaRatio(iP, iB, iC, normal, twiceArea);
  oL1 = AreaRatio(iP, iC, iA, normal, twiceArea);
  oL2 = AreaRatio(iP, iA, iB, normal, twiceArea);
  oArea = area;
  return TRUE;
}

MoxBoolean MoxCldBarycentric::ComputeBarycentricCoordinates(const MoxMathPoint& iA, const MoxMathPoint& iB,
                                                            const MoxMathPoint& iC, const MoxMathPoint& iP,
                                                            MoxMathPoint& oCoordinates, const MoxTolerance& iTol) {
  double l0, l1, l2;
  if (!ComputeBarycentricCoordinates(iA, iB, iC, iP, l0, l1, l2, iTol)) return FALSE;
  oCoordinates.SetCoord(l0, l1, l2);
  return TRUE;
}

MoxBoolean MoxCldBarycentric::ComputeBarycentricCoordinates(const MoxMathPoint& iA, const MoxMathPoint& iB,
                                                            const MoxMathPoint& iC, const MoxMathPoint& iD,
                                                            const MoxMathPoint& iP, double& oL0, double& oL1,
                                                            double& oL2, double& oL3, const MoxTolerance& iTol) {
  double volume;
  return ComputeBarycentricCoordinates(iA, iB, iC, iD, iP, oL0, oL1, oL2, oL3, volume, iTol);
}

MoxBoolean MoxCldBarycentric::ComputeBarycentricCoordinates(const MoxMathPoint& iA, const MoxMathPoint& iB,
                                                            const MoxMathPoint& iC, const MoxMathPoint& iD,
                                                            const MoxMathPoint& iP, double& oL0, double& oL1,
                                                            double& oL2, double& oL3, double& oVolume,
                                                            const MoxTolerance& iTol) {
  // The signed value is kept as the divisor: an inverted tetrahedron flips numerator and divisor
  // alike, so inside points still get positive weights. Only the size test and oVolume use the
  // absolute volume.
  const double sixVolume = SixVolume(iA, iB, iC, iD);
  const double volume = std::fabs(sixVolume) / 6.0;
  if (!(volume >= iTol.EpsilonForLengthTest())) return FALSE;
  // P takes the slot of the vertex it replaces, which keeps the orientation comparable. P at A
  // gives 1, 0, 0, 0.
  oL0 = SixVolume(iP, iB, iC, iD) / sixVolume;
  oL1 = SixVolume(iA, iP, iC, iD) / sixVolume;
  oL2 = SixVolume(iA, iB, iP, iD) / sixVolume;
  oL3 = SixVolume(iA, iB, iC, iP) / sixVolume;
  oVolume = volume;
  return TRUE;
}
