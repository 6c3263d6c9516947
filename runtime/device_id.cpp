// The identifier is read through the processor's I2C controller, a byte at
// a time: each step writes the data and control registers and waits for
// the controller's transfer-done bit.
#include "runtime/device_id.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/display_hardware.h"
#include "platform/drive_identity.h"
#include "platform/mmsp2_registers.h"

namespace {

constexpr uint16_t kEepromAddress = 0xA0;
constexpr uint16_t kControlGo = 0xEF;     // acknowledge, interrupt, clock; clears the done bit
constexpr uint16_t kControlIdle = 0x40;
constexpr uint16_t kModeEnable = 0x10;
constexpr uint16_t kModeTransmitStart = 0xF0;
constexpr uint16_t kModeReceiveStart = 0xB0;
constexpr uint16_t kModeReceiveStop = 0x90;
constexpr int kIdentifierLength = 24;
constexpr int kDoneBitPolls = 10000000;
constexpr int kIdentityTextOffset = 40;
// The pause that lets the stop condition settle before the controller
// is switched off.
constexpr int64_t kStopSettleNanoseconds = 10000 * 1000;

bool WaitForTransfer() {
  for (int poll = 0; poll < kDoneBitPolls; ++poll) {
    if ((ReadDisplayRegister(kRegI2cControl) & kI2cTransferDone) != 0) return true;
  }
  return false;
}

// Sends one byte of the transfer (data, then the go of the control
// register) and waits for it.
bool SendByte(uint16_t byte) {
  WriteDisplayRegister(kRegI2cData, byte);
  WriteDisplayRegister(kRegI2cControl, kControlGo);
  return WaitForTransfer();
}

// Addresses the EEPROM, sets its read address to the identifier's (0x0020)
// and starts reading there.
bool StartIdentifierRead() {
  WriteDisplayRegister(kRegI2cData, kEepromAddress);
  WriteDisplayRegister(kRegI2cMode, kModeTransmitStart);
  if (!WaitForTransfer() || !SendByte(0x00) || !SendByte(0x20)) return false;
  WriteDisplayRegister(kRegI2cData, kEepromAddress);
  WriteDisplayRegister(kRegI2cMode, kModeReceiveStart);
  WriteDisplayRegister(kRegI2cControl, kControlGo);
  return WaitForTransfer();
}

// Appends the identifier's bytes to buffer as they come; the count of bytes
// read.
int ReceiveIdentifier(char (&buffer)[kDeviceIdBufferSize]) {
  for (int received = 0; received < kIdentifierLength; ++received) {
    WriteDisplayRegister(kRegI2cControl, kControlGo);
    if (!WaitForTransfer()) return received;
    buffer[received] = static_cast<char>(ReadDisplayRegister(kRegI2cData) & 0xFF);
    buffer[received + 1] = 0;
  }
  return kIdentifierLength;
}

void EndTransfer() {
  WriteDisplayRegister(kRegI2cMode, kModeReceiveStop);
  WriteDisplayRegister(kRegI2cControl, kControlGo);
  PlatformSleep(0, kStopSettleNanoseconds);
  WriteDisplayRegister(kRegI2cControl, kControlIdle);
  WriteDisplayRegister(kRegI2cMode, 0);
}

BasicString DriveIdentityText() {
  unsigned char record[kDriveIdentitySize] = {};
  if (!PlatformReadDriveIdentity(record)) return BasicString("KQ34OW");
  const char* text = reinterpret_cast<const char*>(record + kIdentityTextOffset);
  const std::string bounded(text, strnlen(text, kDriveIdentitySize - kIdentityTextOffset));
  return BasicString(bounded.c_str());
}

}  // namespace

int ReadDeviceId(char (&buffer)[kDeviceIdBufferSize]) {
  WriteDisplayRegister(kRegI2cControl, kControlGo);
  WriteDisplayRegister(kRegI2cOwnAddress, kEepromAddress);
  WriteDisplayRegister(kRegI2cMode, kModeEnable);
  buffer[0] = 0;
  const bool complete = StartIdentifierRead() && ReceiveIdentifier(buffer) == kIdentifierLength;
  EndTransfer();
  return complete ? 1 : 0;
}

BasicString DeviceIdentifier() {
  char buffer[kDeviceIdBufferSize] = {};
  if (ReadDeviceId(buffer) == 1) return BasicString(buffer);
  return DriveIdentityText();
}
