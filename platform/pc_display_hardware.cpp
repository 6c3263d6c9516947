// The PC stand-in's register file for the display controller and the
// blitter. Writes are stored; a few registers act as the hardware's do:
// the status register's vertical-sync flag changes at every read, so every
// wait for it ends; writing the shown frame address shows that page; and
// starting the blitter runs its operation at once, so it always reads idle.
// The I2C controller's registers in the same window go to the I2C bus's
// stand-in.
#include "platform/display_hardware.h"

#include "platform/mmsp2_registers.h"
#include "platform/pc_blitter_engine.h"
#include "platform/pc_handheld_screen.h"
#include "platform/pc_i2c_bus.h"

namespace {

uint16_t gDisplayRegisters[kDisplayRegisterWindowSize / 2];
uint32_t gBlitterRegisters[kBlitterWindowSize / 4];

bool ValidDisplayOffset(uint32_t offset) { return offset < kDisplayRegisterWindowSize && offset % 2 == 0; }
bool ValidBlitterOffset(uint32_t offset) { return offset < kBlitterWindowSize && offset % 4 == 0; }

uint32_t ShownFrameAddress() {
  return static_cast<uint32_t>(gDisplayRegisters[kRegFrameHigh / 2]) << 16 | gDisplayRegisters[kRegFrameLow / 2];
}

}  // namespace

const void* OpenDisplayRegisters() { return gBlitterRegisters; }

uint16_t ReadDisplayRegister(uint32_t offset) {
  if (!ValidDisplayOffset(offset)) return 0;
  if (IsI2cRegister(offset)) return ReadI2cRegister(offset);
  uint16_t& value = gDisplayRegisters[offset / 2];
  if (offset == kRegStatus) value ^= kStatusVerticalSync;
  return value;
}

void WriteDisplayRegister(uint32_t offset, uint16_t value) {
  if (!ValidDisplayOffset(offset)) return;
  if (IsI2cRegister(offset)) {
    WriteI2cRegister(offset, value);
    return;
  }
  gDisplayRegisters[offset / 2] = value;
  // The high half is written last, so the whole address stands now.
  if (offset == kRegFrameHigh) ShowPageAtPhysical(ShownFrameAddress());
}

uint32_t ReadBlitterRegister(uint32_t offset) {
  if (!ValidBlitterOffset(offset)) return 0;
  if (offset == kBlitStatus) return 0;  // the operation ran when it was started
  return gBlitterRegisters[offset / 4];
}

void WriteBlitterRegister(uint32_t offset, uint32_t value) {
  if (!ValidBlitterOffset(offset)) return;
  gBlitterRegisters[offset / 4] = value;
  if (offset == kBlitStatus && (value & kBlitStart) != 0) RunBlitterOperation(gBlitterRegisters);
}
