/*
 * Dimensions and indexes byte arrays through ArrayShape in the same way NumberArray does, reusing
 * a block that is large enough and growing in 64-byte steps.
 */
#include "runtime/byte_array.h"

#include <algorithm>
#include <new>

#include "runtime/error_exit.h"

namespace {

constexpr int32_t kBlockBytes = 64;

}  // namespace

ByteArray::~ByteArray() { delete[] data_; }

void ByteArray::Dim(double d1, double d2, double d3, double d4) {
  const bool firstBelowOne = !(d1 >= 1.0);
  const int32_t newCapacity = ArrayShape::CapacityFor(ArrayShape::ElementCount(d1, d2, d3, d4), kBlockBytes);
  if (firstBelowOne || newCapacity > capacity_ || data_ == nullptr) {
    delete[] data_;
    data_ = new (std::nothrow) uint8_t[newCapacity];
    if (data_ == nullptr) AllocationFailed();
    capacity_ = newCapacity;
  }
  // Only the first newCapacity bytes are zeroed; every offset the new sizes allow lies below that.
  std::fill(data_, data_ + newCapacity, uint8_t{0});
  shape_.SetSizes(d1, d2, d3, d4);
}

uint8_t* ByteArray::ElementAt(int32_t i0, int32_t i1, int32_t i2, int32_t i3) {
  const int64_t offset = data_ == nullptr ? -1 : shape_.OffsetOf(i0, i1, i2, i3);
  if (offset < 0) FailWithError(kErrorIndex);
  return data_ + offset;
}
