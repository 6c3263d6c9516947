#include "platform/pc_blitter_engine.h"

#include "platform/mmsp2_registers.h"
#include "platform/pc_blitter_rows.h"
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

bool UsesSource(uint8_t operation) { return (((operation >> 2) ^ operation) & 0x33) != 0; }

// One operation as the registers program it, its surfaces in process
// memory.
struct Operation {
  uint32_t width;
  uint32_t height;
  uint8_t rasterOperation;
  bool transparent;
  uint16_t key;
  uint16_t pattern;
  uint8_t* destinationRows;
  uint32_t destinationStride;
  const uint8_t* sourceRows;  // null when the operation does not read the source
  uint32_t sourceStride;
};

// False when the operation does nothing: an empty size, or a surface it
// touches that reaches outside upper memory.
bool DecodeOperation(const uint32_t* registers, Operation& op) {
  const uint32_t size = registers[kBlitSize / 4];
  op.width = size & 0xFFFF;
  op.height = size >> 16;
  if (op.width == 0 || op.height == 0) return false;

  const uint32_t control = registers[kBlitControl / 4];
  op.rasterOperation = static_cast<uint8_t>(control & 0xFF);
  op.transparent = (control & kBlitTransparent) != 0;
  op.key = static_cast<uint16_t>(control >> 16);
  op.pattern = (registers[kBlitPatternControl / 4] & kBlitPatternSolid) != 0
                   ? static_cast<uint16_t>(registers[kBlitForeground / 4])
                   : 0;

  const Surface destination = SurfaceFrom(registers[kBlitDestControl / 4], registers[kBlitDestAddress / 4],
                                          registers[kBlitDestStride / 4]);
  op.destinationRows = RowsOf(destination, op.width, op.height);
  op.destinationStride = destination.stride;
  if (op.destinationRows == nullptr) return false;

  const bool readsSource = op.transparent || UsesSource(op.rasterOperation);
  const Surface source = SurfaceFrom(registers[kBlitSourceControl / 4], registers[kBlitSourceAddress / 4],
                                     registers[kBlitSourceStride / 4]);
  op.sourceRows = readsSource ? RowsOf(source, op.width, op.height) : nullptr;
  op.sourceStride = source.stride;
  return !readsSource || op.sourceRows != nullptr;
}

uint8_t* DestinationRow(const Operation& op, uint32_t row) {
  return op.destinationRows + static_cast<uint64_t>(row) * op.destinationStride;
}

const uint8_t* SourceRow(const Operation& op, uint32_t row) {
  return op.sourceRows != nullptr ? op.sourceRows + static_cast<uint64_t>(row) * op.sourceStride : nullptr;
}

void RunRowPixelByPixel(const Operation& op, uint8_t* out, const uint8_t* in) {
  for (uint32_t column = 0; column < op.width; ++column, out += 2) {
    const uint16_t s = in != nullptr ? LoadPixel(in + column * 2) : 0;
    if (op.transparent && s == op.key) continue;
    StorePixel(out, ApplyRasterOperation(op.rasterOperation, op.pattern, s, LoadPixel(out)));
  }
}

// The whole-row forms of the operations the display issues most.
enum class RowShortcut { kNone, kFill, kCopy, kCopySkippingKey };

RowShortcut ShortcutFor(const Operation& op) {
  if (op.rasterOperation == kRopPatternCopy && !op.transparent) return RowShortcut::kFill;
  if (op.rasterOperation == kRopSourceCopy) return op.transparent ? RowShortcut::kCopySkippingKey : RowShortcut::kCopy;
  return RowShortcut::kNone;
}

// A row whose destination starts inside its source row further on runs
// pixel by pixel: there the hardware copies pixels it has just written.
void RunRow(const Operation& op, RowShortcut shortcut, uint8_t* out, const uint8_t* in) {
  if (in != nullptr && ForwardCopyDiffers(out, in, op.width)) shortcut = RowShortcut::kNone;
  switch (shortcut) {
    case RowShortcut::kFill:
      FillPixelRow(out, op.width, op.pattern);
      break;
    case RowShortcut::kCopy:
      CopyPixelRow(out, in, op.width);
      break;
    case RowShortcut::kCopySkippingKey:
      CopyPixelRowSkippingKey(out, in, op.width, op.key);
      break;
    case RowShortcut::kNone:
      RunRowPixelByPixel(op, out, in);
      break;
  }
}

// When every surface the operation touches has its rows one right after
// the other, the pixels in row order are one long row at the same
// addresses, so the operation can run as that row.
void JoinContiguousRows(Operation& op) {
  const uint64_t rowBytes = uint64_t{op.width} * 2;
  if (op.destinationStride != rowBytes || (op.sourceRows != nullptr && op.sourceStride != rowBytes)) return;
  op.width *= op.height;
  op.height = 1;
}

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

// Rows run in order from the top, so a row reads what the rows above it
// wrote, as on the hardware.
void RunBlitterOperation(const uint32_t* registers) {
  Operation op{};
  if (!DecodeOperation(registers, op)) return;
  JoinContiguousRows(op);
  const RowShortcut shortcut = ShortcutFor(op);
  for (uint32_t row = 0; row < op.height; ++row) RunRow(op, shortcut, DestinationRow(op, row), SourceRow(op, row));
}

void RunBlitterOperationPixelByPixel(const uint32_t* registers) {
  Operation op{};
  if (!DecodeOperation(registers, op)) return;
  for (uint32_t row = 0; row < op.height; ++row) RunRowPixelByPixel(op, DestinationRow(op, row), SourceRow(op, row));
}
