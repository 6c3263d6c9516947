/*
 * Answers SYSTEMINFO$ keys by turning the key into upper case and looking it up in a fixed table
 * that pairs key names with answer functions. The empty key and the GLEXT: prefix are handled
 * before the table, and a key that nothing matches falls through to NO_DATA.
 */
#include "lifecycle/system_info.h"

#include <cstdio>
#include <cstring>

#include "devices/gp2x_pad.h"
#include "platform/clock.h"
#include "runtime/battery_level.h"
#include "runtime/char_access.h"
#include "runtime/concat.h"
#include "runtime/device_id.h"
#include "runtime/runtime_state.h"
#include "runtime/string_commands.h"

namespace {

// The touchscreen is what tells the F200 from the F100.
BasicString DeviceModel() {
  // Without a pad, the answer is F100.
  const bool touchscreen = gRuntime.pad != nullptr && gRuntime.pad->HasTouchscreen();
  return BasicString(touchscreen ? "F200" : "F100");
}

BasicString LocalTime() {
  // Only the whole seconds of the time of day are used; localtime_r turns them into the local
  // calendar time.
  const std::time_t now = static_cast<std::time_t>(PlatformTimeOfDay().seconds);
  std::tm local{};
  localtime_r(&now, &local);
  return SystemTimeText(local);
}

BasicString BatteryText() { return IntToString(BatteryLevel()); }

struct SystemInfoEntry {
  const char* key;
  BasicString (*answer)();
};

constexpr SystemInfoEntry kEntries[] = {
    {"ID", DeviceIdentifier},
    {"DEVICE", DeviceModel},
    {"TIME", LocalTime},
    {"BATTERY", BatteryText},
};

bool StartsWith(const BasicString& text, const char* prefix) {
  // Only the prefix's length is compared, so "GLEXT:" matches both "GLEXT:X" and "GLEXT:" alone.
  return std::strncmp(text.CStr(), prefix, std::strlen(prefix)) == 0;
}

}  // namespace

BasicString SYSTEMINFO_S(BasicString& key) {
  key = UPPERTEXT_S(key);
  if (key.Length() == 0) return BasicString("GP2X");
  if (StartsWith(key, "GLEXT:")) return BasicString("0");
  for (const SystemInfoEntry& entry : kEntries) {
    // The string comparison yields a number that is nonzero on a match, so it is tested against
    // 0.0.
    if ((key == BasicString(entry.key)) != 0.0) return entry.answer();
  }
  return BasicString("NO_DATA");
}

BasicString SystemTimeText(const std::tm& time) {
  char date[48];
  // tm_year counts from 1900 and tm_mon from 0, so both are shifted. The 48 characters hold three
  // ints, two dashes, a space and the terminator.
  std::snprintf(date, sizeof date, "%d-%d-%d ", time.tm_year + 1900, time.tm_mon + 1, time.tm_mday);
  return BasicString(date) + NUMFORMAT_S(2.0, 0.0, time.tm_hour) + ":" + NUMFORMAT_S(2.0, 0.0, time.tm_min) + ":" +
         NUMFORMAT_S(2.0, 0.0, time.tm_sec);
}
