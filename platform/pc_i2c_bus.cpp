// The controller works a byte at a time: a start (the mode register written
// with the master and start bits) sends the slave address from the data
// register; clearing the transfer-done bit of the control register moves
// the transfer on by one byte (sent from the data register, or received
// into it); each byte sets the transfer-done bit again. A start written
// while a byte waits to be acknowledged is a repeated start, sent when the
// bit is cleared. Writing the mode without the start bit ends the transfer.
// The direction is the mode's: master transmit or master receive.
//
// The EEPROM answers only when GP2X_ROOT holds its contents in the file
// "i2c-eeprom": the identifier's bytes, which the EEPROM serves from its
// address 0x0020 on. Written transfers set the EEPROM's address with their
// first two bytes; reads go on from there, one address per byte, and cells
// beyond the file read 0xFF as erased ones do. Without the file nothing
// answers: the transfer-done bit never comes, as on a bus without the chip.
#include "platform/pc_i2c_bus.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/handheld_paths.h"
#include "platform/mmsp2_registers.h"

namespace {

constexpr uint16_t kEepromSlaveAddress = 0xA0;
constexpr uint32_t kIdentifierAddress = 0x0020;
constexpr uint32_t kEepromSize = 0x10000;  // what two address bytes reach

enum class Phase { kIdle, kWriting, kReading };

struct I2cController {
  uint16_t control = 0;
  uint16_t mode = 0;
  uint16_t ownAddress = 0;
  uint16_t data = 0;
  bool transferDone = false;
  bool repeatedStartWaiting = false;
  Phase phase = Phase::kIdle;
  // The EEPROM's side of the transfer.
  std::vector<uint8_t> identifier;
  int addressBytesTaken = 0;
  uint16_t address = 0;
};

I2cController gI2c;

// The EEPROM's contents from the identifier's address on; false when the
// stand-in has no EEPROM.
bool LoadEeprom(std::vector<uint8_t>& identifier) {
  const std::string path = StandInFilePath("i2c-eeprom");
  if (path.empty()) return false;
  std::FILE* file = std::fopen(path.c_str(), "rbe");
  if (file == nullptr) return false;
  identifier.assign(kEepromSize - kIdentifierAddress, 0);
  identifier.resize(std::fread(identifier.data(), 1, identifier.size(), file));
  std::fclose(file);
  return true;
}

uint8_t EepromByteAt(uint16_t address) {
  const uint32_t index = address - kIdentifierAddress;
  if (address < kIdentifierAddress || index >= gI2c.identifier.size()) return 0xFF;
  return gI2c.identifier[index];
}

// The slave address's lowest bit is not looked at: the mode gives the
// direction.
void SendStart() {
  const bool addressed = (gI2c.data & 0xFE) == kEepromSlaveAddress;
  if (!addressed || !LoadEeprom(gI2c.identifier)) {
    gI2c.phase = Phase::kIdle;
    return;
  }
  gI2c.phase = (gI2c.mode & kI2cModeTransmit) != 0 ? Phase::kWriting : Phase::kReading;
  gI2c.addressBytesTaken = 0;
  gI2c.transferDone = true;
}

// The EEPROM keeps its contents: bytes written after the two address
// bytes are taken and dropped.
void TransferNextByte() {
  if (gI2c.repeatedStartWaiting) {
    gI2c.repeatedStartWaiting = false;
    SendStart();
    return;
  }
  if (gI2c.phase == Phase::kWriting) {
    if (gI2c.addressBytesTaken < 2) {
      gI2c.address = static_cast<uint16_t>(gI2c.address << 8 | (gI2c.data & 0xFF));
      ++gI2c.addressBytesTaken;
    }
    gI2c.transferDone = true;
  } else if (gI2c.phase == Phase::kReading) {
    gI2c.data = EepromByteAt(gI2c.address++);
    gI2c.transferDone = true;
  }
}

void WriteMode(uint16_t value) {
  gI2c.mode = value;
  const bool start = (value & kI2cModeMaster) != 0 && (value & kI2cModeStart) != 0;
  if (!start) {
    gI2c.phase = Phase::kIdle;
    gI2c.transferDone = false;
    gI2c.repeatedStartWaiting = false;
  } else if (gI2c.transferDone) {
    gI2c.repeatedStartWaiting = true;
  } else {
    SendStart();
  }
}

void WriteControl(uint16_t value) {
  gI2c.control = static_cast<uint16_t>(value & ~kI2cTransferDone);
  if (!gI2c.transferDone || (value & kI2cTransferDone) != 0) return;
  gI2c.transferDone = false;
  TransferNextByte();
}

}  // namespace

bool IsI2cRegister(uint32_t offset) {
  return offset == kRegI2cControl || offset == kRegI2cMode || offset == kRegI2cOwnAddress || offset == kRegI2cData;
}

uint16_t ReadI2cRegister(uint32_t offset) {
  switch (offset) {
    case kRegI2cControl:
      return static_cast<uint16_t>(gI2c.control | (gI2c.transferDone ? kI2cTransferDone : 0));
    case kRegI2cMode:
      return gI2c.mode;
    case kRegI2cOwnAddress:
      return gI2c.ownAddress;
    default:
      return gI2c.data;
  }
}

void WriteI2cRegister(uint32_t offset, uint16_t value) {
  switch (offset) {
    case kRegI2cControl:
      WriteControl(value);
      break;
    case kRegI2cMode:
      WriteMode(value);
      break;
    case kRegI2cOwnAddress:
      gI2c.ownAddress = value;
      break;
    default:
      gI2c.data = value;
      break;
  }
}
