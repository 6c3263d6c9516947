/*
 * Tests SYSTEMINFO_S, which answers a text key and upper-cases that key where it stands, and
 * SystemTimeText, which formats a broken-down time. Device answers are checked with and without
 * files placed under the handheld root, and with and without a pad opened from an idle pad script.
 * TearDown drops the pad pointer and the script setting so that no test sees another test's pad.
 */
#include "lifecycle/system_info.h"

#include <cstdio>
#include <memory>
#include <string>

#include "devices/gp2x_pad.h"
#include "platform/clock.h"
#include "runtime/runtime_state.h"
#include "tests/support/handheld_root_fixture.h"
#include "tests/support/idle_pad_script.h"

namespace {

class SystemInfoTest : public HandheldRootTest {
 protected:
  void TearDown() override {
    gRuntime.pad = nullptr;
    unsetenv("GP2X_PAD_SCRIPT");
    HandheldRootTest::TearDown();
  }

  // The answer, and the key as the call left it.
  static std::pair<std::string, std::string> Ask(const std::string& key) {
    // SYSTEMINFO_S changes text itself, so the pair returns the key as the call left it, not the
    // key that was passed in.
    BasicString text(key.c_str());
    const BasicString answer = SYSTEMINFO_S(text);
    return {answer.CStr(), text.CStr()};
  }

  // Opens a pad as start-up does, keeping its messages out of the output.
  void OpenPad() {
    setenv("GP2X_PAD_SCRIPT", WriteIdlePadScript(root_).c_str(), 1);
    // Opening the pad prints messages; capturing standard output and then dropping the capture
    // keeps those lines out of the test's output.
    testing::internal::CaptureStdout();
    pad_ = std::make_unique<Gp2xPad>();
    pad_->Open();
    testing::internal::GetCapturedStdout();
    // gRuntime.pad only borrows the pad that pad_ owns; TearDown clears it before the fixture
    // destroys pad_.
    gRuntime.pad = pad_.get();
  }

  std::unique_ptr<Gp2xPad> pad_;
};

TEST_F(SystemInfoTest, FixedAnswersAndTheKeyTurnedToCapitals) {
  const struct {
    std::string key;
    std::string answer;
    std::string keyAfter;
  } cases[] = {
      {"", "GP2X", ""},
      {"GLEXT:", "0", "GLEXT:"},
      {"glext:GL_OES_texture", "0", "GLEXT:GL_OES_TEXTURE"},
      {"GlExt:anything at all", "0", "GLEXT:ANYTHING AT ALL"},
      {"GLEXT", "NO_DATA", "GLEXT"},
      {"unknown", "NO_DATA", "UNKNOWN"},
      {"IDS", "NO_DATA", "IDS"},
      {" id", "NO_DATA", " ID"},
      {"battery\n", "NO_DATA", "BATTERY\n"},
      {"\xE4gypten_z", "NO_DATA", "\xE4GYPTEN_Z"},  // only a..z change
  };
  // Only a..z are upper-cased, so the byte 0xE4 and the line feed stay as they are; GLEXT: with
  // any suffix answers 0, while GLEXT without the colon gets NO_DATA.
  for (const auto& c : cases) {
    EXPECT_EQ(Ask(c.key), std::make_pair(c.answer, c.keyAfter)) << '"' << c.key << '"';
  }
}

TEST_F(SystemInfoTest, DeviceAnswersWithoutTheirDevices) {
  const struct {
    const char* key;
    const char* answer;
    const char* keyAfter;
  } cases[] = {
      {"id", "KQ34OW", "ID"},
      {"Battery", "0", "BATTERY"},
      {"device", "F100", "DEVICE"},  // no pad at all
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Ask(c.key), std::make_pair(std::string(c.answer), std::string(c.keyAfter))) << c.key;
  }
  OpenPad();
  // With a pad open but no touchscreen file the answer stays F100; placing dev/touchscreen/wm97xx
  // in the next test turns it into F200.
  EXPECT_EQ(Ask("DEVICE").first, "F100") << "a pad without a touchscreen";
}

TEST_F(SystemInfoTest, DeviceAnswersFromTheirDevices) {
  Place(kEepromFile, "MORVANE-TEST-IDENTIFIER!");
  Place(kBatteryCounterFile, LittleEndian16(712));
  Place("dev/touchscreen/wm97xx", "");
  OpenPad();
  const struct {
    const char* key;
    const char* answer;
  } cases[] = {{"iD", "MORVANE-TEST-IDENTIFIER!"}, {"battery", "50"}, {"Device", "F200"}};
  for (const auto& c : cases) EXPECT_EQ(Ask(c.key).first, c.answer) << c.key;
}

TEST_F(SystemInfoTest, IdentifierFromTheDriveWithoutTheEeprom) {
  Place(kDriveFile, DriveRecord("DRIVE-SERIAL"));
  EXPECT_EQ(Ask("ID").first, "DRIVE-SERIAL");
}

TEST_F(SystemInfoTest, BatteryFromTheConverterWithoutTheCounter) {
  Place(kBatteryConverterFile, LittleEndian16(1) + LittleEndian16(0));
  EXPECT_EQ(Ask("BATTERY").first, "67");
}

std::tm LocalTm(int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&time, &local);
  return local;
}

std::string TimeTextOf(const std::tm& t) {
  char text[64];
  // Year, month and day are printed unpadded, while hour, minute and second are padded to width 2
  // with spaces, matching the expected texts below.
  std::snprintf(text, sizeof text, "%d-%d-%d %2d:%2d:%2d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                t.tm_min, t.tm_sec);
  return text;
}

TEST_F(SystemInfoTest, TimeIsTheLocalTimeOfTheClock) {
  // Reading the clock before and after the call allows for the second changing in between; the
  // answer must match one of the two readings.
  const int64_t before = PlatformTimeOfDay().seconds;
  const auto [answer, key] = Ask("time");
  const int64_t after = PlatformTimeOfDay().seconds;
  EXPECT_EQ(key, "TIME");
  EXPECT_TRUE(answer == TimeTextOf(LocalTm(before)) || answer == TimeTextOf(LocalTm(after))) << answer;
}

TEST_F(SystemInfoTest, TimeTextPadsTheClockButNotTheDate) {
  const struct {
    int year, month, day, hour, minute, second;
    const char* text;
  } cases[] = {
      {2008, 3, 5, 9, 4, 33, "2008-3-5  9: 4:33"},
      {1999, 12, 31, 23, 59, 59, "1999-12-31 23:59:59"},
      {2000, 1, 1, 0, 0, 0, "2000-1-1  0: 0: 0"},
      {2010, 10, 10, 10, 10, 10, "2010-10-10 10:10:10"},
  };
  for (const auto& c : cases) {
    std::tm time{};
    time.tm_year = c.year - 1900;
    time.tm_mon = c.month - 1;
    time.tm_mday = c.day;
    time.tm_hour = c.hour;
    time.tm_min = c.minute;
    time.tm_sec = c.second;
    EXPECT_STREQ(SystemTimeText(time).CStr(), c.text);
  }
}

}  // namespace
