/*
 * These tests run READDATA, READDATA_S and RESTOREDATA over static DataBlock tables. An item with
 * a null text holds its number. A number item read as text is formatted, and a text item read as a
 * number is converted, with "words" reading 0. Reading before any restore, or past the last item,
 * raises error 20.
 */
#include "runtime/data_blocks.h"

#include <gtest/gtest.h>

#include "tests/support/exit_expectations.h"

namespace {

const DataItem kItems[] = {{3.0, nullptr}, {0.0, "12.5"}, {0.0, "words"}};
const DataItem kOther[] = {{-0.5, nullptr}};
// Blocks live as long as the program, as the generated program's do.
DataBlock gBlock{kItems, 3, 0};
DataBlock gFirst{kItems, 3, 0};
DataBlock gSecond{kOther, 1, 0};

// This relies on no RESTOREDATA having run in the process yet, which holds while this test comes
// first in the file.
TEST(DataBlocksTest, ReadingBeforeAnyRestoreIsError20) {
  double number = 0.0;
  EXPECT_RUNTIME_ERROR(READDATA(number), 20);
}

TEST(DataBlocksTest, ItemsReadAsNumbersOrTexts) {
  RESTOREDATA(gBlock);
  double number = -1.0;
  BasicString text;
  READDATA_S(text);
  EXPECT_STREQ(text.CStr(), "3");
  READDATA(number);
  EXPECT_EQ(number, 12.5);
  READDATA(number);
  EXPECT_EQ(number, 0.0);
  // Restoring the same block again rewinds it to its first item.
  RESTOREDATA(gBlock);
  READDATA(number);
  EXPECT_EQ(number, 3.0);
  READDATA_S(text);
  EXPECT_STREQ(text.CStr(), "12.5");
}

TEST(DataBlocksTest, ReadingPastTheLastItemIsError20) {
  RESTOREDATA(gBlock);
  double number = 0.0;
  for (int i = 0; i < 3; ++i) READDATA(number);
  EXPECT_RUNTIME_ERROR(READDATA(number), 20);
  BasicString text;
  EXPECT_RUNTIME_ERROR(READDATA_S(text), 20);
}

TEST(DataBlocksTest, RestoringAnotherBlockKeepsTheFirstOnesPlace) {
  double number = 0.0;
  RESTOREDATA(gFirst);
  READDATA(number);
  // RESTOREDATA returns the block it made current. The second block's one item prints as "-.5",
  // and gFirst keeps its index of 1. The next read still fails, because the exhausted gSecond is
  // the current block.
  EXPECT_EQ(&RESTOREDATA(gSecond), &gSecond);
  BasicString text;
  READDATA_S(text);
  EXPECT_STREQ(text.CStr(), "-.5");
  EXPECT_EQ(gFirst.readIndex, 1);
  EXPECT_RUNTIME_ERROR(READDATA(number), 20);
}

}  // namespace
