// The PC stand-in's blitter: runs one operation exactly as the registers
// program it, in software, on upper memory.
#pragma once

#include <cstdint>

// registers holds the blitter window as 64 words (offset / 4). The
// operations the display issues most (a solid fill, a plain copy and a
// copy that skips the transparent colour) run a whole row at a time; the
// result is byte for byte that of RunBlitterOperationPixelByPixel.
void RunBlitterOperation(const uint32_t* registers);
// The same operation with every pixel through the general raster-operation
// step, left to right and top to bottom, as the hardware runs it.
void RunBlitterOperationPixelByPixel(const uint32_t* registers);

// One pixel of a ternary raster operation: for every bit position, the
// result bit is bit (p << 2 | s << 1 | d) of the operation.
uint16_t ApplyRasterOperation(uint8_t operation, uint16_t pattern, uint16_t source, uint16_t destination);
