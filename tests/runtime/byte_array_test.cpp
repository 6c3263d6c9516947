/*
 * Checks ByteArray against the same shape, stride and error rules as the other arrays. It keeps
 * its own capacity rule: the element count rounded down to a multiple of 64, plus 64. A smaller
 * Dim reuses the current block and zeroes it. A size below 1 leaves no dimensions. Sizes that
 * cannot be allocated are error 7.
 */
#include "runtime/byte_array.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/exit_expectations.h"

namespace {

TEST(ByteArrayTest, CapacityIsTheCountRoundedDownTo64Plus64) {
  struct Case {
    double d1, d2;
    int32_t capacity;
  };
  // 10 × 13 = 130 rounds down to 128, plus 64 gives 192. A second size of 0.5 truncates to 0, so
  // the count is 0 and the capacity is 64.
  const Case cases[] = {{63, 0, 64}, {64, 0, 128}, {0, 0, 64}, {1, 0, 64}, {-5, 0, 64}, {10, 13, 192}, {10, 0.5, 64}};
  for (const Case& c : cases) {
    ByteArray array;
    array.Dim(c.d1, c.d2);
    EXPECT_EQ(array.Capacity(), c.capacity) << c.d1 << " x " << c.d2;
  }
}

TEST(ByteArrayTest, ShapeAndStridesFollowTheOtherArrays) {
  ByteArray array;
  // 4.9 truncates to 4, and the strides are 1, 2, 6 and 24, as for number arrays.
  array.Dim(2, 3, 4.9, 5);
  EXPECT_EQ(array.Shape().dims, 4);
  EXPECT_EQ(array.Shape().size[2], 4);
  EXPECT_EQ(array.ElementAt(1, 2, 3, 4) - array.ElementAt(0), 1 + 2 * 2 + 3 * 6 + 4 * 24);
  EXPECT_RUNTIME_ERROR(array.ElementAt(2, 0, 0, 0), 9);
  EXPECT_RUNTIME_ERROR(array.ElementAt(0, 0, 0, 5), 9);
  EXPECT_RUNTIME_ERROR(array.ElementAt(-1), 9);

  ByteArray empty;
  empty.Dim(0.5);
  EXPECT_EQ(empty.Shape().dims, 0);
  EXPECT_RUNTIME_ERROR(empty.ElementAt(0), 9);
  ByteArray never;
  EXPECT_RUNTIME_ERROR(never.ElementAt(0), 9);
}

TEST(ByteArrayTest, DimensioningAgainZeroesAndKeepsALargeEnoughBlock) {
  ByteArray array;
  array.Dim(200);
  for (int i = 0; i < 200; ++i) *array.ElementAt(i) = 0xAB;
  const uint8_t* block = array.ElementAt(0);

  array.Dim(70);
  EXPECT_EQ(array.Capacity(), 256) << "the larger block and its capacity stay";
  // The element pointer is unchanged, which shows the block itself is reused and not just its
  // size.
  EXPECT_EQ(array.ElementAt(0), block);
  for (int i = 0; i < 70; ++i) ASSERT_EQ(*array.ElementAt(i), 0) << i;
  EXPECT_RUNTIME_ERROR(array.ElementAt(70), 9);

  array.Dim(0);
  EXPECT_EQ(array.Capacity(), 64) << "a first size below 1 takes a fresh block";
  array.Dim(300);
  // 300 rounds down to 256, plus 64 gives 320. The new block is zeroed too.
  EXPECT_EQ(array.Capacity(), 320);
  EXPECT_EQ(*array.ElementAt(299), 0);
}

TEST(ByteArrayTest, SizesBeyondMemoryAreError7) {
  ByteArray array;
  EXPECT_RUNTIME_ERROR(array.Dim(1e6, 1e6), 7);
  EXPECT_RUNTIME_ERROR(array.Dim(INFINITY), 7);
}

}  // namespace
