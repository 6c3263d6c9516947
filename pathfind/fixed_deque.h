// A ring of fixed capacity with a spare array of the same size. Both ends
// take and give elements in constant time; an insertion or removal in the
// middle copies the elements, in their order, into the spare array, which
// then becomes the ring (starting at slot 0). Nothing is allocated after
// Allocate.
#pragma once

#include <cstdint>
#include <new>

#include "runtime/exit_path.h"

template <typename T>
class FixedDeque {
 public:
  FixedDeque() = default;
  FixedDeque(const FixedDeque&) = delete;
  FixedDeque& operator=(const FixedDeque&) = delete;
  virtual ~FixedDeque() { Release(); }

  // Makes both arrays with room for capacity elements and empties the ring;
  // no storage ends the program with error 7.
  void Allocate(uint32_t capacity) {
    Release();
    if (capacity == 0) return;
    buffer_ = new (std::nothrow) T[capacity];
    spare_ = new (std::nothrow) T[capacity];
    if (buffer_ == nullptr || spare_ == nullptr) AllocationFailed();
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
    for (uint32_t i = 0; i < index; ++i) spare_[i] = At(i);
    spare_[index] = value;
    for (uint32_t i = index; i < size; ++i) spare_[i + 1] = At(i);
    BecomeSpare(size + 1);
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
    } else {
      for (uint32_t i = 0; i < index; ++i) spare_[i] = At(i);
      for (uint32_t i = index + 1; i < size; ++i) spare_[i - 1] = At(i);
      BecomeSpare(size - 1);
      return true;
    }
    empty_ = head_ == tail_ ? 1 : 0;
    return true;
  }

 private:
  uint32_t SlotOf(uint32_t i) const {
    const uint64_t slot = uint64_t{head_} + i;
    return static_cast<uint32_t>(slot % capacity_);
  }
  uint32_t Forward(uint32_t slot) const { return slot + 1 == capacity_ ? 0 : slot + 1; }
  uint32_t Backward(uint32_t slot) const { return slot == 0 ? capacity_ - 1 : slot - 1; }

  // The spare array, holding size elements from slot 0 on, becomes the ring.
  void BecomeSpare(uint32_t size) {
    T* old = buffer_;
    buffer_ = spare_;
    spare_ = old;
    head_ = 0;
    tail_ = size == capacity_ ? 0 : size;
    empty_ = size == 0 ? 1 : 0;
  }

  void Release() {
    delete[] buffer_;
    delete[] spare_;
    buffer_ = nullptr;
    spare_ = nullptr;
    capacity_ = 0;
    Clear();
  }

  T* buffer_ = nullptr;
  T* spare_ = nullptr;
  uint32_t capacity_ = 0;
  uint32_t head_ = 0;
  uint32_t tail_ = 0;
  uint8_t empty_ = 1;
};
