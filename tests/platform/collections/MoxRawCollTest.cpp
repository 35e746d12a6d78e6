/*
 * Exercises the list types whose positions run from 1 to Size(), with 0 as the answer for a value
 * that is absent. Two helpers translate between these lists and zero-based standard vectors, so
 * that a whole content can be compared at once. The integer list carries the tests of order,
 * resizing and removal, while the pointer and double lists get a short check of their own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MoxRawCollPV.h"
#include "MoxRawColldouble.h"
#include "MoxRawCollint.h"

namespace {
std::vector<int> Values(const MoxRawCollint& iList) {
  std::vector<int> out;
  for (int i = 1; i <= iList.Size(); ++i) out.push_back(iList[i]);
  return out;
}
MoxRawCollint List(std::initializer_list<int> iValues) {
  MoxRawCollint list;
  for (int v : iValues) list.Append(v);
  return list;
}
}  // namespace

TEST(MoxRawCollint, PositionsStartAtOne) {
  MoxRawCollint list = List({10, 20, 30});
  EXPECT_EQ(list[1], 10);
  EXPECT_EQ(list[3], 30);
  list[2] = 25;
  list.InsertAt(1, 5);
  // The list holds four values here, so position 5 is one past the end and still valid for
  // insertion, though not for reading.
  list.InsertAt(5, 40);  // Size()+1 appends
  EXPECT_EQ(Values(list), (std::vector<int>{5, 10, 25, 30, 40}));
  list.RemovePosition(1);
  EXPECT_EQ(Values(list), (std::vector<int>{10, 25, 30, 40}));
}

TEST(MoxRawCollint, LocateAnswersZeroWhenAbsentAndHonoursFrom) {
  MoxRawCollint list = List({7, 8, 7, 9});
  EXPECT_EQ(list.Locate(7), 1);
  // The second argument is the position where the search starts, but the answer still counts from
  // the list's beginning: from position 2 the next 7 is at 3.
  EXPECT_EQ(list.Locate(7, 2), 3);
  EXPECT_EQ(list.Locate(7, 4), 0);
  EXPECT_EQ(list.Locate(42), 0);
  EXPECT_EQ(MoxRawCollint().Locate(1), 0);
}

TEST(MoxRawCollint, SizeGrowsWithFillOrShrinks) {
  MoxRawCollint list = List({1, 2});
  // With an argument, Size sets the length: new positions get the fill value, 0 unless given, and
  // a shorter length drops the tail.
  list.Size(4);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 0, 0}));
  list.Size(6, -1);
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 0, 0, -1, -1}));
  list.Size(1);
  EXPECT_EQ(Values(list), (std::vector<int>{1}));
}

TEST(MoxRawCollint, RemovalsAndDuplicatesKeepOrder) {
  MoxRawCollint list = List({3, 1, 3, 2, 1, 4});
  // The first occurrence of each value stays: 3, 1, 3, 2, 1, 4 becomes 3, 1, 2, 4.
  list.RemoveDuplicates();
  EXPECT_EQ(Values(list), (std::vector<int>{3, 1, 2, 4}));
  // Answers the position the value had, here 3, or 0 when there was nothing to remove.
  EXPECT_EQ(list.RemoveValue(2), 3);
  EXPECT_EQ(list.RemoveValue(99), 0);
  list.Append(List({5, 1}));
  // The list is 3, 1, 4, 5, 1 at this point; both 1s go, not just the first, and the order of the
  // argument does not matter.
  list.Remove(List({1, 5}));
  EXPECT_EQ(Values(list), (std::vector<int>{3, 4}));

  MoxRawCollint large;
  // The first 37 values are 0 to 36 and the rest repeat them, so position i must end up holding i
  // - 1.
  for (int i = 0; i < 1000; ++i) large.Append(i % 37);
  large.RemoveDuplicates();
  ASSERT_EQ(large.Size(), 37);
  for (int i = 1; i <= 37; ++i) EXPECT_EQ(large[i], i - 1);
}

TEST(MoxRawCollint, IntersectionAppendsInFirstListOrder) {
  MoxRawCollint out = List({100});
  // The output is not cleared first, so 100 stays in front. 9 comes before 1 as in the first list,
  // although the second has them the other way round.
  MoxRawCollint::Intersection(List({5, 3, 9, 1}), List({1, 9, 4}), out);
  EXPECT_EQ(Values(out), (std::vector<int>{100, 9, 1}));
}

TEST(MoxRawCollint, CopiesAreDeep) {
  MoxRawCollint a = List({1, 2});
  MoxRawCollint b = a;
  b[1] = 9;
  EXPECT_EQ(a[1], 1);
}

TEST(MoxRawCollPV, PaddingIsNullAndEntriesAreNotOwned) {
  int x = 0;
  MoxRawCollPV list;
  list.Size(3);
  EXPECT_EQ(list[3], nullptr);
  list[2] = &x;
  list.RemoveAll();
  EXPECT_EQ(list.Size(), 0);
  MoxRawColldouble d;
  d.Append(1.5);
  EXPECT_EQ(d.Locate(1.5), 1);
}

TEST(MoxRawCollintDeathTest, OutOfRangePositionIsFatal) {
  MoxRawCollint list = List({1});
  // Position 0 and the position after the last one stop with the same message. Each statement runs
  // in a child process, so the test itself goes on.
  EXPECT_DEATH(list[0], "AssertionFailed:iPosition >= 1");
  EXPECT_DEATH(list[2], "AssertionFailed:iPosition >= 1");
}
