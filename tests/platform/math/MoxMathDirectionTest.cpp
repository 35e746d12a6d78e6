/*
 * Checks a direction that scales its input to unit length, and an axis system that stores
 * directions as given. A zero input cannot be scaled, so it stays zero and is reported as invalid.
 */
#include <gtest/gtest.h>

#include "MoxMathAxis.h"
#include "MoxMathDirection.h"

TEST(MoxMathDirection, NormalisesAndReportsZero) {
  // The input has length 5, so the components become 0, 3/5 and 4/5.
  const MoxMathDirection d(0, 3, 4);
  EXPECT_DOUBLE_EQ(d.GetY(), 0.6);
  EXPECT_DOUBLE_EQ(d.GetVector().Norm(), 1.0);
  EXPECT_EQ(d.IsValid(), TRUE);
  // The default is the x direction, not zero, so it is usable at once.
  EXPECT_EQ(MoxMathDirection().GetVector(), MoxMathVector(1, 0, 0));
  const MoxMathDirection zero(0, 0, 0);
  EXPECT_EQ(zero.IsValid(), FALSE);
  EXPECT_EQ(zero.GetVector(), MoxMathVector(0, 0, 0));
  const MoxMathVector& v = d;  // usable wherever a vector is
  EXPECT_DOUBLE_EQ(v.GetZ(), 0.8);
}

TEST(MoxMathAxis, DefaultIsWorldAxes) {
  MoxMathAxis axis;
  EXPECT_EQ(axis.GetOrigin(), MoxMathPoint(0, 0, 0));
  EXPECT_EQ(axis.GetFirstDirection(), MoxMathVector(1, 0, 0));
  EXPECT_EQ(axis.GetSecondDirection(), MoxMathVector(0, 1, 0));
  EXPECT_EQ(axis.GetThirdDirection(), MoxMathVector(0, 0, 1));
  axis.SetDirection(1, MoxMathVector(0, 2, 0));
  EXPECT_EQ(axis.GetDirection(1), MoxMathVector(0, 2, 0));  // kept as given
}
