#include "platform/pc_blitter_engine.h"

#include <cstring>

#include "platform/mmsp2_registers.h"
#include "platform/pc_upper_window.h"

namespace {

struct Surface {
  uint64_t physical;  // of the first pixel
  uint32_t stride;    // bytes from one row to the next
};

Surface SurfaceFrom(uint32_t control, uint32_t address, uint32_t stride) {
  // The address register holds a 32-bit word address; the control says
  // whether the first pixel is the word's second half.
  const uint64_t first = (address & ~3u) + ((control & kBlitOddPixel) != 0 ? 2u : 0u);
  return Surface{first, stride};
}

// The process address of a surface's rows, or null when any pixel of them
// lies outside upper memory.
uint8_t* RowsOf(const Surface& surface, uint32_t width, uint32_t height) {
  const uint64_t span = static_cast<uint64_t>(height - 1) * surface.stride + static_cast<uint64_t>(width) * 2;
  return UpperWindowAt(surface.physical, span);
}

uint16_t LoadPixel(const uint8_t* at) {
  uint16_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

void StorePixel(uint8_t* at, uint16_t value) { std::memcpy(at, &value, sizeof value); }

bool UsesSource(uint8_t operation) { return (((operation >> 2) ^ operation) & 0x33) != 0; }

}  // namespace

uint16_t ApplyRasterOperation(uint8_t operation, uint16_t pattern, uint16_t source, uint16_t destination) {
  // The operations the display uses, answered at once.
  if (operation == kRopSourceCopy) return source;
  if (operation == kRopPatternCopy) return pattern;
  if (operation == kRopDestination) return destination;
  uint16_t result = 0;
  for (int index = 0; index < 8; ++index) {
    if (((operation >> index) & 1) == 0) continue;
    const uint16_t p = (index & 4) != 0 ? pattern : static_cast<uint16_t>(~pattern);
    const uint16_t s = (index & 2) != 0 ? source : static_cast<uint16_t>(~source);
    const uint16_t d = (index & 1) != 0 ? destination : static_cast<uint16_t>(~destination);
    result |= p & s & d;
  }
  return result;
}

void RunBlitterOperation(const uint32_t* registers) {
  const uint32_t size = registers[kBlitSize / 4];
  const uint32_t width = size & 0xFFFF;
  const uint32_t height = size >> 16;
  if (width == 0 || height == 0) return;

  const uint32_t control = registers[kBlitControl / 4];
  const uint8_t operation = static_cast<uint8_t>(control & 0xFF);
  const bool transparent = (control & kBlitTransparent) != 0;
  const uint16_t key = static_cast<uint16_t>(control >> 16);
  const uint16_t pattern = (registers[kBlitPatternControl / 4] & kBlitPatternSolid) != 0
                               ? static_cast<uint16_t>(registers[kBlitForeground / 4])
                               : 0;

  const Surface destination = SurfaceFrom(registers[kBlitDestControl / 4], registers[kBlitDestAddress / 4],
                                          registers[kBlitDestStride / 4]);
  uint8_t* destinationRows = RowsOf(destination, width, height);
  if (destinationRows == nullptr) return;

  const bool readsSource = transparent || UsesSource(operation);
  const Surface source = SurfaceFrom(registers[kBlitSourceControl / 4], registers[kBlitSourceAddress / 4],
                                     registers[kBlitSourceStride / 4]);
  const uint8_t* sourceRows = readsSource ? RowsOf(source, width, height) : nullptr;
  if (readsSource && sourceRows == nullptr) return;

  for (uint32_t row = 0; row < height; ++row) {
    uint8_t* out = destinationRows + static_cast<uint64_t>(row) * destination.stride;
    const uint8_t* in = readsSource ? sourceRows + static_cast<uint64_t>(row) * source.stride : nullptr;
    for (uint32_t column = 0; column < width; ++column, out += 2) {
      const uint16_t s = in != nullptr ? LoadPixel(in + column * 2) : 0;
      if (transparent && s == key) continue;
      StorePixel(out, ApplyRasterOperation(operation, pattern, s, LoadPixel(out)));
    }
  }
}
