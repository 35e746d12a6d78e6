/*
 * Checks the static triangle functions on raw points, without a mesh. Most inputs are the origin
 * and the unit points on x and y, for which lengths, angles, area and normal are known exactly.
 * Degenerate input gets as much attention as regular input: zero-length edges, nearly collinear
 * corners and polygons with too few points must give defined answers.
 */
#include "MoxCldTriangleUtil.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MoxMathConstants.h"
#include "MoxMathPoint.h"
#include "MoxMathSetOfPoints.h"
#include "MoxMathVector.h"

namespace {

const MoxMathPoint kO(0, 0, 0), kX(1, 0, 0), kY(0, 1, 0);

TEST(MoxCldTriangleUtil, LengthsCosinesAndAnglesOfARightTriangle) {
  double l0, l1, l2, c0, c1, c2, a0, a1, a2;
  // Lengths go by edge, starting with p0 to p1, and cosines go by corner. Edge 1 is therefore the
  // hypotenuse, and c0 belongs to the right angle.
  MoxCldTriangleUtil::GetTriangleEdgeLengthsAngleCosines(kO, kX, kY, &l0, &l1, &l2, &c0, &c1, &c2);
  EXPECT_DOUBLE_EQ(l0, 1.0);
  EXPECT_DOUBLE_EQ(l1, std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(l2, 1.0);
  // An absolute tolerance is needed here, since EXPECT_DOUBLE_EQ allows just a few units in the
  // last place, which is next to nothing around zero.
  EXPECT_NEAR(c0, 0.0, 1e-15);
  EXPECT_DOUBLE_EQ(c1, std::sqrt(0.5));
  EXPECT_DOUBLE_EQ(c2, std::sqrt(0.5));
  MoxCldTriangleUtil::GetTriangleAngles(kO, kX, kY, &a0, &a1, &a2);
  EXPECT_DOUBLE_EQ(a0, MoxPI / 2);
  EXPECT_DOUBLE_EQ(a1, MoxPI / 4);
  EXPECT_EQ(a1, a2);  // the tie rules of the callers rely on exact equality here
  // Null outputs are allowed.
  MoxCldTriangleUtil::GetTriangleEdgeLengthsAngles(kO, kX, kY, nullptr, &l1, nullptr, &a0, nullptr, nullptr);
  EXPECT_DOUBLE_EQ(l1, std::sqrt(2.0));
}

TEST(MoxCldTriangleUtil, DegenerateCornerHasZeroCosine) {
  // 9 is no possible cosine, so an output left unwritten would show.
  double c0 = 9, c1 = 9, c2 = 9;
  MoxCldTriangleUtil::GetTriangleAngleCosines(kO, kO, kX, &c0, &c1, &c2);
  // Edge 0 has no length: the angles at p0 and p1 are undefined.
  EXPECT_EQ(c0, 0.0);
  EXPECT_EQ(c1, 0.0);
  // Both edges at p2 lead to the same place, so the angle between them is zero and its cosine is
  // 1.
  EXPECT_DOUBLE_EQ(c2, 1.0);
  // Cosines of nearly collinear points stay inside [-1, 1].
  MoxCldTriangleUtil::GetTriangleAngleCosines(kO, MoxMathPoint(1e8, 0, 0), MoxMathPoint(3e8, 1e-9, 0), &c0, &c1,
                                              &c2);
  // Rounding can push a dot product divided by two lengths slightly past 1, and std::acos would
  // then return NaN.
  EXPECT_LE(std::fabs(c0), 1.0);
  EXPECT_LE(std::fabs(c1), 1.0);
  EXPECT_LE(std::fabs(c2), 1.0);
}

TEST(MoxCldTriangleUtil, AreaAndNormal) {
  EXPECT_DOUBLE_EQ(MoxCldTriangleUtil::GetTriangleArea(kO, kX, kY), 0.5);
  MoxMathVector n(7, 7, 7);
  ASSERT_TRUE(MoxCldTriangleUtil::GetTriangleNormal(kO, kX, kY, n));
  EXPECT_EQ(n, MoxMathVector(0, 0, 1));
  // Swapping two corners reverses the winding and so flips the normal.
  ASSERT_TRUE(MoxCldTriangleUtil::GetTriangleNormal(kO, kY, kX, n));
  EXPECT_EQ(n, MoxMathVector(0, 0, -1));
  // Refills the vector with a marker value, so the last check can prove that the failing calls
  // leave the output untouched.
  n.SetCoord(7, 7, 7);
  EXPECT_FALSE(MoxCldTriangleUtil::GetTriangleNormal(kO, kX, MoxMathPoint(2, 0, 0), n));
  // The cross product of the edges from kO has length 0.0005 and the edges are 1 and about 2 long,
  // so the sine there is about 0.00025.
  EXPECT_FALSE(MoxCldTriangleUtil::GetTriangleNormal(kO, kX, MoxMathPoint(2, 0.0005, 0), n));  // sine below 0.001
  EXPECT_FALSE(MoxCldTriangleUtil::GetTriangleNormal(kO, kO, kX, n));
  EXPECT_EQ(n, MoxMathVector(7, 7, 7));
}

TEST(MoxCldTriangleUtil, PolygonAreaOfAUnitSquareInAnyPlane) {
  const MoxMathVector u = MoxMathVector(1, 2, 2) / 3.0;  // unit
  const MoxMathVector w = MoxMathVector(2, -2, 1) / 3.0;  // unit, orthogonal to u
  const MoxMathPoint origin(5, -3, 10);
  MoxMathSetOfPoints square;
  square.Append(origin);
  square.Append(origin + u);
  square.Append(origin + u + w);
  square.Append(origin + w);
  EXPECT_NEAR(MoxCldTriangleUtil::GetPolygonArea(square), 1.0, 1e-12);
  MoxMathSetOfPoints flat;
  flat.Append(kO);
  flat.Append(kX);
  // Two points, like none, enclose nothing, and the answer is exactly zero.
  EXPECT_EQ(MoxCldTriangleUtil::GetPolygonArea(flat), 0.0);
  EXPECT_EQ(MoxCldTriangleUtil::GetPolygonArea(MoxMathSetOfPoints()), 0.0);
}

// The angle is the one between the two triangle normals. The x-y and x-z triangles give pi / 2,
// the same triangle with reversed winding gives pi, and identical triangles give 0.
TEST(MoxCldTriangleUtil, DihedralAngle) {
  const MoxMathPoint z(0, 0, 1);
  EXPECT_DOUBLE_EQ(MoxCldTriangleUtil::GetDihedralAngle(kO, kX, kY, kO, kX, z), MoxPI / 2);
  EXPECT_DOUBLE_EQ(MoxCldTriangleUtil::GetDihedralAngle(kO, kX, kY, kO, kY, kX), MoxPI);
  EXPECT_EQ(MoxCldTriangleUtil::GetDihedralAngle(kO, kX, kY, kO, kX, kY), 0.0);
}

}  // namespace
