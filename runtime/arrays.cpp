/*
 * Implements dimensioning, indexing and resizing of the dialect's number and string arrays on top
 * of ArrayShape, which turns up to four double sizes into integer sizes and strides. Dim gets an
 * element count and a block capacity from ArrayShape, allocates only when the block must grow or
 * the first size is below one, zeroes the elements and then records the shape. ElementAt goes
 * through OffsetOf and ends the program with kErrorIndex on a bad index or before any Dim. Redim
 * builds a fresh array, copies the overlapping elements into it, then either swaps blocks or
 * copies back.
 */
#include "runtime/arrays.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "platform/number_convert.h"
#include "runtime/error_exit.h"

namespace {

// A first size below 1 (or NaN) counts as 0; a NaN later size as 0.
double FirstSize(double d1) { return d1 >= 1.0 ? d1 : 0.0; }
double LaterSize(double d) { return std::isnan(d) ? 0.0 : d; }
// A later size below 1 still multiplies the count by 1, so Dim(5, 0.5) counts 5 elements.
double CountFactor(double d) { return d < 1.0 ? 1.0 : d; }

[[noreturn]] void IndexOutOfRange() { FailWithError(kErrorIndex); }

}  // namespace

int64_t ArrayShape::ElementCount(double d1, double d2, double d3, double d4) {
  // Example: Dim(10, 3) counts 10 * 3 = 30, while Dim(0, 3) counts 0 because the first factor is
  // 0.
  const double count = FirstSize(d1) * CountFactor(LaterSize(d2)) * CountFactor(LaterSize(d3)) *
                       CountFactor(LaterSize(d4));
  return ToInt64(count);
}

int32_t ArrayShape::CapacityFor(int64_t count, int32_t step) {
  if (count > kMaxArrayElements) AllocationFailed();
  // The result is always above count, one step past the rounded-down count: 30 elements with step
  // 8 give 24 + 8 = 32, and 0 elements still give 8.
  return static_cast<int32_t>((count / step) * step + step);
}

void ArrayShape::SetSizes(double d1, double d2, double d3, double d4) {
  d1 = FirstSize(d1);
  d2 = LaterSize(d2);
  d3 = LaterSize(d3);
  d4 = LaterSize(d4);
  // dims is the highest dimension whose size is nonzero, or 0 when all are 0.
  dims = d4 != 0.0 ? 4 : d3 != 0.0 ? 3 : d2 != 0.0 ? 2 : d1 != 0.0 ? 1 : 0;
  size[0] = ToInt32(d1);
  size[1] = ToInt32(d2);
  size[2] = ToInt32(d3);
  size[3] = ToInt32(d4);
  // The first index varies fastest: stride1 is the size of dimension 0, and each later stride
  // multiplies in the next size.
  stride1 = size[0];
  stride2 = stride1 * size[1];
  stride3 = stride2 * size[2];
}

int64_t ArrayShape::OffsetOf(int32_t i0, int32_t i1, int32_t i2, int32_t i3) const {
  if (i0 < 0 || i1 < 0 || i2 < 0 || i3 < 0) return -1;
  if (i0 >= size[0]) return -1;
  const int32_t later[3] = {i1, i2, i3};
  for (int k = 1; k < 4; ++k) {
    // A dimension of size 0 admits only index 0.
    if (size[k] != 0 ? later[k - 1] >= size[k] : later[k - 1] != 0) return -1;
  }
  // Example: with sizes {10, 3}, index (2, 1) gives 2 + 1 * 10 = 12.
  return i0 + i1 * stride1 + i2 * stride2 + i3 * stride3;
}

NumberArray::~NumberArray() { ReleaseHeapBlock(); }

void NumberArray::ReleaseHeapBlock() {
  // The inline buffer belongs to the object and is never deleted.
  if (data_ != nullptr && data_ != inline_) delete[] data_;
  data_ = nullptr;
}

void NumberArray::Dim(double d1, double d2, double d3, double d4) {
  const bool firstBelowOne = !(d1 >= 1.0);
  const int32_t newCapacity = ArrayShape::CapacityFor(ArrayShape::ElementCount(d1, d2, d3, d4), 8);
  // A block that is big enough is kept even when the new shape is smaller, so capacity_ only grows
  // between reallocations; a first size below 1 always starts over.
  if (firstBelowOne || newCapacity > capacity_ || data_ == nullptr) {
    ReleaseHeapBlock();
    // Capacities up to 16, that is counts below 16, live in inline_ with no heap block.
    data_ = newCapacity <= kInlineCapacity ? inline_ : new (std::nothrow) double[newCapacity];
    if (data_ == nullptr) AllocationFailed();
    capacity_ = newCapacity;
  }
  // Zeroing the whole capacity leaves every reachable element at 0, whatever the reused block held
  // before.
  std::fill(data_, data_ + capacity_, 0.0);
  shape_.SetSizes(d1, d2, d3, d4);
}

