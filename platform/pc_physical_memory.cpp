// On a PC, mapping physical memory would reach the host's own RAM, so
// upper memory is an anonymous mapping of the same size, and "physical"
// addresses are offsets into it. The MMU module has no part to play.
#include <sys/mman.h>

#include "platform/pc_upper_window.h"
#include "platform/physical_memory.h"

uint8_t* UpperWindow() {
  static uint8_t* window = [] {
    void* mapping = mmap(nullptr, kUpperPhysicalSize, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return mapping == MAP_FAILED ? nullptr : static_cast<uint8_t*>(mapping);
  }();
  return window;
}

uint8_t* UpperWindowAt(uint64_t physical, uint64_t size) {
  uint8_t* window = UpperWindow();
  if (window == nullptr || physical < kUpperPhysicalBase) return nullptr;
  const uint64_t offset = physical - kUpperPhysicalBase;
  if (offset > kUpperPhysicalSize || size > kUpperPhysicalSize - offset) return nullptr;
  return window + offset;
}

bool OpenPhysicalMemory() { return UpperWindow() != nullptr; }

void ClosePhysicalMemory() {}

void* MapPhysicalMemory(uint32_t physical, uint32_t size) { return UpperWindowAt(physical, size); }
