/*
 * Hands out runs of 1 KB blocks from a mapped physical-memory window, using a per-block map in
 * which a run's first block holds its length and every other block holds 0. UpperInit maps the
 * window and enters the reserved runs. UpperMalloc scans first-fit and jumps over whole runs,
 * UpperFree clears a run's first entry, and UpperToPhysical turns window addresses into physical
 * ones. All calls share gUpperBlockMap, and allocation fails until UpperInit has mapped it.
 */
#include "devices/upper_memory.h"

#include <cstdio>
#include <cstring>

#include "platform/physical_memory.h"

UpperBlockMap gUpperBlockMap;

namespace {

struct ReservedRun {
  int32_t firstBlock;
  int32_t length;
};

// Kept out of allocation: two stretches the handheld's firmware uses, and
// the two display pages (physical 0x3101000 and 0x3381000).
constexpr ReservedRun kReservedRuns[] = {{16384, 512}, {17412, 150}, {19972, 150}, {22528, 32}};

// The offset of an address in the window, compared unsigned, so that
// addresses below the window come out large too.
uint64_t OffsetInWindow(const void* address) {
  return reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(gUpperBlockMap.base);
}

bool InWindow(const void* address) {
  return gUpperBlockMap.base != nullptr && OffsetInWindow(address) < kUpperPhysicalSize;
}

void* OutOfMemory() {
  std::fputs("UpperMalloc out of mem!", stdout);
  return nullptr;
}

}  // namespace

void UpperInit() {
  UpperBlockMap& map = gUpperBlockMap;
  if (map.base != nullptr) return;
  if (OpenPhysicalMemory()) {
    map.base = static_cast<uint8_t*>(MapPhysicalMemory(kUpperPhysicalBase, kUpperPhysicalSize));
  }
  if (map.base == nullptr) {
    std::puts("Upper memory cannot be mapped");
    return;
  }
  std::printf("Got /dev/mem at %p\n", static_cast<void*>(map.base));
  // This runs only on a fresh mapping, because of the early return above; the map starts all free
  // before the reserved runs go in.
  std::memset(map.blocks, 0, sizeof map.blocks);
  for (const ReservedRun& run : kReservedRuns) map.blocks[run.firstBlock] = run.length;
}

void UpperShutdown() {
  UpperBlockMap& map = gUpperBlockMap;
  if (map.base == nullptr) return;
  ClosePhysicalMemory();
  map.base = nullptr;
}

void* UpperMalloc(uint32_t size) {
  UpperBlockMap& map = gUpperBlockMap;
  // Rounds up to whole blocks: 1024 bytes gives 1 and 1025 gives 2. A size of 0 wraps to
  // 0xFFFFFFFF >> 10, plus 1, which is 4194304 blocks, more than the map holds, so no run is
  // found.
  const uint32_t needed = ((size - 1) >> 10) + 1;
  if (map.base == nullptr) return OutOfMemory();
  uint32_t block = 0;
  while (true) {
    if (block >= kUpperBlockCount) return OutOfMemory();
    if (map.blocks[block] != 0) {
      // The scan position is always a free block or a run's first block. A first block holds the
      // run's length, so adding it lands just past the run.
      block += static_cast<uint32_t>(map.blocks[block]);
      continue;
    }
    if (static_cast<uint64_t>(block) + needed > kUpperBlockCount) return OutOfMemory();
    uint32_t busy = 0;
    // Inside the candidate span only a run's first block can be non-zero. Finding one means an
    // overlap, and jumping to it keeps the scan on first blocks.
    for (uint32_t k = 1; k < needed; ++k) {
      if (map.blocks[block + k] != 0) {
        busy = k;
        break;
      }
    }
    if (busy == 0) break;
    block += busy;
  }
  map.blocks[block] = static_cast<int32_t>(needed);
  // For example, block 3 gives base + 3072.
  return map.base + static_cast<uint64_t>(block) * kUpperBlockSize;
}

void* UpperCalloc(uint32_t size) {
  void* address = UpperMalloc(size);
  if (address != nullptr) std::memset(address, 0, size);
  return address;
}

void UpperFree(void* address) {
  if (!InWindow(address)) {
    std::fprintf(stderr, "UpperFree of not UpperMalloced mem: %p\n", address);
    return;
  }
  const uint64_t offset = OffsetInWindow(address);
  if (offset % kUpperBlockSize != 0) std::fprintf(stderr, "delete error: %p\n", address);
  // Only the run's first entry records it, so zeroing that entry frees the whole run.
  gUpperBlockMap.blocks[offset / kUpperBlockSize] = 0;
}

int32_t GetUpperSize(void* address) {
  if (!InWindow(address)) {
    std::fprintf(stderr, "GetUpperSize of not UpperMalloced mem: %p\n", address);
    return -1;
  }
  // Gives the run's length in bytes (3 blocks give 3072), or 0 for a block that starts no run.
  return gUpperBlockMap.blocks[OffsetInWindow(address) / kUpperBlockSize] * kUpperBlockSize;
}

uint32_t UpperToPhysical(const void* address) {
  return static_cast<uint32_t>(OffsetInWindow(address) + kUpperPhysicalBase);
}
