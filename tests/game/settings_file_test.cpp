/*
 * Tests the settings file through the game's globals. SetDefaultSettings resets the seven values,
 * ReadSettingsFile fills them from "settings.txt" in the scratch directory, and WriteSettingsFile
 * saves them there. The file goes by line position: a comment line before each value, and a line
 * holding one space after the volume, fifteen lines in all. Each read case resets the defaults and
 * removes the file first, so no case sees another's values.
 */
#include "game/settings_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "game/game_globals.h"
#include "tests/support/scratch_directory.h"

namespace {

class SettingsFileTest : public ScratchDirectoryTest {
 protected:
  // The scratch directory is set up first, then the globals are reset so no earlier test's values
  // carry over.
  void SetUp() override {
    ScratchDirectoryTest::SetUp();
    SetDefaultSettings();
  }
};

struct Settings {
  // The values in the file's order: volume, then the up, down, right, left, select and menu key
  // codes.
  double volume, up, down, right, left, select, menu;
};

Settings CurrentSettings() { return {soundVolume, keyUp, keyDown, keyRight, keyLeft, keySelect, keyMenu}; }

void ExpectSettings(const Settings& expected, const std::string& label) {
  const Settings actual = CurrentSettings();
  EXPECT_EQ(actual.volume, expected.volume) << label;
  EXPECT_EQ(actual.up, expected.up) << label;
  EXPECT_EQ(actual.down, expected.down) << label;
  EXPECT_EQ(actual.right, expected.right) << label;
  EXPECT_EQ(actual.left, expected.left) << label;
  EXPECT_EQ(actual.select, expected.select) << label;
  EXPECT_EQ(actual.menu, expected.menu) << label;
}

// The lines of the file with the given values in their places.
std::string SettingsText(const std::vector<std::string>& values, const char* lineEnd = "\r\n") {
  // There is one comment per value, so callers pass at most seven values.
  const char* const comments[] = {"# Sound volume (0=silent, 20=loudest)", "# Movement up", "# Movement down",
                                  "# Movement right", "# Movement left", "# Select button", "# Menu button"};
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    text += std::string(comments[i]) + lineEnd + values[i] + lineEnd;
    // The volume line is followed by a line holding only a space; with all seven values this gives
    // the fifteen-line layout the writer produces.
    if (i == 0) text += std::string(" ") + lineEnd;
  }
  return text;
}

// The defaults are volume 20 (the loudest) and the default key codes, in Settings order.
const Settings kDefaults{20, 200, 208, 205, 203, 28, 15};

TEST_F(SettingsFileTest, ReadsLeadingNumbersInTheirPlacesAndKeepsDefaultsForMissingLines) {
  struct Case {
    const char* label;
    std::optional<std::string> file;
    Settings expected;
  };
  // The volume is clamped to 0..20: "35" and "inf" read 20, and "-3" reads 0. Every other line
  // takes its leading number, so "2 down" reads 2 and "0x1F" reads 31, while a line with no
  // leading number ("loud", "x5", "-") reads 0. Lines missing at the end keep their defaults.
  // "garbage" is only the first, comment line, so every value keeps its default.
  const Case cases[] = {
      {"no file", std::nullopt, kDefaults},
      {"all values", SettingsText({"7", "1", "2", "3", "4", "5", "6"}), {7, 1, 2, 3, 4, 5, 6}},
      {"LF line ends", SettingsText({"7", "1", "2", "3", "4", "5", "6"}, "\n"), {7, 1, 2, 3, 4, 5, 6}},
      {"loud volume clamped", SettingsText({"35", "1", "2", "3", "4", "5", "6"}), {20, 1, 2, 3, 4, 5, 6}},
      {"negative volume clamped", SettingsText({"-3", "1", "2", "3", "4", "5", "6"}), {0, 1, 2, 3, 4, 5, 6}},
      {"key code 0 kept", SettingsText({"9", "0", "0", "3", "4", "5", "0"}), {9, 0, 0, 3, 4, 5, 0}},
      {"spaces around a number", SettingsText({" 12 ", "1", "2", "3", "4", "5", "6"}), {12, 1, 2, 3, 4, 5, 6}},
      {"empty file", "", kDefaults},
      {"ends after the up key", SettingsText({"7", "1"}), {7, 1, 208, 205, 203, 28, 15}},
      {"ends inside a comment", SettingsText({"7", "1", "2"}) + "# Movem", {7, 1, 2, 205, 203, 28, 15}},
      {"last line without its end", SettingsText({"7", "1", "2", "3", "4", "5"}) + "# Menu button\r\n6",
       {7, 1, 2, 3, 4, 5, 6}},
      {"text after the numbers", SettingsText({"10 # half", "1", "2 down", "3", "4x", "0x1F", "6;"}),
       {10, 1, 2, 3, 4, 31, 6}},
      {"lines without a number read 0", SettingsText({"loud", "1", "", "3", "-", "x5", "6"}), {0, 1, 0, 3, 0, 0, 6}},
      {"an endless volume clamped", SettingsText({"inf", "1", "2", "3", "4", "5", "6"}), {20, 1, 2, 3, 4, 5, 6}},
      {"a file of one word", "garbage", kDefaults},
  };
  for (const Case& c : cases) {
    SetDefaultSettings();
    // Removes the previous case's file, so a case with no file really has none; the failure when
    // there is nothing to remove is ignored.
    unlink("settings.txt");
    if (c.file) WriteFile("settings.txt", *c.file);
    ReadSettingsFile();
    ExpectSettings(c.expected, c.label);
  }
}

