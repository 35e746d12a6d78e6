#include "MoxLargeArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {
// Sizes on both sides of the threshold, and one that is not a whole number
// of huge pages.
const size_t kSizes[] = {0, 1, 4096, MoxLargeArrayThreshold - 1, MoxLargeArrayThreshold,
                         3 * MoxLargeArrayThreshold + 12345};

TEST(MoxLargeArray, BlocksHoldTheirContentsThroughEveryCall) {
  for (size_t bytes : kSizes) {
    SCOPED_TRACE(bytes);
    unsigned char* zeroed = static_cast<unsigned char*>(MoxLargeCalloc(bytes, 1));
    ASSERT_TRUE(zeroed || bytes == 0);
    for (size_t i = 0; i < bytes; i += 997) EXPECT_EQ(zeroed[i], 0);
    if (bytes) {
      EXPECT_EQ(zeroed[bytes - 1], 0);
    }
    for (size_t i = 0; i < bytes; ++i) zeroed[i] = static_cast<unsigned char>(i * 31);
    // Growing across the threshold keeps the old contents.
    const size_t grown = bytes + MoxLargeArrayThreshold / 2 + 7;
    unsigned char* moved = static_cast<unsigned char*>(MoxLargeRealloc(zeroed, bytes, grown));
    ASSERT_NE(moved, nullptr);
    for (size_t i = 0; i < bytes; ++i)
      if (moved[i] != static_cast<unsigned char>(i * 31)) FAIL() << "byte " << i << " lost";
    moved[grown - 1] = 1;
    MoxLargeFree(moved);
  }
}

TEST(MoxLargeArray, LargeBlocksStartOnAHugePageAndOverflowIsRefused) {
  void* block = MoxLargeMalloc(MoxLargeArrayThreshold);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % (size_t(2) << 20), 0u);
  MoxLargeFree(block);
  EXPECT_EQ(MoxLargeCalloc(SIZE_MAX / 2, 4), nullptr);
}

TEST(MoxLargeArray, VectorsGrowAndCopyAsStandardOnes) {
  MoxLargeVector<int> values;
  const int n = static_cast<int>(3 * MoxLargeArrayThreshold / sizeof(int));
  for (int i = 0; i < n; ++i) values.push_back(i);
  MoxLargeVector<int> copy(values);
  ASSERT_EQ(copy.size(), static_cast<size_t>(n));
  EXPECT_EQ(copy[n - 1], n - 1);
  EXPECT_EQ(std::memcmp(copy.data(), values.data(), copy.size() * sizeof(int)), 0);
}
}  // namespace
