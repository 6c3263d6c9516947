/*
 * Exercises NumberArray, plus StringArray where it differs, through Dim, Redim, ElementAt,
 * CopyFrom, InitFromConstants and ARRAYDIM. EXPECT_RUNTIME_ERROR checks the runtime error code: 9
 * for an index outside the shape or an undimensioned array, and 7 for a size that cannot be
 * allocated. Elements are laid out with the first index varying fastest. Capacity and
 * UsesInlineBuffer show when the small inline buffer is used and when a heap block is kept.
 */
#include "runtime/arrays.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/exit_expectations.h"

namespace {

TEST(NumberArrayTest, SmallArraysLiveInline) {
  struct Case {
    double count;
    int32_t capacity;
    bool inlineBuffer;
  };
  // The cases follow this rule: capacity is the count rounded down to a multiple of 8, plus 8,
  // with counts below 1 taken as 0. So 15 gives 8 + 8 = 16, which still fits inline, while 16
  // gives 24 and moves to the heap.
  const Case cases[] = {{4, 8, true}, {15, 16, true}, {16, 24, false}, {0, 8, true}, {-3, 8, true}};
  for (const Case& c : cases) {
    NumberArray array;
    array.Dim(c.count);
    EXPECT_EQ(array.Capacity(), c.capacity) << c.count;
    EXPECT_EQ(array.UsesInlineBuffer(), c.inlineBuffer) << c.count;
  }
}

TEST(NumberArrayTest, FreshDimensionIsZeroedAndBounded) {
  NumberArray array;
  array.Dim(4);
  EXPECT_EQ(array.Shape().dims, 1);
  EXPECT_EQ(array.Shape().size[0], 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(*array.ElementAt(i), 0.0);
  // Valid indices run from 0 to size − 1, so an index equal to the size and a negative index are
  // both error 9.
  EXPECT_RUNTIME_ERROR(array.ElementAt(4), 9);
  EXPECT_RUNTIME_ERROR(array.ElementAt(-1), 9);
}

TEST(NumberArrayTest, DimensioningAgainKeepsTheBlockButZeroes) {
  NumberArray array;
  array.Dim(20);
  *array.ElementAt(3) = 7.0;
  // Dimensioning smaller keeps the 24-element block from Dim(20) but clears every element.
  array.Dim(10);
  EXPECT_EQ(array.Capacity(), 24);
  EXPECT_EQ(*array.ElementAt(3), 0.0);
}

TEST(NumberArrayTest, SizesBelowOne) {
  NumberArray empty;
  empty.Dim(0);
  // A size below 1 leaves the array with no dimensions, so any index is error 9.
  EXPECT_EQ(empty.Shape().dims, 0);
  EXPECT_RUNTIME_ERROR(empty.ElementAt(0), 9);

  NumberArray half;
  // 0.5 truncates to 0, yet the shape still records two dimensions with a second size of 0.
  half.Dim(3, 0.5);
  EXPECT_EQ(half.Shape().dims, 2);
  EXPECT_EQ(half.Shape().size[1], 0);
  *half.ElementAt(2, 0) = 1.0;
  EXPECT_RUNTIME_ERROR(half.ElementAt(0, 1), 9);
}

TEST(NumberArrayTest, FourDimensionsIndexFirstFastest) {
  NumberArray array;
  array.Dim(2, 3, 4, 5);
  EXPECT_EQ(array.Shape().dims, 4);
  // The offset of (i0, i1, i2, i3) in a 2×3×4×5 array is i0 + i1·2 + i2·6 + i3·24. For (1, 2, 3,
  // 4) that is 1 + 4 + 18 + 96 = 119 elements.
  EXPECT_EQ(array.ElementAt(1, 2, 3, 4) - array.ElementAt(0), 1 + 2 * 2 + 3 * 6 + 4 * 24);
  EXPECT_RUNTIME_ERROR(array.ElementAt(0, 0, 4, 0), 9);
}

TEST(NumberArrayTest, IndexingUndimensionedArrayIsError9) {
  NumberArray array;
  EXPECT_RUNTIME_ERROR(array.ElementAt(0), 9);
}

TEST(NumberArrayTest, HugeSizesAreError7NotOverflow) {
  NumberArray array;
  // 1e6 × 1e6 = 1e12 elements, and an infinite size, must be reported as error 7 rather than
  // producing a wrapped element count.
  EXPECT_RUNTIME_ERROR(array.Dim(1e6, 1e6), 7);
  StringArray strings;
  EXPECT_RUNTIME_ERROR(strings.Dim(INFINITY), 7);
}

TEST(NumberArrayTest, NanSizesGiveAnEmptyArray) {
  NumberArray array;
  // NaN sizes are treated like sizes below 1: the array ends up with no dimensions.
  array.Dim(std::nan(""), std::nan(""));
  EXPECT_EQ(array.Shape().dims, 0);
  EXPECT_EQ(array.Shape().size[0], 0);
}

TEST(NumberArrayTest, RedimKeepsOverlappingElements) {
  NumberArray array;
  array.Dim(3, 2);
  for (int i0 = 0; i0 < 3; ++i0)
    for (int i1 = 0; i1 < 2; ++i1) *array.ElementAt(i0, i1) = 10 * i0 + i1 + 1;
  // Redim keeps each element whose indices lie inside both the old and the new shape. Here (1,1)
  // keeps 12, the new column (1,2) starts at 0, and row 2 is dropped.
  array.Redim(2, 4);
  EXPECT_EQ(array.Shape().size[0], 2);
  EXPECT_EQ(array.Shape().size[1], 4);
  EXPECT_EQ(*array.ElementAt(0, 0), 1.0);
  EXPECT_EQ(*array.ElementAt(0, 1), 2.0);
  EXPECT_EQ(*array.ElementAt(1, 0), 11.0);
  EXPECT_EQ(*array.ElementAt(1, 1), 12.0);
  EXPECT_EQ(*array.ElementAt(1, 2), 0.0);
  EXPECT_EQ(*array.ElementAt(0, 3), 0.0);
}

TEST(NumberArrayTest, RedimBetweenHeapBlocksAndInline) {
  NumberArray array;
  array.Dim(40);
  for (int i = 0; i < 40; ++i) *array.ElementAt(i) = i;
  array.Redim(50);
  EXPECT_FALSE(array.UsesInlineBuffer());
  EXPECT_EQ(*array.ElementAt(39), 39.0);
  EXPECT_EQ(*array.ElementAt(49), 0.0);
  // The copy goes back into the block it has, which is big enough.
  array.Redim(5);
  // 56 is the capacity from Redim(50) (48 + 8). Shrinking to 5 keeps that block rather than moving
  // back inline.
  EXPECT_EQ(array.Capacity(), 56);
  EXPECT_EQ(*array.ElementAt(4), 4.0);
  EXPECT_RUNTIME_ERROR(array.ElementAt(5), 9);

  NumberArray small;
  small.Dim(3);
  *small.ElementAt(2) = 2.0;
  // Growing from the inline buffer to 30 copies the kept elements into a heap block. Shrinking to
  // 4 afterwards still keeps them.
  small.Redim(30);
  EXPECT_FALSE(small.UsesInlineBuffer());
  EXPECT_EQ(*small.ElementAt(2), 2.0);
  EXPECT_EQ(*small.ElementAt(3), 0.0);
  small.Redim(4);
  EXPECT_EQ(*small.ElementAt(2), 2.0);
}

TEST(NumberArrayTest, RedimOfFourDimensions) {
  NumberArray array;
  array.Dim(2, 2, 2, 2);
  *array.ElementAt(1, 1, 1, 1) = 5.0;
  *array.ElementAt(1, 0, 1, 0) = 3.0;
  array.Redim(3, 3, 2, 2);
  EXPECT_EQ(*array.ElementAt(1, 1, 1, 1), 5.0);
  EXPECT_EQ(*array.ElementAt(1, 0, 1, 0), 3.0);
  EXPECT_EQ(*array.ElementAt(2, 2, 1, 1), 0.0);
  array.Redim(3);
  EXPECT_EQ(array.Shape().dims, 1);
  EXPECT_EQ(*array.ElementAt(1), 0.0);
}

TEST(NumberArrayTest, CopyAndConstants) {
  const double table[] = {1.5, 2.5, 3.5};
  NumberArray source;
  // InitFromConstants copies the first count values of the table. A count of 0 leaves the array
  // undimensioned.
  source.InitFromConstants(3, table);
  NumberArray copy;
  copy.CopyFrom(source);
  EXPECT_EQ(copy.Shape().size[0], 3);
  EXPECT_EQ(*copy.ElementAt(2), 3.5);
  NumberArray none;
  none.InitFromConstants(0, table);
  EXPECT_EQ(none.Shape().dims, 0);
}

TEST(NumberArrayTest, ArrayDimReportsSizes) {
  NumberArray array;
  array.Dim(5);
  // ARRAYDIM gives the size of the dimension at that position, and 0 for any position the shape
  // does not have, negative positions included.
  EXPECT_EQ(ARRAYDIM(array, 0), 5.0);
  EXPECT_EQ(ARRAYDIM(array, 1), 0.0);
  EXPECT_EQ(ARRAYDIM(array, 7), 0.0);
  EXPECT_EQ(ARRAYDIM(array, -1), 0.0);
}

TEST(StringArrayTest, BlocksGrowInStepsOf64AndEmptyOnReuse) {
  StringArray array;
  array.Dim(5);
  // String arrays grow in blocks of 64 elements: 5 gives 64 and 70 gives 128.
  EXPECT_EQ(array.Capacity(), 64);
  *array.ElementAt(0) = "kept?";
  array.Dim(70);
  EXPECT_EQ(array.Capacity(), 128);
  *array.ElementAt(69) = "late";
  *array.ElementAt(1) = "early";
  // Dimensioning smaller keeps the 128-element block but empties every string, including ones
  // written before.
  array.Dim(5);
  EXPECT_EQ(array.Capacity(), 128);
  EXPECT_EQ(array.ElementAt(1)->Length(), 0u);
  EXPECT_RUNTIME_ERROR(array.ElementAt(5), 9);
}

}  // namespace
