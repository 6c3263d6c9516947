/*
 * Replaces every form of global operator new and delete with malloc and free, refusing any request
 * at or above the size set by RefuseAllocationsFrom. A refused throwing new raises std::bad_alloc
 * and a refused nothrow new returns null.
 */
#include "tests/support/refused_allocations.h"

#include <cstdlib>
#include <new>

namespace {

// Zero means nothing is refused; otherwise the smallest size refused.
std::size_t gRefusedFrom = 0;

void* AllocateOrNull(std::size_t size) {
  // With the limit at 1024, requests of 1024 or 4096 bytes fail and 1023 succeeds. A zero-byte
  // request asks malloc for one byte, so a granted empty allocation still gets a distinct block.
  if (gRefusedFrom != 0 && size >= gRefusedFrom) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(std::size_t size) {
  void* block = AllocateOrNull(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

void RefuseAllocationsFrom(std::size_t bytes) { gRefusedFrom = bytes; }

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }

void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
