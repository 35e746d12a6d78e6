#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "MoxCldCurveEndGrid.h"

namespace {
std::vector<int> Near(const MoxCldCurveEndGrid& iGrid, const MoxMathPoint& iPoint) {
  std::vector<int> ids;
  iGrid.Find(iPoint, ids);
  std::sort(ids.begin(), ids.end());
  return ids;
}
}  // namespace

TEST(MoxCldCurveEndGrid, FindsExactlyThePointsStrictlyWithinTheToleranceAcrossCells) {
  // Points around a query at distances below, at and above the tolerance,
  // on both sides of cell borders, against a brute-force answer.
  const double tol = 0.1;
  MoxCldCurveEndGrid grid;
  grid.Reset(tol, 10.0);
  std::vector<MoxMathPoint> points;
  for (int i = 0; i < 2000; ++i) {
    const double a = i * 0.7548776662, b = i * 0.5698402910;
    points.emplace_back(0.2 * std::sin(a * 13.0), 0.2 * std::cos(b * 7.0), 0.2 * std::sin(a * b));
    grid.Insert(points.back(), i);
  }
  for (const MoxMathPoint& q : {MoxMathPoint(0, 0, 0), MoxMathPoint(0.1, -0.05, 0.02), MoxMathPoint(0.19, 0.19, 0),
                                MoxMathPoint(-0.2, 0.0, 0.1)}) {
    std::vector<int> expected;
    for (int i = 0; i < static_cast<int>(points.size()); ++i)
      if (q.SquareDistanceTo(points[i]) < tol * tol) expected.push_back(i);
    EXPECT_EQ(Near(grid, q), expected);
    EXPECT_EQ(grid.Touches(q), expected.empty() ? FALSE : TRUE);
  }
}

TEST(MoxCldCurveEndGrid, ExtremeTolerancesAndNonFinitePoints) {
  MoxCldCurveEndGrid grid;
  // A tolerance far below the coordinates' resolution: cells are wider, the
  // answer is the same.
  grid.Reset(1e-12, 1e6);
  grid.Insert(MoxMathPoint(1e6, -1e6, 3), 1);
  EXPECT_EQ(Near(grid, MoxMathPoint(1e6, -1e6, 3)), std::vector<int>{1});
  EXPECT_FALSE(grid.Touches(MoxMathPoint(1e6, -1e6, 3.000000001)));
  // An infinite tolerance touches every finite point.
  grid.Reset(std::numeric_limits<double>::infinity(), 1.0);
  grid.Insert(MoxMathPoint(-1, 1, 0), 4);
  EXPECT_EQ(Near(grid, MoxMathPoint(-3e5, 2e9, 7)), std::vector<int>{4});
  // NaN and infinite points are never stored, never found.
  grid.Reset(1.0, 1.0);
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  grid.Insert(MoxMathPoint(nan, 0, 0), 1);
  grid.Insert(MoxMathPoint(0, inf, 0), 2);
  EXPECT_EQ(grid.GetNbPoints(), 0);
  grid.Insert(MoxMathPoint(0, 0, 0), 3);
  EXPECT_FALSE(grid.Touches(MoxMathPoint(nan, 0, 0)));
  EXPECT_FALSE(grid.Touches(MoxMathPoint(0, 0, -inf)));
  // Tolerance 0: nothing lies strictly below it, not even the point itself.
  grid.Reset(0.0, 1.0);
  grid.Insert(MoxMathPoint(0.5, 0.5, 0.5), 1);
  EXPECT_FALSE(grid.Touches(MoxMathPoint(0.5, 0.5, 0.5)));
}
