// The stand-in's I2C controller and EEPROM, driven through the display's
// register accessors as the engine drives them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/display_hardware.h"
#include "platform/mmsp2_registers.h"
#include "tests/support/subprocess.h"

namespace {

constexpr uint16_t kGo = 0xEF;

bool Done() { return (ReadDisplayRegister(kRegI2cControl) & kI2cTransferDone) != 0; }

// One start with the slave address byte in the data register; whether the
// slave answered.
bool Start(uint16_t slaveAddress, uint16_t mode) {
  WriteDisplayRegister(kRegI2cData, slaveAddress);
  WriteDisplayRegister(kRegI2cMode, mode);
  return Done();
}

bool Send(uint16_t byte) {
  WriteDisplayRegister(kRegI2cData, byte);
  WriteDisplayRegister(kRegI2cControl, kGo);
  return Done();
}

// Reads count bytes from the EEPROM address, a start of its own for the
// read; -1 for each byte that did not come.
std::vector<int> ReadAt(uint16_t slaveAddress, uint16_t address, int count) {
  std::vector<int> bytes;
  const bool addressed = Start(slaveAddress, 0xF0) && Send(address >> 8) && Send(address & 0xFF);
  WriteDisplayRegister(kRegI2cMode, 0xD0);  // stop
  const bool reading = addressed && Start(slaveAddress, 0xB0);
  for (int i = 0; i < count; ++i) {
    WriteDisplayRegister(kRegI2cControl, kGo);
    bytes.push_back(reading && Done() ? ReadDisplayRegister(kRegI2cData) : -1);
  }
  WriteDisplayRegister(kRegI2cMode, 0x90);  // stop
  WriteDisplayRegister(kRegI2cMode, 0);
  return bytes;
}

class I2cBusTest : public testing::Test {
 protected:
  void SetUp() override { setenv("GP2X_ROOT", root_.Path().c_str(), 1); }
  void TearDown() override { unsetenv("GP2X_ROOT"); }
  TemporaryDirectory root_;
};

TEST_F(I2cBusTest, EepromServesItsFileFromAddress0x20) {
  root_.WriteFile("i2c-eeprom", "ABCD");
  const struct {
    uint16_t slave;
    uint16_t address;
    std::vector<int> bytes;
  } cases[] = {
      {0xA0, 0x0020, {'A', 'B', 'C'}},
      {0xA0, 0x0022, {'C', 'D', 0xFF}},
      {0xA0, 0x001F, {0xFF, 'A', 'B'}},
      {0xA0, 0x1020, {0xFF, 0xFF}},
      {0xA1, 0x0020, {'A'}},          // the direction bit does not change the slave
      {0xA2, 0x0020, {-1, -1}},       // no other slave on the bus
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadAt(c.slave, c.address, static_cast<int>(c.bytes.size())), c.bytes)
        << "slave " << c.slave << " address " << c.address;
  }
}

TEST_F(I2cBusTest, WithoutTheFileNothingAnswers) {
  EXPECT_EQ(ReadAt(0xA0, 0x0020, 2), (std::vector<int>{-1, -1}));
  unsetenv("GP2X_ROOT");
  EXPECT_EQ(ReadAt(0xA0, 0x0020, 1), (std::vector<int>{-1}));
}

TEST_F(I2cBusTest, WritesDoNotChangeTheEeprom) {
  root_.WriteFile("i2c-eeprom", "ABCD");
  ASSERT_TRUE(Start(0xA0, 0xF0) && Send(0x00) && Send(0x20));
  EXPECT_TRUE(Send('Z'));
  WriteDisplayRegister(kRegI2cMode, 0xD0);
  EXPECT_EQ(ReadAt(0xA0, 0x0020, 1), (std::vector<int>{'A'}));
}

}  // namespace
