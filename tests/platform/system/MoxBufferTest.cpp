#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "MoxBuffer.h"
#include "MoxLargeArray.h"

namespace {
std::vector<int> Values(const MoxBuffer<int>& iBuffer) { return std::vector<int>(iBuffer.begin(), iBuffer.end()); }
}  // namespace

TEST(MoxBuffer, AssignsAppendsAndGrowsKeepingTheValues) {
  MoxBuffer<int> buffer;
  EXPECT_TRUE(buffer.empty());
  ASSERT_TRUE(buffer.Assign(3, 7));
  EXPECT_EQ(Values(buffer), (std::vector<int>{7, 7, 7}));
  std::vector<int> expected(3, 7);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_TRUE(buffer.Append(i));
    expected.push_back(i);
  }
  const int more[] = {-1, -2, -3};
  ASSERT_TRUE(buffer.Append(more, 3));
  expected.insert(expected.end(), more, more + 3);
  EXPECT_EQ(Values(buffer), expected);
  buffer.Clear();
  EXPECT_TRUE(buffer.empty());
  ASSERT_TRUE(buffer.Append(more, 0));
  EXPECT_TRUE(buffer.empty());
}

// Across the huge-page threshold the block moves to an aligned one; the
// values come along.
TEST(MoxBuffer, ALargeBlockKeepsItsValuesWhenItGrows) {
  MoxBuffer<uint32_t> buffer;
  const size_t small = 1000, large = MoxLargeArrayThreshold / sizeof(uint32_t) + 10;
  for (size_t i = 0; i < small; ++i) ASSERT_TRUE(buffer.Append(static_cast<uint32_t>(i)));
  ASSERT_TRUE(buffer.Reserve(large));
  for (size_t i = small; i < large; ++i) ASSERT_TRUE(buffer.Append(static_cast<uint32_t>(i)));
  ASSERT_EQ(buffer.size(), large);
  for (size_t i = 0; i < large; i += 4099) ASSERT_EQ(buffer[i], i);
  EXPECT_EQ(buffer[large - 1], large - 1);
}

TEST(MoxBuffer, ASizeBeyondMemoryAnswersFalseAndKeepsTheContents) {
  MoxBuffer<double> buffer;
  ASSERT_TRUE(buffer.Assign(4, 1.5));
  // Read through volatile, so that the compiler does not see a constant
  // out-of-range copy in the branch the guard never takes.
  volatile size_t most = static_cast<size_t>(-1) / sizeof(double);
  const size_t impossible = most + 1;
  EXPECT_FALSE(buffer.Reserve(impossible));
  EXPECT_FALSE(buffer.Assign(impossible, 0.0));
  const double one = 2.0;
  EXPECT_FALSE(buffer.Append(&one, most));
  ASSERT_EQ(buffer.size(), 4u);
  for (double v : buffer) EXPECT_EQ(v, 1.5);
}

TEST(MoxBuffer, MovesHandTheBlockOver) {
  MoxBuffer<int> a;
  ASSERT_TRUE(a.Assign(5, 9));
  const int* block = a.data();
  MoxBuffer<int> b(std::move(a));
  EXPECT_EQ(b.data(), block);
  EXPECT_EQ(b.size(), 5u);
  EXPECT_TRUE(a.empty());
  MoxBuffer<int> c;
  ASSERT_TRUE(c.Assign(2, 1));
  c = std::move(b);
  EXPECT_EQ(Values(c), (std::vector<int>(5, 9)));
}
