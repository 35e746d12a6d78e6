// Which polylines come close, and along which spans.
#include "MoxCldCloseSpans.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
std::vector<MoxMathPoint> Line(double x0, double y0, double x1, double y1, int iSpans, double z = 0.0) {
  std::vector<MoxMathPoint> points;
  for (int k = 0; k <= iSpans; ++k)
    points.emplace_back(x0 + (x1 - x0) * k / iSpans, y0 + (y1 - y0) * k / iSpans, z);
  return points;
}

void ExpectWindow(const MoxCldSpanWindow& iWindow, int iCurve1, int iCurve2, int iFirst1, int iLast1, int iFirst2,
                  int iLast2) {
  EXPECT_EQ(iWindow.curve1, iCurve1);
  EXPECT_EQ(iWindow.curve2, iCurve2);
  EXPECT_EQ(iWindow.first1, iFirst1);
  EXPECT_EQ(iWindow.last1, iLast1);
  EXPECT_EQ(iWindow.first2, iFirst2);
  EXPECT_EQ(iWindow.last2, iLast2);
}

TEST(MoxCldCloseSpans, FindsTheSpansWhereTwoPolylinesMeet) {
  // 0: along x through (0..10, 0), ten spans; 1: along y at x = 4.5 (spans
  // 4 and 5 of it meet span 4 of 0); 2: far above; 3: one point; 4: ends
  // on 0 at (10, 0).
  const std::vector<std::vector<MoxMathPoint>> polylines = {
      Line(0, 0, 10, 0, 10), Line(4.5, -5, 4.5, 5, 10), Line(0, 0, 10, 0, 10, 50.0),
      {MoxMathPoint(4.5, 0, 0)}, Line(10, 0, 10, 3, 3)};
  const std::vector<MoxCldSpanWindow> windows = MoxCldFindCloseSpans(polylines, 1e-3);
  ASSERT_EQ(windows.size(), 2u);
  ExpectWindow(windows[0], 0, 1, 4, 4, 4, 5);
  ExpectWindow(windows[1], 0, 4, 9, 9, 0, 0);
}

TEST(MoxCldCloseSpans, CrossingsFarApartAlongOneCurveGetWindowsOfTheirOwn) {
  // A bracket crossing the x axis at x = 1.5 (its span 0, span 1 of the
  // axis) and x = 8.5 (its span 2, span 8 of the axis).
  const std::vector<std::vector<MoxMathPoint>> polylines = {
      Line(0, 0, 10, 0, 10),
      {MoxMathPoint(1.5, -1, 0), MoxMathPoint(1.5, 1, 0), MoxMathPoint(8.5, 1, 0), MoxMathPoint(8.5, -1, 0)}};
  const std::vector<MoxCldSpanWindow> windows = MoxCldFindCloseSpans(polylines, 1e-3);
  ASSERT_EQ(windows.size(), 2u);
  ExpectWindow(windows[0], 0, 1, 1, 1, 0, 0);
  ExpectWindow(windows[1], 0, 1, 8, 8, 2, 2);
}

TEST(MoxCldCloseSpans, TheReachDecidesWhatIsClose) {
  const std::vector<std::vector<MoxMathPoint>> polylines = {Line(0, 0, 10, 0, 10), Line(0, 0.5, 10, 0.5, 10, 0.0)};
  EXPECT_TRUE(MoxCldFindCloseSpans(polylines, 0.2).empty());
  const std::vector<MoxCldSpanWindow> near = MoxCldFindCloseSpans(polylines, 0.3);
  ASSERT_EQ(near.size(), 1u);
  ExpectWindow(near[0], 0, 1, 0, 9, 0, 9);
  EXPECT_TRUE(MoxCldFindCloseSpans({}, 1.0).empty());
}
}  // namespace