TEST_F(SettingsFileTest, WritesTheFifteenLinesByteForByteAndReadsThemBack) {
  soundVolume = 19;
  keyMenu = 57;
  WriteSettingsFile();
  EXPECT_EQ(ReadFile("settings.txt"),
            "# Sound volume (0=silent, 20=loudest)\r\n19\r\n \r\n# Movement up\r\n200\r\n# Movement down\r\n208\r\n"
            "# Movement right\r\n205\r\n# Movement left\r\n203\r\n# Select button\r\n28\r\n# Menu button\r\n57\r\n");
  // The write leaves nothing beside the file.
  EXPECT_EQ(ListNames("."), std::vector<std::string>{"settings.txt"});
  SetDefaultSettings();
  ReadSettingsFile();
  // Volume 19 and menu key 57 differ from the defaults, so reading them back shows they came from
  // the file.
  ExpectSettings({19, 200, 208, 205, 203, 28, 57}, "read back");
}

// The new file takes the old one's place whole: a second name of the old
// file still shows the old contents, so a write that fails or stops half
// way can never have damaged them.
TEST_F(SettingsFileTest, RewriteNeverWritesIntoTheOldFile) {
  const std::string old = SettingsText({"3", "1", "2", "3", "4", "5", "6"});
  WriteFile("settings.txt", old);
  // A hard link gives the old contents a second name; a write into the same file would change
  // kept.txt as well.
  ASSERT_EQ(link("settings.txt", "kept.txt"), 0);
  soundVolume = 4;
  WriteSettingsFile();
  EXPECT_EQ(ReadFile("kept.txt"), old);
  // 42 characters are the 37-character comment with its CRLF, then "4\r\n".
  EXPECT_EQ(ReadFile("settings.txt").substr(0, 42), "# Sound volume (0=silent, 20=loudest)\r\n4\r\n");
  EXPECT_EQ(ListNames("."), (std::vector<std::string>{"kept.txt", "settings.txt"}));
}

// A place that cannot take the file (here a folder of the same name) is
// reported and the game goes on with what it had.
TEST_F(SettingsFileTest, FailedRewriteIsReportedAndLeavesNothingBehind) {
  // A folder named settings.txt leaves no way to put the file in its place.
  ASSERT_EQ(mkdir("settings.txt", 0755), 0);
  testing::internal::CaptureStdout();
  WriteSettingsFile();
  const std::string output = testing::internal::GetCapturedStdout();
  // The failure is reported on standard output.
  EXPECT_NE(output.find("can't write to file: settings.txt\n"), std::string::npos) << output;
  EXPECT_EQ(ListNames("."), std::vector<std::string>{"settings.txt"});
  // Nothing is left inside the folder either.
  EXPECT_TRUE(ListNames("settings.txt").empty());
}

}  // namespace
