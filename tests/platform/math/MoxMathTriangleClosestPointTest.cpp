/*
 * Checks the closest point on a triangle for query points whose answer lies inside it, at a corner
 * or on an edge, and for a triangle collapsed to a segment.
 */
#include "MoxMathTriangleClosestPoint.h"

#include <gtest/gtest.h>

namespace {
TEST(MoxMathTriangleClosestPoint, CornersEdgesAndInside) {
  const MoxMathPoint a(0, 0, 0), b(2, 0, 0), c(0, 2, 0);
  struct Case {
    const char* name;
    MoxMathPoint p, expected;
  };
  // Edge bc lies on the line x + y = 2, so (2, 2, 0) drops to its foot (1, 1, 0).
  const Case cases[] = {
      {"above the inside", {0.5, 0.5, 3}, {0.5, 0.5, 0}},
      {"beyond corner b", {3, -1, 0}, {2, 0, 0}},
      {"beyond edge ab", {1, -1, 1}, {1, 0, 0}},
      {"beyond edge bc", {2, 2, 0}, {1, 1, 0}},
      {"on the triangle", {0.25, 1, 0}, {0.25, 1, 0}},
  };
  for (const Case& k : cases) {
    const MoxMathPoint q = MoxMathTriangleClosestPoint(a, b, c, k.p);
    EXPECT_NEAR(q.DistanceTo(k.expected), 0.0, 1e-15) << k.name;
  }
  // A degenerate triangle: the closest point of its edges.
  const MoxMathPoint q = MoxMathTriangleClosestPoint(a, b, MoxMathPoint(1, 0, 0), MoxMathPoint(1, 1, 0));
  EXPECT_NEAR(q.DistanceTo(MoxMathPoint(1, 0, 0)), 0.0, 1e-15);
}
}  // namespace
