#include "platform/pc_blitter_rows.h"

#include <cstring>

// The loops count in size_t: a 32-bit byte offset could wrap, which keeps
// the compiler from vectorising them.
void FillPixelRow(uint8_t* out, uint32_t width, uint16_t colour) {
  for (size_t offset = 0; offset < size_t{width} * 2; offset += 2) StorePixel(out + offset, colour);
}

void CopyPixelRow(uint8_t* out, const uint8_t* in, uint32_t width) { std::memmove(out, in, size_t{width} * 2); }

// Every pixel is stored, the key's with the destination's own value, so
// the loop has no branch and vectorises.
void CopyPixelRowSkippingKey(uint8_t* out, const uint8_t* in, uint32_t width, uint16_t key) {
  for (size_t offset = 0; offset < size_t{width} * 2; offset += 2) {
    const uint16_t source = LoadPixel(in + offset);
    const uint16_t destination = LoadPixel(out + offset);
    StorePixel(out + offset, source == key ? destination : source);
  }
}

bool ForwardCopyDiffers(const uint8_t* out, const uint8_t* in, uint32_t width) {
  const uintptr_t outAddress = reinterpret_cast<uintptr_t>(out);
  const uintptr_t inAddress = reinterpret_cast<uintptr_t>(in);
  return outAddress > inAddress && outAddress - inAddress < static_cast<uint64_t>(width) * 2;
}
