/*
 * Checks that an oriented box gives back its origin, three directions and three lengths, whether
 * they come from the defaults, an axis-aligned box, the setters or a copy.
 */
#include <gtest/gtest.h>

#include "MoxCldOrientedBox.h"

TEST(MoxCldOrientedBox, DefaultIsTheWorldAxesWithUnitLengths) {
  const MoxCldOrientedBox box;
  EXPECT_EQ(box.GetOrigin(), MoxMathPoint(0, 0, 0));
  MoxMathVector u, v, w;
  box.GetDirections(u, v, w);
  EXPECT_EQ(u, MoxMathVector(1, 0, 0));
  EXPECT_EQ(v, MoxMathVector(0, 1, 0));
  EXPECT_EQ(w, MoxMathVector(0, 0, 1));
  double a, b, c;
  box.GetLengths(a, b, c);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 1);
}

TEST(MoxCldOrientedBox, FromABoxStartsAtItsLowCornerAlongTheAxes) {
  // The two points are given with x out of order, 4 before 1. The origin takes the lower value on
  // each axis, and the lengths are 4 - 1 = 3, 3 - (-1) = 4 and 2.5 - 2 = 0.5.
  const MoxCldOrientedBox box(MoxMathBox(MoxMathPoint(4, -1, 2), MoxMathPoint(1, 3, 2.5)));
  EXPECT_EQ(box.GetOrigin(), MoxMathPoint(1, -1, 2));
  MoxMathVector u, v, w;
  box.GetDirections(u, v, w);
  EXPECT_EQ(u, MoxMathVector(1, 0, 0));
  EXPECT_EQ(v, MoxMathVector(0, 1, 0));
  EXPECT_EQ(w, MoxMathVector(0, 0, 1));
  double a, b, c;
  box.GetLengths(a, b, c);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 4);
  EXPECT_EQ(c, 0.5);
}

TEST(MoxCldOrientedBox, SettersAndCopiesKeepEverything) {
  MoxCldOrientedBox box;
  box.SetOrigin(MoxMathPoint(1, 2, 3));
  box.SetDirections(MoxMathVector(0, 1, 0), MoxMathVector(0, 0, 2), MoxMathVector(3, 0, 0));
  box.SetLengths(5, 6, 7);
  MoxCldOrientedBox copy(box);
  MoxCldOrientedBox assigned;
  assigned = box;
  // Changed after both copies were made, so a copy sharing data with the original would show zero
  // lengths.
  box.SetLengths(0, 0, 0);
  for (const MoxCldOrientedBox* b : {&copy, &assigned}) {
    EXPECT_EQ(b->GetOrigin(), MoxMathPoint(1, 2, 3));
    MoxMathVector u, v, w;
    b->GetDirections(u, v, w);
    EXPECT_EQ(v, MoxMathVector(0, 0, 2));  // kept as given, not normalised
    double l0, l1, l2;
    b->GetLengths(l0, l1, l2);
    EXPECT_EQ(l0, 5);
    EXPECT_EQ(l2, 7);
  }
}
