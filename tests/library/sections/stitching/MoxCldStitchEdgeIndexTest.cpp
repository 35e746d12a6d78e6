// The grid of a loop's edges answers what a scan of every edge answers.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "../../../../library/sections/stitching/detail/MoxCldStitchEdgeIndex.h"  // private: reached by path

namespace {

// A closed wobbly loop of n points in 3D with uneven edge lengths.
std::vector<MoxMathPoint> WobblyLoop(int n, std::mt19937& ioRandom) {
  std::uniform_real_distribution<double> jitter(-0.02, 0.02);
  std::vector<MoxMathPoint> points;
  double angle = 0.0;
  for (int i = 0; i < n; ++i) {
    points.emplace_back(std::cos(angle) + jitter(ioRandom), std::sin(angle) + jitter(ioRandom), jitter(ioRandom));
    angle += 2 * M_PI / n * (0.3 + 1.4 * std::abs(jitter(ioRandom)) / 0.02);
  }
  points.push_back(points.front());
  return points;
}

TEST(MoxCldStitchEdgeIndex, AgreesWithTheScanOfEveryEdge) {
  std::mt19937 random(7);
  for (double tolerance : {0.001, 0.01, 0.2}) {
    SCOPED_TRACE(tolerance);
    const std::vector<MoxMathPoint> loop = WobblyLoop(300, random);
    const MoxCldStitchEdgeIndex index(loop, tolerance);
    std::uniform_real_distribution<double> offset(-2.0 * tolerance, 2.0 * tolerance);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(loop.size()) - 2);
    std::uniform_real_distribution<double> along(0.0, 1.0);
    int found = 0;
    for (int q = 0; q < 3000; ++q) {
      // Near an edge, on a vertex (ties between two edges), or far away.
      const int k = pick(random);
      MoxMathPoint x = loop[k] + (loop[k + 1] - loop[k]) * along(random);
      if (q % 3 == 1) x = loop[k];
      x += MoxMathVector(offset(random), offset(random), offset(random)) * (q % 3 == 2 ? 100.0 : 1.0);
      int e1 = -2, e2 = -2;
      double t1 = -1, t2 = -1, d1 = -1, d2 = -1;
      const bool byGrid = index.Nearest(x, e1, t1, d1);
      const bool byScan = index.NearestByScan(x, e2, t2, d2);
      ASSERT_EQ(byGrid, byScan) << "query " << q;
      found += byGrid;
      if (!byGrid) continue;
      EXPECT_EQ(e1, e2) << "query " << q;
      EXPECT_EQ(t1, t2) << "query " << q;
      EXPECT_EQ(d1, d2) << "query " << q;
    }
    EXPECT_GT(found, 300);  // enough queries within the tolerance to compare
  }
}

TEST(MoxCldStitchEdgeIndex, PointEdgeDistanceClampsToTheEnds) {
  const MoxMathPoint a(0, 0, 0), b(2, 0, 0);
  struct Case {
    MoxMathPoint x;
    double parameter, distance2;
  } cases[] = {{{1, 1, 0}, 0.5, 1.0}, {{-1, 1, 0}, 0.0, 2.0}, {{3, 0, 1}, 1.0, 2.0}, {{0, 0, 0}, 0.0, 0.0}};
  for (const Case& c : cases) {
    double t = -1;
    EXPECT_DOUBLE_EQ(MoxCldStitchPointEdgeDistance2(c.x, a, b, t), c.distance2);
    EXPECT_DOUBLE_EQ(t, c.parameter);
  }
  double t = -1;
  EXPECT_DOUBLE_EQ(MoxCldStitchPointEdgeDistance2(MoxMathPoint(1, 1, 0), a, a, t), 2.0);  // degenerate edge
  EXPECT_EQ(t, 0.0);
}

}  // namespace
