// Tests of the handheld's system devices: GP2X_ROOT names a fresh directory
// for each test, where the test places the device files it wants present.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/support/subprocess.h"

class HandheldRootTest : public testing::Test {
 protected:
  void SetUp() override { setenv("GP2X_ROOT", root_.Path().c_str(), 1); }
  void TearDown() override { unsetenv("GP2X_ROOT"); }

  void Place(const std::string& relativePath, const std::string& bytes) const { root_.WriteFile(relativePath, bytes); }

  // A 16-bit value as the devices give it, low byte first.
  static std::string LittleEndian16(uint16_t value) {
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
  }
  // The drive's 512-byte identity record with text 40 bytes in.
  static std::string DriveRecord(const std::string& text) {
    std::string record(512, '\0');
    record.replace(40, text.size(), text);
    return record;
  }

  TemporaryDirectory root_;
};

// The I2C EEPROM's identifier file and the device files, under GP2X_ROOT.
inline constexpr char kEepromFile[] = "i2c-eeprom";
inline constexpr char kDriveFile[] = "dev/hda";
inline constexpr char kBatteryCounterFile[] = "dev/batt";
inline constexpr char kBatteryConverterFile[] = "dev/mmsp2adc";
