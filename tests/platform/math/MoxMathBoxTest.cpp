/*
 * Checks an axis-aligned box that starts empty and grows by points or other boxes. Being empty is
 * a state of its own, distinct from a box of zero size around one point. It carries through the
 * other operations: an empty box adds nothing when merged and neither meets nor contains anything.
 * Borders belong to the box, and a tolerance widens the tests.
 */
#include <gtest/gtest.h>

#include "MoxMathBox.h"

TEST(MoxMathBox, EmptyUntilGrownAndAfterReset) {
  MoxMathBox box;
  EXPECT_EQ(box.IsEmpty(), TRUE);
  EXPECT_EQ(box.GetDiagonal(), 0.0);
  box.AddInside(MoxMathPoint(1, 2, 3));
  EXPECT_EQ(box.IsEmpty(), FALSE);  // a single point is a non-empty box
  EXPECT_EQ(box.GetMin(), box.GetMax());
  box.AddInside(MoxMathPoint(-1, 4, 3));
  EXPECT_EQ(box.GetXMin(), -1); EXPECT_EQ(box.GetXMax(), 1);
  EXPECT_EQ(box.GetYMin(), 2); EXPECT_EQ(box.GetYMax(), 4);
  EXPECT_EQ(box.GetZMin(), 3); EXPECT_EQ(box.GetZMax(), 3);
  // The extents are 2, 2 and 0, so the diagonal is sqrt(4 + 4 + 0).
  EXPECT_DOUBLE_EQ(box.GetDiagonal(), std::sqrt(8.0));
  box.Reset();
  EXPECT_EQ(box.IsEmpty(), TRUE);
}

TEST(MoxMathBox, AddingBoxesIgnoresEmptyOnes) {
  MoxMathBox a(MoxMathPoint(0, 0, 0), MoxMathPoint(1, 1, 1));
  // Merging an empty box must not pull the corners towards any default coordinates.
  a.AddInside(MoxMathBox());
  EXPECT_EQ(a.GetMax(), MoxMathPoint(1, 1, 1));
  // Each axis is merged on its own: y grows downwards to -1 while its maximum stays 1.
  a.AddInside(MoxMathBox(MoxMathPoint(2, -1, 0), MoxMathPoint(3, 0, 0)));
  EXPECT_EQ(a.GetMin(), MoxMathPoint(0, -1, 0));
  EXPECT_EQ(a.GetMax(), MoxMathPoint(3, 1, 1));
}

TEST(MoxMathBox, IntersectionIncludesTouching) {
  const MoxMathBox unit(MoxMathPoint(0, 0, 0), MoxMathPoint(1, 1, 1));
  struct Case {
    MoxMathPoint lo, hi;
    double tol;
    MoxBoolean expected;
  };
  const Case cases[] = {
      {{0.5, 0.5, 0.5}, {2, 2, 2}, 0.0, TRUE},      // overlap
      {{1, 0, 0}, {2, 1, 1}, 0.0, TRUE},            // shared face
      {{1, 1, 1}, {2, 2, 2}, 0.0, TRUE},            // shared corner
      {{1.001, 0, 0}, {2, 1, 1}, 0.0, FALSE},       // gap
      {{1.001, 0, 0}, {2, 1, 1}, 0.01, TRUE},       // gap within tolerance
      {{0.2, 0.2, 0.2}, {0.3, 0.3, 0.3}, 0.0, TRUE},  // nested
  };
  for (const Case& c : cases) {
    const MoxMathBox other(c.lo, c.hi);
    EXPECT_EQ(unit.IsIntersecting(other, c.tol), c.expected) << c.lo.GetX();
    // The relation must be symmetric, which matters most for the nested row, where one box has no
    // corner inside the other.
    EXPECT_EQ(other.IsIntersecting(unit, c.tol), c.expected) << c.lo.GetX();
  }
  // No tolerance, however much it widens the test, makes an empty box meet something.
  EXPECT_EQ(unit.IsIntersecting(MoxMathBox(), 1.0), FALSE);
  EXPECT_EQ(MoxMathBox().IsIntersecting(MoxMathBox()), FALSE);
}

TEST(MoxMathBox, InsideWithTolerance) {
  const MoxMathBox unit(MoxMathPoint(0, 0, 0), MoxMathPoint(1, 1, 1));
  EXPECT_EQ(unit.IsInside(MoxMathPoint(1, 1, 1)), TRUE);
  EXPECT_EQ(unit.IsInside(MoxMathPoint(1.01, 0.5, 0.5)), FALSE);
  EXPECT_EQ(unit.IsInside(MoxMathPoint(1.01, 0.5, 0.5), 0.1), TRUE);
  // The default point is the origin, yet a default box does not contain it.
  EXPECT_EQ(MoxMathBox().IsInside(MoxMathPoint()), FALSE);
}
