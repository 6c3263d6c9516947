// The display's blitter operations. Each programs the registers in the
// hardware's order, starts the blitter, waits for it and ends with the
// closing blit, which leaves the blitter reading a harmless destination.
#include <algorithm>

#include "devices/display_waits.h"
#include "devices/gp2x_display.h"
#include "platform/display_hardware.h"
#include "platform/mmsp2_registers.h"

namespace {

constexpr uint32_t kPageStride = 640;           // the blitter's page rows, whatever the screen size
constexpr uint32_t kWholePageSize = 0x00F00140;  // 240 rows of 320
constexpr uint32_t kDestination16 = 0x20;
constexpr uint32_t kSourceFromMemory = 0x1A0;

uint32_t WordAddress(uint64_t address) { return static_cast<uint32_t>(address) & ~3u; }
// Whether the pixel at a byte address is the second half of its 32-bit
// word. For a source whose rows are not a multiple of 4 bytes long (a
// sprite of odd width) that depends on the row too, not only the column.
uint32_t OddFlag(uint64_t address) { return (static_cast<uint32_t>(address) & 2u) << 3; }
uint32_t SizeWord(int32_t w, int32_t h) { return static_cast<uint32_t>(h) << 16 | static_cast<uint32_t>(w); }

// A solid fill of the back page; the whole-page clear leaves the source
// control as it was.
void ProgramFill(uint32_t address, uint32_t destinationControl, bool clearSourceControl, uint16_t colour,
                 uint32_t size, uint32_t control) {
  WriteBlitterRegister(kBlitDestAddress, address);
  WriteBlitterRegister(kBlitDestControl, destinationControl);
  WriteBlitterRegister(kBlitDestStride, kPageStride);
  if (clearSourceControl) WriteBlitterRegister(kBlitSourceControl, 0);
  WriteBlitterRegister(kBlitPatternControl, 0x30);
  WriteBlitterRegister(kBlitForeground, colour);
  WriteBlitterRegister(kBlitBackground, colour);
  WriteBlitterRegister(kBlitSize, size);
  WriteBlitterRegister(kBlitControl, control);
  WaitBlitterIdle();
  StartBlitter();
}

// The part of a span [position, position + length) inside a viewport
// span of size clip, as a page position; false when nothing is left.
bool ClipToViewport(int64_t position, int64_t length, int32_t origin, int32_t clip, int32_t& pagePosition,
                    int32_t& pageLength) {
  if (length < 0) {
    position += length;
    length = -length;
  }
  if (position < 0) {
    length += position;
    position = 0;
  }
  const int64_t page = position + origin;
  length = std::min<int64_t>(length, static_cast<int64_t>(origin) + clip - page);
  if (length <= 0) return false;
  pagePosition = static_cast<int32_t>(page);
  pageLength = static_cast<int32_t>(length);
  return true;
}

}  // namespace

void Gp2xDisplay::RunClosingBlit() {
  WriteBlitterRegister(kBlitDestControl, 0x60);
  WriteBlitterRegister(kBlitDestAddress, kPage0Physical);
  WriteBlitterRegister(kBlitDestStride, 4);
  WriteBlitterRegister(kBlitSourceControl, 0x120);
  WriteBlitterRegister(kBlitPatternControl, 0x30);
  WriteBlitterRegister(kBlitForeground, 0xFFFFFFFF);
  WriteBlitterRegister(kBlitBackground, 0xFFFFFFFF);
  WriteBlitterRegister(kBlitSize, 0x00010020);
  WriteBlitterRegister(kBlitControl, 0x7AA);
  StartBlitter();
}

void Gp2xDisplay::ClosingBlit() {
  WaitBlitterIdle();
  RunClosingBlit();
}

void Gp2xDisplay::Clear() {
  ProgramFill(backPhysical_, kDestination16, false, 0, kWholePageSize, 0x3F0);
  RunClosingBlit();
}

void Gp2xDisplay::FillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour) {
  if (width == 0 || height == 0 || backPage == nullptr) return;
  int32_t pageX = 0;
  int32_t pageY = 0;
  int32_t columns = 0;
  int32_t rows = 0;
  if (!ClipToViewport(x, w, originX, clipWidth, pageX, columns)) return;
  if (!ClipToViewport(y, h, originY, clipHeight, pageY, rows)) return;
  if (blendValue != 0) {
    for (int32_t row = 0; row < rows; ++row) {
      uint16_t* pixel = backPage + (pageY + row) * width + pageX;
      for (int32_t column = 0; column < columns; ++column) pixelWriter(pixel + column, colour);
    }
    return;
  }
  const uint64_t address = backPhysical_ + static_cast<uint64_t>(pageY) * kPageStride + pageX * 2;
  ProgramFill(WordAddress(address), kDestination16 | OddFlag(address), true, colour, SizeWord(columns, rows), 0x7F0);
  RunClosingBlit();
}

void Gp2xDisplay::BlitWithControl(uint32_t sourcePhysical, int32_t sx, int32_t sy, int32_t stride, int32_t dx,
                                  int32_t dy, int32_t w, int32_t h, uint32_t control) {
  const uint64_t destination = backPhysical_ + static_cast<uint64_t>(dy) * kPageStride + static_cast<uint64_t>(dx) * 2;
  const uint64_t source = sourcePhysical + static_cast<uint64_t>(sy) * static_cast<uint32_t>(stride) +
                          static_cast<uint64_t>(sx) * 2;
  WriteBlitterRegister(kBlitDestAddress, WordAddress(destination));
  WriteBlitterRegister(kBlitDestControl, kDestination16 | OddFlag(destination));
  WriteBlitterRegister(kBlitDestStride, kPageStride);
  WriteBlitterRegister(kBlitSourceAddress, WordAddress(source));
  WriteBlitterRegister(kBlitSourceStride, static_cast<uint32_t>(stride));
  WriteBlitterRegister(kBlitPatternControl, 0);
  WriteBlitterRegister(kBlitSourceControl, kSourceFromMemory | OddFlag(source));
  WriteBlitterRegister(kBlitControl, control);
  WriteBlitterRegister(kBlitSize, SizeWord(w, h));
  WaitBlitterIdle();
  StartBlitter();
  RunClosingBlit();
}

void Gp2xDisplay::Blit(uint32_t sourcePhysical, int32_t sx, int32_t sy, int32_t stride, int32_t dx, int32_t dy,
                       int32_t w, int32_t h) {
  BlitWithControl(sourcePhysical, sx, sy, stride, dx, dy, w, h, 0x7CC);
}

void Gp2xDisplay::BlitKeyed(uint32_t sourcePhysical, int32_t sx, int32_t sy, int32_t stride, int32_t dx, int32_t dy,
                            int32_t w, int32_t h, uint16_t key) {
  BlitWithControl(sourcePhysical, sx, sy, stride, dx, dy, w, h, static_cast<uint32_t>(key) << 16 | 0xFCC);
}
