/*
 * Checks three containers of points: a set of 3D points, a set of points of any dimension and a
 * list held by value. The sets count from 0 and the list from 1, so the same edit uses different
 * positions. Inserting moves later elements up and removing moves them down. New slots in the 3D
 * set are filled with origins.
 */
#include <gtest/gtest.h>

#include "MoxListValMoxMathPoint.h"
#include "MoxMathSetOfPoints.h"
#include "MoxMathSetOfPointsND.h"

TEST(MoxMathSetOfPoints, StorageIsNullExactlyWhenEmpty) {
  MoxMathSetOfPoints set;
  EXPECT_EQ(set.GetNumberOfPoints(), 0);
  EXPECT_EQ(set.GetPointArray(), nullptr);
  set.SetNumberOfPoints(3);
  ASSERT_NE(set.GetPointArray(), nullptr);
  EXPECT_EQ(set.GetPoint(2), MoxMathPoint(0, 0, 0));
  set.SetNumberOfPoints(0);
  EXPECT_EQ(set.GetPointArray(), nullptr);
  set.Append(MoxMathPoint(1, 2, 3));
  // Removing the last point must release the array too, not just lower the count, or the null test
  // would no longer mean empty.
  set.RemoveAt(0);
  EXPECT_EQ(set.GetPointArray(), nullptr);
  const MoxMathSetOfPoints empty;
  EXPECT_EQ(empty.GetPointArray(), nullptr);
}

TEST(MoxMathSetOfPoints, ZeroBasedEditsResizeAndCopy) {
  MoxMathSetOfPoints set;
  set.Append(MoxMathPoint(1, 0, 0));
  set.Append(MoxMathPoint(3, 0, 0));
  set.InsertAt(1, MoxMathPoint(2, 0, 0));
  // Position 3 equals the current count, so inserting there is allowed and acts like an append.
  set.InsertAt(3, MoxMathPoint(4, 0, 0));
  ASSERT_EQ(set.GetNumberOfPoints(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(set[i].GetX(), i + 1.0);
  EXPECT_EQ(set.GetPointArray()[3], MoxMathPoint(4, 0, 0));

  MoxMathSetOfPoints copy(set);
  set.SetPoint(0, MoxMathPoint(9, 9, 9));
  // The copy owns its own array: a later change to the original does not reach it until the
  // assignment below.
  EXPECT_EQ(copy.GetPoint(0), MoxMathPoint(1, 0, 0));  // deep copy
  copy = set;
  EXPECT_EQ(copy.GetPoint(0), MoxMathPoint(9, 9, 9));

  set.Resize(2);  // shrink keeps the first points
  EXPECT_EQ(set.GetNumberOfPoints(), 2);
  EXPECT_EQ(set[1], MoxMathPoint(2, 0, 0));
  set.Resize(3);  // grow with origins
  EXPECT_EQ(set[2], MoxMathPoint(0, 0, 0));
}

TEST(MoxMathSetOfPointsDeathTest, OutOfRangeIsFatal) {
  MoxMathSetOfPoints set(2);
  // Valid indices end at the count minus one, so index 2 is refused.
  EXPECT_DEATH(set.GetPoint(2), "AssertionFailed:i >= 0 && i < GetNumberOfPoints\\(\\)");
}

TEST(MoxMathSetOfPointsND, TwoDimensionalInsertAndRemove) {
  // Dimension 2; the second argument adds no points, as the count of 0 below shows.
  MoxMathSetOfPointsND uv(2, 100);
  EXPECT_EQ(uv.GetDimension(), 2);
  EXPECT_EQ(uv.GetNumberOfPoints(), 0);
  const double a[2] = {0.1, 0.2}, b[2] = {0.5, 0.6}, c[2] = {0.3, 0.4};
  uv.Append(a);
  uv.Append(b);
  // The order is now a, c, b, so point 1 starts with 0.3 and point 2 ends with 0.6.
  uv.InsertAt(1, c);
  ASSERT_EQ(uv.GetNumberOfPoints(), 3);
  EXPECT_EQ(uv.GetCoord(1, 0), 0.3);
  EXPECT_EQ(uv.GetCoord(2, 1), 0.6);
  uv.SetCoord(2, 1, 0.7);
  double out[2];
  uv.GetPoint(2, out);
  EXPECT_EQ(out[1], 0.7);
  uv.RemoveAt(0);
  EXPECT_EQ(uv.GetNumberOfPoints(), 2);
  // After the removal c has moved from index 1 to index 0.
  EXPECT_EQ(uv.GetCoordinates(0)[0], 0.3);
  // Init changes the dimension and drops the stored points, since coordinates laid out for 2
  // values do not fit 3.
  uv.Init(3);
  EXPECT_EQ(uv.GetDimension(), 3);
  EXPECT_EQ(uv.GetNumberOfPoints(), 0);
}

TEST(MoxListValMoxMathPoint, OneBasedListOfPointsByValue) {
  MoxListValMoxMathPoint list(100);
  EXPECT_EQ(list.Size(), 0);
  MoxMathPoint p(1, 0, 0);
  list.Append(p);
  // Changing p after the append must leave the stored point at x = 1.
  p.SetX(5);  // held by value
  list.Append(MoxMathPoint(3, 0, 0));
  // Position 2 counts from 1, so the new point goes between the two present.
  list.InsertAt(2, MoxMathPoint(2, 0, 0));
  ASSERT_EQ(list.Size(), 3);
  EXPECT_EQ(list[1], MoxMathPoint(1, 0, 0));
  EXPECT_EQ(list[2].GetX(), 2.0);
  list.RemovePosition(1);
  EXPECT_EQ(list[1].GetX(), 2.0);
  // The index operator gives access to the stored element itself, so the change is seen on the
  // next read.
  list[1].SetY(7);
  EXPECT_EQ(list[1], MoxMathPoint(2, 7, 0));
  list.RemoveAll();
  EXPECT_EQ(list.Size(), 0);
}
