/*
 * Reads DATA items in order from a single current block, which RESTOREDATA sets. Every read goes
 * through NextItem, which advances that block's index and ends the program when the items run out.
 */
#include "runtime/data_blocks.h"

#include <cstdlib>

#include "runtime/concat.h"
#include "runtime/error_exit.h"

namespace {

DataBlock* gCurrentBlock = nullptr;

const DataItem& NextItem() {
  // A negative readIndex is treated like running out, so it is never used as an index.
  if (gCurrentBlock == nullptr || gCurrentBlock->readIndex < 0 || gCurrentBlock->readIndex >= gCurrentBlock->count) {
    FailWithError(kErrorOutOfData);
  }
  return gCurrentBlock->items[gCurrentBlock->readIndex++];
}

}  // namespace

DataBlock& RESTOREDATA(DataBlock& block) {
  block.readIndex = 0;
  gCurrentBlock = &block;
  return block;
}

void READDATA(double& target) {
  const DataItem& item = NextItem();
  target = item.text != nullptr ? std::strtod(item.text, nullptr) : item.value;
}

void READDATA_S(BasicString& target) {
  const DataItem& item = NextItem();
  if (item.text != nullptr) {
    target = item.text;
  } else {
    target = NumberToString(item.value);
  }
}
