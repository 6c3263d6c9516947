// The dialect's DATA statements: constant lists of numbers and texts that
// the program reads one item at a time from the block it restored last.
// Reading with no block, or past a block's last item, ends the program with
// error 20.
#pragma once

#include <cstdint>

#include "runtime/basic_string.h"

struct DataItem {
  double value;
  const char* text;  // non-null: a text item; null: the number in value
};

struct DataBlock {
  const DataItem* items;
  int32_t count;
  int32_t readIndex;  // the next item to read
};

// Starts the block from its first item and makes it the current block.
DataBlock& RESTOREDATA(DataBlock& block);
// The next item as a number; a text item is read with strtod (0 when it
// does not start with a number).
void READDATA(double& target);
// The next item as text; a number item gives its number text.
void READDATA_S(BasicString& target);
