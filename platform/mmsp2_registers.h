// The register map of the MMSP2 system-on-chip as the engine programs it:
// the display controller's and the I2C controller's 16-bit registers and
// the 2D blitter's 32-bit registers, as offsets within their register
// windows. The display device and the device-identifier query write them
// and the PC stand-in serves them.
#pragma once

#include <cstdint>

// Display controller: 64 KB of 16-bit registers at physical 0xC0000000.
constexpr uint32_t kDisplayRegisterPhysical = 0xC0000000u;
constexpr uint32_t kDisplayRegisterWindowSize = 0x10000u;
constexpr uint32_t kRegClockEnable = 0x0904;      // bit 10 enables the blitter's clock
constexpr uint32_t kRegClockEnableMask = 0x090A;  // written 0xFFFF while the program runs
constexpr uint32_t kRegCpuPll = 0x0910;           // CPU clock PLL word
constexpr uint32_t kRegStatus = 0x1182;           // bit 4: vertical sync
constexpr uint16_t kStatusVerticalSync = 0x10;
constexpr uint32_t kRegFirstFrameLow = 0x290E;    // first frame-address pair
constexpr uint32_t kRegFirstFrameHigh = 0x2910;
constexpr uint32_t kRegFrameLow = 0x2912;         // the frame address the screen shows
constexpr uint32_t kRegFrameHigh = 0x2914;

// I2C controller, in the same window.
constexpr uint32_t kRegI2cControl = 0x0D00;       // bit 4: a byte's transfer is done
constexpr uint32_t kRegI2cMode = 0x0D02;          // bits 7..6 mode, bit 5 start (1) or stop (0)
constexpr uint32_t kRegI2cOwnAddress = 0x0D04;
constexpr uint32_t kRegI2cData = 0x0D06;
constexpr uint16_t kI2cTransferDone = 0x10;
constexpr uint16_t kI2cModeMaster = 0x80;
constexpr uint16_t kI2cModeTransmit = 0x40;
constexpr uint16_t kI2cModeStart = 0x20;

// Blitter: 256 bytes of 32-bit registers at physical 0xE0020000.
constexpr uint32_t kBlitterPhysical = 0xE0020000u;
constexpr uint32_t kBlitterWindowSize = 0x100u;
constexpr uint32_t kBlitDestControl = 0x00;
constexpr uint32_t kBlitDestAddress = 0x04;
constexpr uint32_t kBlitDestStride = 0x08;
constexpr uint32_t kBlitSourceControl = 0x0C;
constexpr uint32_t kBlitSourceAddress = 0x10;
constexpr uint32_t kBlitSourceStride = 0x14;
constexpr uint32_t kBlitPatternControl = 0x20;
constexpr uint32_t kBlitForeground = 0x24;
constexpr uint32_t kBlitBackground = 0x28;
constexpr uint32_t kBlitSize = 0x2C;              // height << 16 | width
constexpr uint32_t kBlitControl = 0x30;           // raster operation, transparency, key colour
constexpr uint32_t kBlitStatus = 0x34;            // write 1: start; bit 0 reads 1 while busy

// Bits of the blitter registers.
constexpr uint32_t kBlitOddPixel = 0x10;          // in both control registers: start at the odd pixel
constexpr uint32_t kBlitPatternSolid = 0x20;      // in the pattern control: the foreground colour everywhere
constexpr uint32_t kBlitTransparent = 0x800;      // in the control word: skip source pixels of the key
constexpr uint32_t kBlitStart = 1;
constexpr uint32_t kBlitBusy = 1;

// Ternary raster operations: the result bit for pattern P, source S and
// destination D is bit (P << 2 | S << 1 | D) of the operation.
constexpr uint8_t kRopSourceCopy = 0xCC;
constexpr uint8_t kRopPatternCopy = 0xF0;
constexpr uint8_t kRopDestination = 0xAA;
