/*
 * Checks points and vectors as separate types: a difference of points is a vector, and a point
 * plus a vector is a point. The later tests cover lengths, angles and the parallel and orthogonal
 * predicates. Most of their effort goes to zero, tiny and nearly parallel input, where results
 * must stay defined.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MoxMathPoint.h"
#include "MoxMathVector.h"

TEST(MoxMathPoint, DefaultsToOriginAndIndexesCoordinates) {
  MoxMathPoint p;
  EXPECT_EQ(p, MoxMathPoint(0, 0, 0));
  p[0] = 1; p[1] = 2; p[2] = 3;
  double c[3];
  p.GetCoord(c);
  EXPECT_EQ(c[0], 1); EXPECT_EQ(c[1], 2); EXPECT_EQ(c[2], 3);
  EXPECT_EQ(p.GetY(), 2);
}

TEST(MoxMathPoint, ArithmeticForDifferencesAndCentroids) {
  const MoxMathPoint a(1, 2, 3), b(4, 6, 3);
  const MoxMathVector d = b - a;
  EXPECT_EQ(d, MoxMathVector(3, 4, 0));
  EXPECT_EQ(a + d, b);
  EXPECT_EQ(b - d, a);
  // Adding points makes sense only as a step towards a centroid: (1+4, 2+6, 3+3) / 2.
  EXPECT_EQ((a + b) / 2.0, MoxMathPoint(2.5, 4, 3));
  EXPECT_EQ(a * 2.0, MoxMathPoint(2, 4, 6));
  EXPECT_DOUBLE_EQ(a.DistanceTo(b), 5.0);
  EXPECT_DOUBLE_EQ(a.SquareDistanceTo(b), 25.0);
}

TEST(MoxMathPointDeathTest, IndexOutOfRangeIsFatal) {
  MoxMathPoint p;
  // Index 3 is one past z and must end the process, even for a write.
  EXPECT_DEATH(p[3] = 1.0, "AssertionFailed:i >= 0 && i <= 2");
}

TEST(MoxMathVector, CrossDotAndNorms) {
  const MoxMathVector x(1, 0, 0), y(0, 1, 0);
  EXPECT_EQ(x.Cross(y), MoxMathVector(0, 0, 1));
  EXPECT_EQ(x ^ y, MoxMathVector(0, 0, 1));
  EXPECT_EQ(x.Dot(y), 0.0);
  const MoxMathVector v(3, 4, 12);
  EXPECT_DOUBLE_EQ(v.Norm(), 13.0);
  EXPECT_DOUBLE_EQ(v.SquareNorm(), 169.0);
  MoxMathVector w = -v;
  // -v + 2v gives v back exactly, since these small integers carry no rounding.
  w += v * 2.0;
  EXPECT_EQ(w, v);
  EXPECT_EQ(2.0 * v / 2.0, v);
}

TEST(MoxMathVector, NormalizeRefusesZeroAndLeavesItUnchanged) {
  MoxMathVector zero;
  // FALSE tells the caller that there is no direction; the vector keeps its zeros instead of
  // becoming NaN.
  EXPECT_EQ(zero.Normalize(), FALSE);
  EXPECT_EQ(zero, MoxMathVector(0, 0, 0));
  EXPECT_EQ(zero.GetNormalized(), MoxMathVector(0, 0, 0));

  MoxMathVector v(0, 3, 4);
  EXPECT_EQ(v.Normalize(), TRUE);
  EXPECT_DOUBLE_EQ(v.Norm(), 1.0);
  EXPECT_DOUBLE_EQ(v.GetZ(), 0.8);

  // The square of 1e-200 underflows to 0, so the computed length is 0. Dividing by it would break
  // the components.
  MoxMathVector tiny(1e-200, 0, 0);  // squares underflow: refused, not NaN
  tiny.Normalize();
  EXPECT_FALSE(std::isnan(tiny.GetX()));
}

TEST(MoxMathVector, AngleIsInZeroPiAndZeroForZeroVectors) {
  const double pi = std::acos(-1.0);
  const MoxMathVector x(1, 0, 0);
  EXPECT_DOUBLE_EQ(x.GetAngleTo(MoxMathVector(0, 2, 0)), pi / 2);
  EXPECT_DOUBLE_EQ(x.GetAngleTo(MoxMathVector(-3, 0, 0)), pi);
  EXPECT_DOUBLE_EQ(x.GetAngleTo(MoxMathVector(5, 0, 0)), 0.0);
  // The cosine of 1e-8 rounds to 1, so an arc cosine would return 0 here. The narrow tolerance
  // demands a method that also uses the sine.
  EXPECT_NEAR(x.GetAngleTo(MoxMathVector(1, 1e-8, 0)), 1e-8, 1e-20);
  EXPECT_EQ(x.GetAngleTo(MoxMathVector()), 0.0);
}

TEST(MoxMathVector, ParallelAndOrthogonalCases) {
  struct Case {
    MoxMathVector a, b;
    MoxBoolean parallel, orthogonal;
  };
  // A zero vector counts as both parallel and orthogonal to anything. The last row has a cross
  // product of only 1e-18, but relative to the lengths its sine is 1, so the vectors are not
  // parallel.
  const Case cases[] = {
      {{1, 0, 0}, {2, 0, 0}, TRUE, FALSE},
      {{1, 0, 0}, {-1e6, 0, 0}, TRUE, FALSE},         // opposite sense
      {{1, 1, 0}, {1, 1 + 1e-12, 0}, TRUE, FALSE},    // near collinear
      {{1, 0, 0}, {1, 1e-3, 0}, FALSE, FALSE},
      {{1, 0, 0}, {0, 0, 7}, FALSE, TRUE},
      {{0, 0, 0}, {1, 2, 3}, TRUE, TRUE},             // zero: no direction
      {{0, 0, 0}, {0, 0, 0}, TRUE, TRUE},
      {{1e-9, 0, 0}, {0, 1e-9, 0}, FALSE, TRUE},      // relative, not absolute
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.IsParallel(c.b), c.parallel) << c.a.GetX() << " " << c.b.GetY();
    // The arguments are swapped to show that the answer does not depend on their order.
    EXPECT_EQ(c.b.IsParallel(c.a), c.parallel);
    EXPECT_EQ(c.a.IsOrthogonal(c.b), c.orthogonal) << c.a.GetX() << " " << c.b.GetY();
  }
  // An angle of 0.001 fails the default tolerance in the table but passes with 0.01.
  EXPECT_EQ(MoxMathVector(1, 0, 0).IsParallel(MoxMathVector(1, 1e-3, 0), 1e-2), TRUE);
}
