// Curve parameters, limits and evaluation at a parameter.
#include <gtest/gtest.h>

#include "MoxCrvLimits.h"
#include "MoxCrvParam.h"
#include "MoxListPtrMoxCrvParam.h"
#include "MoxNurbsCurve.h"

namespace {
TEST(MoxCrvParamTest, ComparesWithinTheParameterTolerance) {
  // The offsets are multiples of the class's own tolerance, so the test holds whatever its value:
  // half of it compares equal, twice it compares as smaller or larger.
  const double eps = MoxCrvParam::GetTolerance();
  const MoxCrvParam one(1.0);
  EXPECT_EQ(one.Compare(MoxCrvParam(1.0 + 0.5 * eps)), 0);
  EXPECT_EQ(one.Compare(MoxCrvParam(1.0 + 2 * eps)), -1);
  EXPECT_EQ(one.Compare(MoxCrvParam(1.0 - 2 * eps)), 1);
  EXPECT_TRUE(MoxCrvParam(0.5) < one);
  EXPECT_TRUE(one == MoxCrvParam(1.0));
  EXPECT_EQ(MoxCrvParam().GetParam(), 0.0);
}

TEST(MoxCrvParamTest, SetByRatioBetweenTwoParameters) {
  MoxCrvParam p;
  const MoxCrvParam low(2.0), high(6.0);
  // A ratio outside 0 to 1 is not clamped: 1.5 gives 2 + 4 * 1.5 = 8, past the high parameter.
  for (const double w : {0.0, 0.25, 1.0, 1.5}) {
    p.SetParamByRatio(low, high, w);
    EXPECT_DOUBLE_EQ(p.GetParam(), 2.0 + 4.0 * w) << w;
  }
}

TEST(MoxCrvParamTest, LimitsAndEvaluationOfACurve) {
  const MoxMathPoint pts[3] = {{0, 0, 0}, {2, 0, 0}, {2, 4, 0}};
  // Three points give the parameter range 0 to 2. Parameter 1.5 is halfway along the second span,
  // from (2, 0, 0) to (2, 4, 0), hence (2, 2, 0).
  MoxNurbsCurve* curve = new MoxNurbsCurve(nullptr, 3, pts);
  MoxCrvParam low, high;
  MoxCrvLimits(curve).GetExtremities(low, high);
  EXPECT_EQ(low.GetParam(), 0.0);
  EXPECT_EQ(high.GetParam(), 2.0);
  EXPECT_EQ(curve->GetLimits().GetHigh().GetParam(), 2.0);
  EXPECT_EQ(curve->Evaluate(high), MoxMathPoint(2, 4, 0));
  EXPECT_EQ(curve->Evaluate(MoxCrvParam(1.5)), MoxMathPoint(2, 2, 0));
  curve->Release();
}

TEST(MoxCrvParamTest, AListOfParametersIsAPointerList) {
  // The list takes the addresses of these locals, so they must outlive its use. Positions start at
  // 1, which makes At(2) the second one.
  MoxCrvParam a(1.0), b(2.0);
  MoxListPtrMoxCrvParam list;
  list.Append(&a);
  list.Append(&b);
  ASSERT_EQ(list.Size(), 2);
  EXPECT_EQ(list.At(2)->GetParam(), 2.0);
}
}  // namespace
