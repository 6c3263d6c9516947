#include "tests/support/failing_allocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The throwing allocations made since a FailingAllocation was made, and
// the first of them that fails (0: none fails).
std::atomic<size_t> gAllocations{0};
std::atomic<size_t> gFirstFailing{0};
std::atomic<bool> gMomentary{false};
// The smallest size refused by every form (0: none is).
std::atomic<size_t> gRefusedFrom{0};

bool Refused(size_t size) {
  const size_t refusedFrom = gRefusedFrom;
  return refusedFrom != 0 && size >= refusedFrom;
}

bool RunsOutNow() {
  const size_t firstFailing = gFirstFailing;
  if (firstFailing == 0) return false;
  const size_t allocation = ++gAllocations;
  return gMomentary ? allocation == firstFailing : allocation >= firstFailing;
}

// A block of at least one byte, so that every allocation is unique; null
// when memory has run out.
void* AllocateOrNull(size_t size) noexcept { return Refused(size) ? nullptr : std::malloc(size == 0 ? 1 : size); }

void* AllocateOrThrow(size_t size) {
  void* block = RunsOutNow() ? nullptr : AllocateOrNull(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

FailingAllocation::FailingAllocation(size_t n, Shortage shortage) {
  gAllocations = 0;
  gMomentary = shortage == Shortage::kMomentary;
  gFirstFailing = n;
}

FailingAllocation::~FailingAllocation() { gFirstFailing = 0; }

bool FailingAllocation::Happened() const { return gFirstFailing != 0 && gAllocations >= gFirstFailing; }

void RefuseAllocationsFrom(size_t bytes) { gRefusedFrom = bytes; }

void* operator new(size_t size) { return AllocateOrThrow(size); }
void* operator new[](size_t size) { return AllocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
