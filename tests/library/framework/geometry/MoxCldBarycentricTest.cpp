/*
 * Checks barycentric coordinates for segments, triangles and tetrahedra against values worked out
 * by hand. Each call writes one weight per corner, some forms also the length, area or volume, and
 * returns FALSE without writing when the element is degenerate. The points are chosen inside, on
 * corners and outside, where weights turn negative.
 */
#include "MoxCldBarycentric.h"

#include <gtest/gtest.h>

#include "MoxMathPoint.h"
#include "MoxTolerance.h"

namespace {

const MoxTolerance& Tol() { return MoxGetDefaultTolerance(); }

TEST(MoxCldBarycentric, SegmentCoordinates) {
  const MoxMathPoint a(1, 0, 0), b(3, 0, 0);
  struct Case {
    MoxMathPoint p;
    double l0, l1;
  } cases[] = {
      {MoxMathPoint(1, 0, 0), 1.0, 0.0},   // at A
      {MoxMathPoint(3, 0, 0), 0.0, 1.0},   // at B
      {MoxMathPoint(1.5, 0, 0), 0.75, 0.25},
      {MoxMathPoint(4, 0, 0), -0.5, 1.5},  // beyond B
      {MoxMathPoint(0, 0, 0), 1.5, -0.5},  // before A
  };
  // On the segment of length 2, x = 1.5 is 0.5 from A, so l1 = 0.5 / 2 = 0.25 and l0 = 0.75. At x
  // = 4, one unit past B, l0 = -1 / 2 and l1 = 3 / 2.
  for (const Case& c : cases) {
    double l0 = 9, l1 = 9, length = 0;
    ASSERT_TRUE(MoxCldBarycentric::ComputeBarycentricCoordinates(a, b, c.p, l0, l1, length, Tol()));
    EXPECT_DOUBLE_EQ(l0, c.l0) << c.p.GetX();
    EXPECT_DOUBLE_EQ(l1, c.l1) << c.p.GetX();
    EXPECT_DOUBLE_EQ(length, 2.0);
  }
  // Off the line the values are distance ratios.
  double l0, l1;
  ASSERT_TRUE(MoxCldBarycentric::ComputeBarycentricCoordinates(a, b, MoxMathPoint(2, 1, 0), l0, l1, Tol()));
  // The point is sqrt(2) from both ends, so each value is about 0.707 and their sum is not 1.
  EXPECT_DOUBLE_EQ(l0, std::sqrt(2.0) / 2);
  EXPECT_DOUBLE_EQ(l1, std::sqrt(2.0) / 2);
}

TEST(MoxCldBarycentric, TriangleCoordinates) {
  const MoxMathPoint a(0, 0, 0), b(2, 0, 0), c(0, 2, 0);
  double l0, l1, l2, area;
  ASSERT_TRUE(MoxCldBarycentric::ComputeBarycentricCoordinates(a, b, c, MoxMathPoint(0.5, 0.5, 0), l0, l1, l2, area,
                                                               Tol()));
  // Each weight is the area of the triangle opposite its corner over the whole area of 2: 1 / 2
  // for A, 0.5 / 2 for B and for C.
  EXPECT_DOUBLE_EQ(l0, 0.5);
  EXPECT_DOUBLE_EQ(l1, 0.25);
  EXPECT_DOUBLE_EQ(l2, 0.25);
  EXPECT_DOUBLE_EQ(area, 2.0);
  // Outside across BC: the first coordinate turns negative, the sum stays 1.
  ASSERT_TRUE(MoxCldBarycentric::ComputeBarycentricCoordinates(a, b, c, MoxMathPoint(2, 2, 0), l0, l1, l2, Tol()));
  EXPECT_DOUBLE_EQ(l0, -1.0);
  EXPECT_DOUBLE_EQ(l1 + l2, 2.0);
  // The packed form puts the three weights in x, y and z, so corner B itself reads (0, 1, 0).
  MoxMathPoint packed;
  ASSERT_TRUE(MoxCldBarycentric::ComputeBarycentricCoordinates(a, b, c, b, packed, Tol()));
  EXPECT_EQ(packed, MoxMathPoint(0, 1, 0));
}

// Covers a segment with equal ends, three points on a line and four points in a plane. The 9s must
// survive all three calls.
TEST(MoxCldBarycentric, DegenerateElementsWriteNothing) {
  const MoxMathPoint a(0, 0, 0), b(1, 0, 0), d(2, 0, 0);
  double l0 = 9, l1 = 9, l2 = 9, l3 = 9, size = 9;
  EXPECT_FALSE(MoxCldBarycentric::ComputeBarycentricCoordinates(a, a, b, l0, l1, size, Tol()));
  EXPECT_FALSE(MoxCldBarycentric::ComputeBarycentricCoordinates(a, b, d, b, l0, l1, l2, size, Tol()));
  EXPECT_FALSE(
      MoxCldBarycentric::ComputeBarycentricCoordinates(a, b, MoxMathPoint(0, 1, 0), d, b, l0, l1, l2, l3, size, Tol()));
  EXPECT_EQ(l0, 9);
  EXPECT_EQ(l1, 9);
  EXPECT_EQ(l2, 9);
  EXPECT_EQ(l3, 9);
  EXPECT_EQ(size, 9);
}

// Fine scans have triangles of area below the length epsilon (the 871k
// dragon's edges are about 2e-5 long); only flat ones are degenerate.
TEST(MoxCldBarycentric, SmallTrianglesAreNotDegenerate) {
  // This triangle has area 5e-11 and must be accepted, while the needle below has five times that
  // area and must be refused. Area alone therefore cannot decide what is degenerate.
  const double e = 1e-5;
  const MoxMathPoint a(0, 0, 0), b(e, 0, 0), c(0, e, 0), p(e / 4, e / 4, 0);
  double l0 = 0, l1 = 0, l2 = 0, area = 0;
  ASSERT_TRUE(MoxCldBarycentric::ComputeBarycentricCoordinates(a, b, c, p, l0, l1, l2, area, Tol()));
  EXPECT_NEAR(l0, 0.5, 1e-12);
  EXPECT_NEAR(l1, 0.25, 1e-12);
  EXPECT_NEAR(l2, 0.25, 1e-12);
  EXPECT_DOUBLE_EQ(area, 0.5 * e * e);
  // A needle 10 long and 5e-11 high is flat although its area is 2.5e-10.
  EXPECT_FALSE(MoxCldBarycentric::ComputeBarycentricCoordinates(a, MoxMathPoint(10, 0, 0), MoxMathPoint(5, 5e-11, 0), p,
                                                                l0, l1, l2, area, Tol()));
}

TEST(MoxCldBarycentric, TetrahedronCoordinates) {
  const MoxMathPoint a(0, 0, 0), b(1, 0, 0), c(0, 1, 0), d(0, 0, 1);
  double l0, l1, l2, l3, volume;
  ASSERT_TRUE(MoxCldBarycentric::ComputeBarycentricCoordinates(a, b, c, d, MoxMathPoint(0.1, 0.2, 0.3), l0, l1, l2,
                                                               l3, volume, Tol()));
  // The last three weights equal x, y and z here, and the first is what remains: 1 - 0.6 = 0.4.
  EXPECT_NEAR(l0, 0.4, 1e-15);
  EXPECT_NEAR(l1, 0.1, 1e-15);
  EXPECT_NEAR(l2, 0.2, 1e-15);
  EXPECT_NEAR(l3, 0.3, 1e-15);
  EXPECT_DOUBLE_EQ(volume, 1.0 / 6);
  // The same with the tetrahedron turned inside out: coordinates do not change.
  ASSERT_TRUE(MoxCldBarycentric::ComputeBarycentricCoordinates(a, c, b, d, MoxMathPoint(0.1, 0.2, 0.3), l0, l1, l2,
                                                               l3, Tol()));
  // The second corner is now c, so the weights 0.1 and 0.2 trade places along with their corners.
  EXPECT_NEAR(l1, 0.2, 1e-15);
  EXPECT_NEAR(l2, 0.1, 1e-15);
}

}  // namespace
