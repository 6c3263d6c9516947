// The dialect's byte array: the shape of the other arrays (up to four
// dimensions, the first index varying fastest) over unsigned bytes, kept
// on the heap in blocks of 64 bytes.
#pragma once

#include <cstdint>

#include "runtime/arrays.h"

class ByteArray {
 public:
  ByteArray() = default;
  ByteArray(const ByteArray&) = delete;
  ByteArray& operator=(const ByteArray&) = delete;
  ~ByteArray();

  // Every byte 0 afterwards. A first size below 1 leaves no elements and
  // takes a fresh block; otherwise a block large enough is kept.
  void Dim(double d1, double d2 = 0.0, double d3 = 0.0, double d4 = 0.0);
  // The element's address; a bad index ends the program with error 9.
  uint8_t* ElementAt(int32_t i0, int32_t i1 = 0, int32_t i2 = 0, int32_t i3 = 0);

  const ArrayShape& Shape() const { return shape_; }
  int32_t Capacity() const { return capacity_; }

 private:
  uint8_t* data_ = nullptr;
  ArrayShape shape_;
  int32_t capacity_ = 0;
};
