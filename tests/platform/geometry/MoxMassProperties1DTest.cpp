/*
 * Checks the length of a curve against values known in closed form: a polyline, a curve shrunk to
 * a point, a null curve and a half circle.
 */
#include "MoxMassProperties1D.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MoxMathConstants.h"
#include "MoxNurbsCurve.h"
#include "MoxTestArcCurve.h"

namespace {
TEST(MoxMassProperties1DTest, LengthOfAPolylineIsTheSumOfItsSpans) {
  const MoxMathPoint pts[3] = {{0, 0, 0}, {3, 4, 0}, {3, 4, 2}};
  MoxNurbsCurve* curve = new MoxNurbsCurve(nullptr, 3, pts);
  // The first span is a 3-4-5 triangle's long side, 5, and the second rises by 2, which gives 7.
  EXPECT_DOUBLE_EQ(MoxMassProperties1D(curve).GetLength(), 7.0);
  curve->Release();
}

TEST(MoxMassProperties1DTest, LengthZeroForAPointCurveAndForNull) {
  const MoxMathPoint pts[2] = {{1, 1, 1}, {1, 1, 1}};
  MoxNurbsCurve* curve = new MoxNurbsCurve(nullptr, 2, pts);
  EXPECT_EQ(MoxMassProperties1D(curve).GetLength(), 0.0);
  EXPECT_EQ(MoxMassProperties1D(nullptr).GetLength(), 0.0);
  curve->Release();
}

TEST(MoxMassProperties1DTest, LengthOfACurvedCurve) {
  const MoxTestArcCurve half(MoxPI);
  // The arc has radius 1 and spans pi, so its length is pi. The margin is there because a curved
  // length is approximated, while a polyline's is a plain sum.
  EXPECT_NEAR(MoxMassProperties1D(&half).GetLength(), MoxPI, 1e-5);
}
}  // namespace
