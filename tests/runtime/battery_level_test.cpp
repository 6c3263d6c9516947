/*
 * Checks how BatteryLevel turns the two battery device files, placed under the fixture's root,
 * into a percentage. The counter file is read as a little-endian 16-bit value and takes precedence
 * whenever it exists. Only without it is the converter file's coarse level used. With neither file
 * present the level is 0.
 */
#include "runtime/battery_level.h"

#include <string>

#include "tests/support/handheld_root_fixture.h"

namespace {

class BatteryLevelTest : public HandheldRootTest {};

TEST_F(BatteryLevelTest, CounterGivesPercentBetween678And745) {
  const struct {
    uint16_t counter;
    int percent;
  } cases[] = {{0, 0}, {678, 0}, {679, 1}, {700, 32}, {712, 50}, {744, 98}, {745, 100}, {746, 100}, {0xFFFF, 100}};
  for (const auto& c : cases) {
    Place(kBatteryCounterFile, LittleEndian16(c.counter));
    EXPECT_EQ(BatteryLevel(), c.percent) << "counter " << c.counter;
  }
}

TEST_F(BatteryLevelTest, AnOpenCounterIsUsedEvenWhenItGivesNothing) {
  Place(kBatteryConverterFile, std::string(4, '\0'));  // the converter would say full
  const struct {
    std::string bytes;
    int percent;
  } cases[] = {{"", 0}, {std::string("\xD0", 1), 0}, {LittleEndian16(745) + "extra", 100}};
  for (const auto& c : cases) {
    Place(kBatteryCounterFile, c.bytes);
    EXPECT_EQ(BatteryLevel(), c.percent) << c.bytes.size() << " bytes";
  }
}

TEST_F(BatteryLevelTest, WithoutTheCounterTheConverterLevelGivesACoarsePercent) {
  const struct {
    std::string bytes;
    int percent;
  } cases[] = {
      {LittleEndian16(0) + LittleEndian16(9), 100},
      {LittleEndian16(1) + LittleEndian16(0), 67},
      {LittleEndian16(2) + LittleEndian16(0), 33},
      {LittleEndian16(3) + LittleEndian16(0), 0},
      {LittleEndian16(4) + LittleEndian16(0), 0},
      {LittleEndian16(0x100) + LittleEndian16(0), 0},
      {"", 0},                       // nothing read: the preset level 3
      {std::string("\x01", 1), 67},  // one byte read over the preset 3, 0
      {LittleEndian16(2), 33},
  };
  for (const auto& c : cases) {
    Place(kBatteryConverterFile, c.bytes);
    EXPECT_EQ(BatteryLevel(), c.percent) << c.bytes.size() << " bytes";
  }
}

// Neither file is placed here, so the fixture's root holds no battery device.
TEST_F(BatteryLevelTest, WithoutEitherDeviceTheBatteryIsEmpty) { EXPECT_EQ(BatteryLevel(), 0); }

}  // namespace
