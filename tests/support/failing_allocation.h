// Allocation failures on demand, for tests of code that must come through
// running out of memory. A program that links failing_allocation.cpp has
// the global operator new and delete replaced (all but the over-aligned
// forms): they pass every request to malloc and free, except those made to
// fail below. It is linked only into the test programs (or the children
// they run) that make allocations fail on purpose.
#pragma once

#include <cstddef>

// Which allocations fail from the n-th on.
enum class Shortage {
  kLasting,    // that one and every later one
  kMomentary,  // that one alone: a block too large for what is left, while smaller ones still fit
};

// While it lives, memory runs out at the n-th allocation by a throwing
// form of operator new counted from its making: that one, and with a
// lasting shortage every later one, throws std::bad_alloc. The nothrow
// forms are left alone: the runtime's strings use them and end the program
// on failure (error 7), which no test of an exception in flight means to
// reach.
class FailingAllocation {
 public:
  explicit FailingAllocation(size_t n, Shortage shortage = Shortage::kLasting);
  ~FailingAllocation();
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;

  // Whether the n-th allocation came, and failed.
  bool Happened() const;
};

// From now on every allocation of at least this many bytes fails, by the
// throwing forms (std::bad_alloc) and the nothrow forms (null) alike; 0
// lets every allocation succeed again.
void RefuseAllocationsFrom(size_t bytes);
