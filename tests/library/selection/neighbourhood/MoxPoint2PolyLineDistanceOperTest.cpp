// Distance from a point to a polyline: the segment rule, ties, short input.
#include <gtest/gtest.h>

#include "MoxMathSetOfPoints.h"
#include "MoxPoint2PolyLineDistanceOper.h"

namespace {

MoxMathSetOfPoints Polyline(std::initializer_list<MoxMathPoint> iPoints) {
  MoxMathSetOfPoints set(static_cast<int>(iPoints.size()));
  int i = 0;
  for (const MoxMathPoint& p : iPoints) set.SetPoint(i++, p);
  return set;
}

}  // namespace

TEST(MoxPoint2PolyLineDistanceOper, NearestSegmentParameterAndTies) {
  // An L: (0,0,0) -> (2,0,0) -> (2,2,0), plus a zero-length segment at its end.
  MoxPoint2PolyLineDistanceOper oper;
  oper.SetPolyLine(Polyline({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {2, 2, 0}}));
  const struct {
    MoxMathPoint x;
    double d2;
    int segment;
    double t;
  } cases[] = {
      {{-1, 1, 0}, 2.0, 1, 0.0},    // before the start: its first point
      {{0.5, 1, 0}, 1.0, 1, 0.25},  // beside segment 1
      {{3, 1, 0}, 1.0, 2, 0.5},     // beside segment 2
      {{3, -1, 0}, 2.0, 1, 1.0},    // the corner, equally near both: the earlier
      {{2, 3, 1}, 2.0, 2, 1.0},     // beyond the end: segment 2's end before the empty segment
      {{1, 1, 0}, 1.0, 1, 0.5},     // equally near segments 1 and 2: the earlier
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(oper.Run(c.x));
    double d2 = 0.0, t = 0.0;
    int k = 0;
    oper.GetResult(d2, k, t);
    EXPECT_DOUBLE_EQ(d2, c.d2) << c.x.GetX() << "," << c.x.GetY();
    EXPECT_EQ(k, c.segment) << c.x.GetX() << "," << c.x.GetY();
    EXPECT_DOUBLE_EQ(t, c.t) << c.x.GetX() << "," << c.x.GetY();
  }
  double t = -1.0;
  EXPECT_DOUBLE_EQ(oper.ProjPtOnLine(MoxMathPoint(5, 5, 0), 3, t), 18.0);
  EXPECT_EQ(t, 0.0);
}

TEST(MoxPoint2PolyLineDistanceOper, FewerThanTwoPointsAnswerFalse) {
  MoxPoint2PolyLineDistanceOper oper;
  EXPECT_FALSE(oper.Run(MoxMathPoint(0, 0, 0)));
  oper.SetPolyLine(Polyline({{1, 2, 3}}));
  EXPECT_FALSE(oper.Run(MoxMathPoint(0, 0, 0)));
}
