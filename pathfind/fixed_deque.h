// A ring of fixed capacity. Both ends take and give elements in constant
// time; an insertion or removal in the middle moves the elements on the
// shorter side of it by one slot. Nothing is allocated after Allocate.
#pragma once

#include <algorithm>
#include <cstdint>
#include <new>

#include "runtime/error_exit.h"

template <typename T>
class FixedDeque {
 public:
  FixedDeque() = default;
  FixedDeque(const FixedDeque&) = delete;
  FixedDeque& operator=(const FixedDeque&) = delete;
  virtual ~FixedDeque() { Release(); }

  // Makes room for capacity elements and empties the ring; no storage ends
  // the program with error 7.
  void Allocate(uint32_t capacity) {
    Release();
    if (capacity == 0) return;
    buffer_ = new (std::nothrow) T[capacity];
    if (buffer_ == nullptr) AllocationFailed();
    capacity_ = capacity;
  }

  void Clear() {
    head_ = 0;
    tail_ = 0;
    empty_ = 1;
  }

  bool Empty() const { return empty_ != 0; }
  // A ring without storage counts as full: it takes nothing.
  bool Full() const { return capacity_ == 0 || (head_ == tail_ && empty_ == 0); }
  uint32_t Size() const {
    if (empty_ != 0) return 0;
    return tail_ > head_ ? tail_ - head_ : tail_ + capacity_ - head_;
  }
  uint32_t Capacity() const { return capacity_; }
  uint32_t Head() const { return head_; }
  uint32_t Tail() const { return tail_; }

  // The element at logical index i (0 is the front); i must be below Size.
  T& At(uint32_t i) { return buffer_[SlotOf(i)]; }

  bool PushBack(T value) {
    if (Full()) return false;
    buffer_[tail_] = value;
    tail_ = Forward(tail_);
    empty_ = 0;
    return true;
  }

  // Takes the last element; an empty ring gives T().
  T PopBack() {
    if (Empty()) return T();
    tail_ = Backward(tail_);
    empty_ = tail_ == head_ ? 1 : 0;
    return buffer_[tail_];
  }

  // Inserts value before logical index (Size() appends): true on success;
  // a full ring or an index beyond the size takes nothing.
  bool Insert(uint32_t index, T value) {
    const uint32_t size = Size();
    if (Full() || index > size) return false;
    if (index == size) return PushBack(value);
    if (index == 0) {
      head_ = Backward(head_);
      buffer_[head_] = value;
      return true;
    }
    if (index < size - index) {
      head_ = Backward(head_);
      ShiftTowardsFront(0, index);
    } else {
      tail_ = Forward(tail_);
      ShiftTowardsBack(index, size);
    }
    buffer_[SlotOf(index)] = value;
    return true;
  }

  // Removes the element at logical index: true on success, false when the
  // index is not below the size.
  bool Erase(uint32_t index) {
    const uint32_t size = Size();
    if (index >= size) return false;
    if (index == size - 1) {
      tail_ = Backward(tail_);
    } else if (index == 0) {
      head_ = Forward(head_);
    } else if (index < size - 1 - index) {
      ShiftTowardsBack(0, index);
      head_ = Forward(head_);
    } else {
      ShiftTowardsFront(index, size - 1);
      tail_ = Backward(tail_);
    }
    empty_ = head_ == tail_ ? 1 : 0;
    return true;
  }

 private:
  uint32_t SlotOf(uint32_t i) const { return i < capacity_ - head_ ? head_ + i : i - (capacity_ - head_); }
  uint32_t Forward(uint32_t slot) const { return slot + 1 == capacity_ ? 0 : slot + 1; }
  uint32_t Backward(uint32_t slot) const { return slot == 0 ? capacity_ - 1 : slot - 1; }

  // Logical indices from..to-1 take the elements of from+1..to.
  void ShiftTowardsFront(uint32_t from, uint32_t to) {
    const uint32_t first = SlotOf(from);
    const uint32_t last = SlotOf(to);
    if (first <= last) {
      std::copy(buffer_ + first + 1, buffer_ + last + 1, buffer_ + first);
      return;
    }
    std::copy(buffer_ + first + 1, buffer_ + capacity_, buffer_ + first);
    buffer_[capacity_ - 1] = buffer_[0];
    std::copy(buffer_ + 1, buffer_ + last + 1, buffer_);
  }
  // Logical indices from+1..to take the elements of from..to-1.
  void ShiftTowardsBack(uint32_t from, uint32_t to) {
    const uint32_t first = SlotOf(from);
    const uint32_t last = SlotOf(to);
    if (first <= last) {
      std::copy_backward(buffer_ + first, buffer_ + last, buffer_ + last + 1);
      return;
    }
    std::copy_backward(buffer_, buffer_ + last, buffer_ + last + 1);
    buffer_[0] = buffer_[capacity_ - 1];
    std::copy_backward(buffer_ + first, buffer_ + capacity_ - 1, buffer_ + capacity_);
  }

  void Release() {
    delete[] buffer_;
    buffer_ = nullptr;
    capacity_ = 0;
    Clear();
  }

  T* buffer_ = nullptr;
  uint32_t capacity_ = 0;
  uint32_t head_ = 0;
  uint32_t tail_ = 0;
  uint8_t empty_ = 1;
};