double* NumberArray::ElementAt(int32_t i0, int32_t i1, int32_t i2, int32_t i3) {
  const int64_t offset = data_ == nullptr ? -1 : shape_.OffsetOf(i0, i1, i2, i3);
  if (offset < 0) IndexOutOfRange();
  return data_ + offset;
}

void NumberArray::InitFromConstants(int32_t n, const double* table) {
  Dim(static_cast<double>(n));
  for (int32_t i = 0; i < n; ++i) *ElementAt(i) = table[i];
}

NumberArray& NumberArray::CopyFrom(const NumberArray& other) {
  // Without this check, Dim would zero the source's own elements before they are read.
  if (this == &other) return *this;
  const ArrayShape& from = other.shape_;
  Dim(from.size[0], from.size[1], from.size[2], from.size[3]);
  const int64_t count = ArrayShape::ElementCount(from.size[0], from.size[1], from.size[2], from.size[3]);
  // The elements are contiguous from offset 0, so a plain copy of count values carries every index
  // over.
  if (count > 0 && other.data_ != nullptr) std::copy(other.data_, other.data_ + count, data_);
  return *this;
}

void NumberArray::TakeBlockOf(NumberArray& other) {
  // This runs only when neither array uses its inline buffer, because a swapped pointer to inline_
  // would point into the other object.
  std::swap(data_, other.data_);
  std::swap(shape_, other.shape_);
  std::swap(capacity_, other.capacity_);
}

void NumberArray::CopyKeptElements(NumberArray& target, const int32_t bound[4], int32_t index[4],
                                   int level) {
  // A bound of 0 leaves the dimension unused: the element at index 0 is
  // copied as it is; a negative bound copies nothing.
  if (level == 4 || bound[level] == 0) {
    *target.ElementAt(index[0], index[1], index[2], index[3]) = *ElementAt(index[0], index[1], index[2], index[3]);
    return;
  }
  for (index[level] = 0; index[level] < bound[level]; ++index[level]) {
    CopyKeptElements(target, bound, index, level + 1);
  }
  // The index is reset so that the next branch of the level above starts its deeper dimensions at
  // 0.
  index[level] = 0;
}

void NumberArray::Redim(double d1, double d2, double d3, double d4) {
  NumberArray resized;
  resized.Dim(d1, d2, d3, d4);
  const double newSizes[4] = {d1, d2, d3, d4};
  int32_t bound[4];
  // Each bound is the overlap of the new and old sizes. Resizing 10 x 3 to 5 x 4 gives bounds 5
  // and 3, so 15 elements keep their values and the rest are 0.
  for (int k = 0; k < 4; ++k) bound[k] = ToInt32(std::min(newSizes[k], static_cast<double>(shape_.size[k])));

  if (shape_.dims >= 1 && bound[0] > 0) {
    int32_t index[4] = {0, 0, 0, 0};
    for (index[0] = 0; index[0] < bound[0]; ++index[0]) CopyKeptElements(resized, bound, index, 1);
  }

  // Blocks can be swapped only when both are on the heap. After a swap, resized's destructor frees
  // the old block.
  if (UsesInlineBuffer() || resized.UsesInlineBuffer()) {
    CopyFrom(resized);
  } else {
    TakeBlockOf(resized);
  }
}

StringArray::~StringArray() {
  delete[] data_;
  data_ = nullptr;
}

void StringArray::Dim(double d1, double d2, double d3, double d4) {
  const bool firstBelowOne = !(d1 >= 1.0);
  const int32_t newCapacity = ArrayShape::CapacityFor(ArrayShape::ElementCount(d1, d2, d3, d4), 64);
  // The reuse rule is the same as in NumberArray::Dim, with capacity growing in steps of 64
  // strings.
  if (firstBelowOne || newCapacity > capacity_ || data_ == nullptr) {
    delete[] data_;
    data_ = new (std::nothrow) BasicString[newCapacity];
    if (data_ == nullptr) AllocationFailed();
    capacity_ = newCapacity;
  } else {
    // Only the first newCapacity strings are reset, which covers every offset the new sizes can
    // reach, since the count stays below newCapacity.
    for (int32_t i = 0; i < newCapacity; ++i) data_[i] = BasicString();
  }
  shape_.SetSizes(d1, d2, d3, d4);
}

BasicString* StringArray::ElementAt(int32_t i0, int32_t i1, int32_t i2, int32_t i3) {
  const int64_t offset = data_ == nullptr ? -1 : shape_.OffsetOf(i0, i1, i2, i3);
  if (offset < 0) IndexOutOfRange();
  return data_ + offset;
}

double ARRAYDIM(const NumberArray& array, double n) {
  const int32_t dimension = ToInt32(n);
  if (dimension < 0 || dimension > 3) return 0.0;
  return array.Shape().size[dimension];
}
