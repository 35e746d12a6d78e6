/*
 * Checks how a curve is cut into points under three bounds: the sag between chord and curve, an
 * angle, and the largest distance between neighbouring points. A tessellator is built from a curve
 * and its limits, and Run has to come before the points and parameters are read; it answers the
 * number of points. Straight, cornered, curved, degenerate and null curves are covered. Point and
 * parameter indices start at 0.
 */
#include "MoxCurveTessellator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MoxGeoFactory.h"
#include "MoxMathConstants.h"
#include "MoxMathSetOfPoints.h"
#include "MoxNurbsCurve.h"
#include "MoxTestArcCurve.h"

namespace {
// Call after Run. Parameters must rise strictly, which also rules out repeated points at a corner;
// the factor on the step allows for rounding only.
void ExpectIncreasingAndStepBound(const MoxCurveTessellator& iTess, double iStep) {
  for (int i = 1; i < iTess.GetNumberOfPoints(); ++i) {
    EXPECT_GT(iTess.GetParam(i).GetParam(), iTess.GetParam(i - 1).GetParam()) << i;
    EXPECT_LE(iTess.GetPoint(i).DistanceTo(iTess.GetPoint(i - 1)), iStep * (1 + 1e-12)) << i;
  }
}

TEST(MoxCurveTessellatorTest, StraightSegmentCutByTheStep) {
  const MoxMathPoint pts[2] = {{0, 0, 0}, {10, 0, 0}};
  MoxNurbsCurve* line = new MoxNurbsCurve(nullptr, 2, pts);
  // A length of 10 with a step of at most 3 needs four pieces, since three would be 3.33 long.
  // Equal pieces of 2.5 give five points, with parameters 0.25 apart.
  MoxCurveTessellator tess(line, line->GetLimits(), 0.0, MoxPI / 4, 3.0);
  ASSERT_EQ(tess.Run(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(tess.GetPoint(i).GetX(), 2.5 * i, 1e-12);
    EXPECT_EQ(tess.GetPoint(i).GetY(), 0.0);
    EXPECT_NEAR(tess.GetParam(i).GetParam(), 0.25 * i, 1e-12);
  }
  line->Release();
}

TEST(MoxCurveTessellatorTest, APolylineKeepsEveryCornerInsideTheLimits) {
  const MoxMathPoint pts[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}, {2, 3, 0}};
  MoxNurbsCurve* stairs = new MoxNurbsCurve(nullptr, 5, pts);
  // The limits fall in the middle of the first and last spans, so the ends are (0.5, 0, 0) and (2,
  // 2, 0), and the corners at parameters 1, 2 and 3 lie inside.
  MoxCurveTessellator tess(stairs, MoxCrvLimits(MoxCrvParam(0.5), MoxCrvParam(3.5)), 0.1, MoxPI / 4, 0.4);
  tess.Run();
  ExpectIncreasingAndStepBound(tess, 0.4);
  EXPECT_EQ(tess.GetPoint(0), MoxMathPoint(0.5, 0, 0));
  EXPECT_EQ(tess.GetPoint(tess.GetNumberOfPoints() - 1), MoxMathPoint(2, 2, 0));
  // Counts exact matches, so a corner that was merely approached, skipped or given twice changes
  // the total of 3.
  int corners = 0;
  for (int i = 0; i < tess.GetNumberOfPoints(); ++i)
    for (int k = 1; k <= 3; ++k) corners += tess.GetPoint(i) == pts[k];
  EXPECT_EQ(corners, 3);
  MoxMathSetOfPoints all;
  tess.GetPoints(all);
  EXPECT_EQ(all.GetNumberOfPoints(), tess.GetNumberOfPoints());
  stairs->Release();
}

TEST(MoxCurveTessellatorTest, ACurvedCurveWithinSagAndAngle) {
  const MoxTestArcCurve arc(MoxPI);
  // Here the sag is the tightest bound: 1 - cos(a / 2) <= 0.001 allows a of about 0.089, well
  // under what the step of 0.5 or the angle would allow.
  const double sag = 1e-3, angle = MoxPI / 4, step = 0.5;
  MoxCurveTessellator tess(&arc, arc.GetLimits(), sag, angle, step);
  ASSERT_GE(tess.Run(), 2);
  ExpectIncreasingAndStepBound(tess, step);
  EXPECT_EQ(tess.GetParam(0).GetParam(), 0.0);
  EXPECT_EQ(tess.GetParam(tess.GetNumberOfPoints() - 1).GetParam(), MoxPI);
  for (int i = 1; i < tess.GetNumberOfPoints(); ++i) {
    // A chord of the unit circle over angle a departs from it by 1 - cos(a / 2).
    const double a = tess.GetParam(i).GetParam() - tess.GetParam(i - 1).GetParam();
    EXPECT_LE(1 - std::cos(a / 2), sag * 1.01) << i;
    // Half the arc's angle is the angle between the chord and the tangent at either end, which is
    // what the angle bound limits.
    EXPECT_LE(a / 2, angle) << i;
  }
}

TEST(MoxCurveTessellatorTest, ACurveOfNoLengthGivesItsTwoEndsAndNullNothing) {
  // Both points coincide, so the length is zero while the parameter range is still 0 to 1. The two
  // ends are kept although they are equal.
  const MoxMathPoint pts[2] = {{1, 2, 3}, {1, 2, 3}};
  MoxGeoFactory* factory = new MoxGeoFactory(0.01);
  MoxNurbsCurve* point = new MoxNurbsCurve(factory, 2, pts);
  MoxCurveTessellator tess(point, point->GetLimits(), 0.0, MoxPI / 4, 1.0);
  ASSERT_EQ(tess.Run(), 2);
  EXPECT_EQ(tess.GetPoint(0), tess.GetPoint(1));
  MoxCurveTessellator none(nullptr, MoxCrvLimits(), 0.0, MoxPI / 4, 1.0);
  EXPECT_EQ(none.Run(), 0);
  point->Release();
  factory->Release();
}
}  // namespace
