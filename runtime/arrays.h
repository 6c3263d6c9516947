// The dialect's arrays of up to four dimensions: NumberArray (doubles, small
// arrays kept inside the object) and StringArray (BasicStrings). Indices
// start at 0 and the first index varies fastest.
#pragma once

#include <cstdint>

#include "runtime/basic_string.h"

// Far beyond what a handheld program can use, and small enough that sizes,
// strides and byte counts never overflow.
constexpr int64_t kMaxArrayElements = int64_t{1} << 26;

// The sizes and strides shared by both kinds of array.
struct ArrayShape {
  int64_t stride1 = 0;
  int64_t stride2 = 0;
  int64_t stride3 = 0;
  int32_t size[4] = {0, 0, 0, 0};
  int32_t dims = 0;

  // The element count and the new sizes for dimensioning with d1..d4.
  static int64_t ElementCount(double d1, double d2, double d3, double d4);
  // The count rounded down to a multiple of step, plus step; a count
  // beyond what any array may hold ends the program with error 7.
  static int32_t CapacityFor(int64_t count, int32_t step);
  void SetSizes(double d1, double d2, double d3, double d4);
  // Offset of an element; -1 when an index is outside the sizes.
  int64_t OffsetOf(int32_t i0, int32_t i1, int32_t i2, int32_t i3) const;
};

class NumberArray {
 public:
  NumberArray() = default;
  NumberArray(const NumberArray&) = delete;
  NumberArray& operator=(const NumberArray&) = delete;
  ~NumberArray();

  void Dim(double d1, double d2 = 0.0, double d3 = 0.0, double d4 = 0.0);
  // The element's address; a bad index ends the program with error 9.
  double* ElementAt(int32_t i0, int32_t i1 = 0, int32_t i2 = 0, int32_t i3 = 0);
  void InitFromConstants(int32_t n, const double* table);
  NumberArray& CopyFrom(const NumberArray& other);
  void Redim(double d1, double d2 = 0.0, double d3 = 0.0, double d4 = 0.0);

  const ArrayShape& Shape() const { return shape_; }
  // The elements, first index fastest; null before the first Dim.
  const double* Data() const { return data_; }
  int32_t Capacity() const { return capacity_; }
  bool UsesInlineBuffer() const { return data_ == inline_; }

 private:
  static constexpr int32_t kInlineCapacity = 16;
  void ReleaseHeapBlock();
  void TakeBlockOf(NumberArray& other);
  void CopyKeptElements(NumberArray& target, const int32_t bound[4], int32_t index[4], int level);

  double* data_ = nullptr;
  double inline_[kInlineCapacity] = {};
  ArrayShape shape_;
  int32_t capacity_ = 0;
};

class StringArray {
 public:
  StringArray() = default;
  StringArray(const StringArray&) = delete;
  StringArray& operator=(const StringArray&) = delete;
  ~StringArray();

  void Dim(double d1, double d2 = 0.0, double d3 = 0.0, double d4 = 0.0);
  BasicString* ElementAt(int32_t i0, int32_t i1 = 0, int32_t i2 = 0, int32_t i3 = 0);

  const ArrayShape& Shape() const { return shape_; }
  int32_t Capacity() const { return capacity_; }

 private:
  BasicString* data_ = nullptr;
  ArrayShape shape_;
  int32_t capacity_ = 0;
};

// The size of dimension n (0..3) of an array; 0 for any other n.
double ARRAYDIM(const NumberArray& array, double n);
