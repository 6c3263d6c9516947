#include "runtime/battery_level.h"

#include <cstdint>
#include <cstring>

#include "platform/battery.h"
#include "platform/number_convert.h"

namespace {

// The counter runs from empty at 678 to full at 745 and above.
constexpr uint16_t kCounterEmpty = 678;
constexpr uint16_t kCounterFull = 745;

int PercentOfCounter(uint16_t counter) {
  if (counter > kCounterFull) return 100;
  if (counter <= kCounterEmpty) return 0;
  const float percent = static_cast<float>(counter - kCounterEmpty) * 100.0f / static_cast<float>(kCounterFull - kCounterEmpty);
  return ToInt32(percent);
}

// The converter's levels 0, 1 and 2; every other level (3 stands for
// "unreadable") is an empty battery.
int PercentOfConverterLevel(uint16_t level) {
  constexpr int kPercent[] = {100, 67, 33};
  return level < sizeof kPercent / sizeof kPercent[0] ? kPercent[level] : 0;
}

}  // namespace

int BatteryLevel() {
  uint16_t counter = 0;
  if (PlatformReadBatteryCounter(counter)) return PercentOfCounter(counter);
  constexpr uint16_t kUnreadable = 3;
  unsigned char reading[4] = {};
  std::memcpy(reading, &kUnreadable, sizeof kUnreadable);
  PlatformReadBatteryConverter(reading);
  uint16_t level = 0;
  std::memcpy(&level, reading, sizeof level);
  return PercentOfConverterLevel(level);
}
