/*
 * Checks PadScript, which turns text into a button state for each tick. Each line gives a tick
 * count and plus-joined button names, and each line's buttons are held for that many ticks in
 * turn. Past the last line, ButtonsAt gives kGpioQuitCombination. A bad line makes Parse return
 * false with a message naming the line, and the script parsed before stays in place. "shot" lines
 * record a file name at the current tick without taking any ticks, and LoadPadScript fills a
 * script from a file.
 */
#include "platform/pad_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gpio_bits.h"
#include "tests/support/subprocess.h"

namespace {

constexpr uint32_t kUp = GpioMask(kGpioUp);
constexpr uint32_t kA = GpioMask(kGpioA);
constexpr uint32_t kStart = GpioMask(kGpioStart);

// The button word that ButtonsAt must give at one tick.
struct TickExpectation {
  uint64_t tick;
  uint32_t buttons;
};

struct ScriptCase {
  const char* name;
  const char* text;
  std::vector<TickExpectation> expectations;
};

TEST(PadScriptTest, HoldsEachLinesButtonsForItsTicksThenTheQuitCombination) {
  // In "lines in turn", "2 UP" covers ticks 0 and 1, "1 -" gives no buttons at tick 2, and "3
  // A+START" covers ticks 3 to 5, so tick 6 is already past the end. In the next case, names match
  // in any case, "\r" and "#" comments are dropped, and "0 START" takes no tick, so it never
  // shows. The 19 names of "every name" together fill exactly the low 19 bits.
  const ScriptCase cases[] = {
      {"empty", "", {{0, kGpioQuitCombination}, {1000, kGpioQuitCombination}}},
      {"lines in turn",
       "2 UP\n1 -\n3 A+START\n",
       {{0, kUp}, {1, kUp}, {2, 0}, {3, kA | kStart}, {5, kA | kStart}, {6, kGpioQuitCombination}}},
      {"comments, blank lines and case",
       "# intro\n\n  1 up   # the stick\r\n0 START\n1 a+Start\n",
       {{0, kUp}, {1, kA | kStart}, {2, kGpioQuitCombination}}},
      {"every name",
       "1 UP+DOWN+LEFT+RIGHT+UPLEFT+UPRIGHT+DOWNLEFT+DOWNRIGHT+CLICK+START+SELECT+A+B+X+Y+L+R+VOLUP+VOLDOWN\n",
       {{0, 0x7FFFFu}}},
      {"volume buttons", "1 VOLUP\n1 VOLDOWN\n",
       {{0, GpioMask(kGpioVolumeUp)}, {1, GpioMask(kGpioVolumeDown)}}},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.name);
    PadScript script;
    std::string error;
    // A failed ASSERT here returns from the whole test, so later cases are not run.
    ASSERT_TRUE(script.Parse(c.text, error)) << error;
    for (const TickExpectation& e : c.expectations) {
      EXPECT_EQ(script.ButtonsAt(e.tick), e.buttons) << "tick " << e.tick;
    }
  }
}

struct BadScript {
  const char* text;
  const char* message;
};

TEST(PadScriptTest, RejectsABadLineNamingItAndKeepsNothing) {
  // A twenty-digit count overflows 64 bits and is refused as a count. 18446744073709551615, the
  // largest 64-bit value, is accepted on its own, but one more tick after it makes the script too
  // long. "UP++A" leaves an empty name between the plus signs, which is reported as unknown.
  const BadScript cases[] = {
      {"1 UP\n2 JUMP\n", "line 2: unknown button \"JUMP\""},
      {"x UP\n", "line 1: \"x\" is not a tick count"},
      {"-3 UP\n", "line 1: \"-3\" is not a tick count"},
      {"# only\n\n5\n", "line 3: buttons missing"},
      {"1 UP DOWN\n", "line 1: unexpected \"DOWN\""},
      {"1 UP+\n", "line 1: a button name is missing after \"+\""},
      {"1 UP++A\n", "line 1: unknown button \"\""},
      {"99999999999999999999 UP\n", "line 1: \"99999999999999999999\" is not a tick count"},
      {"18446744073709551615 UP\n1 A\n", "line 2: the script is too long"},
      {"1 UP\nshot   # no file\n", "line 2: the screenshot's file name is missing"},
  };
  for (const BadScript& c : cases) {
    PadScript script;
    std::string error;
    // The good "5 A" script parsed first is what the final check expects to survive each failing
    // parse.
    ASSERT_TRUE(script.Parse("5 A\n", error));
    EXPECT_FALSE(script.Parse(c.text, error)) << c.text;
    EXPECT_EQ(error, c.message) << c.text;
    EXPECT_EQ(script.ButtonsAt(0), kA) << "the script before stays: " << c.text;
  }
}

TEST(PadScriptTest, ScreenshotLinesTakeNoTicksAndNameTheirFiles) {
  PadScript script;
  std::string error;
  // The first shot falls at tick 0. "2 UP" takes ticks 0 and 1, so "first.png" falls at 2, and "1
  // A" takes tick 2, so both later shots fall at 3. "SHOT" shows the keyword matches in any case,
  // and the file name is trimmed but keeps its inner space.
  ASSERT_TRUE(script.Parse("shot start.png\n2 UP\nshot first.png\n1 A\nSHOT  a b.png  # spaces kept inside\n"
                           "shot last.png\n",
                           error))
      << error;
  EXPECT_EQ(script.ButtonsAt(1), kUp);
  EXPECT_EQ(script.ButtonsAt(2), kA);
  EXPECT_EQ(script.ButtonsAt(3), kGpioQuitCombination);
  const std::vector<PadScript::Shot>& shots = script.Shots();
  ASSERT_EQ(shots.size(), 4u);
  const std::pair<uint64_t, std::string> expected[] = {{0, "start.png"}, {2, "first.png"}, {3, "a b.png"}, {3, "last.png"}};
  for (size_t i = 0; i < shots.size(); ++i) {
    EXPECT_EQ(shots[i].tick, expected[i].first) << i;
    EXPECT_EQ(shots[i].file, expected[i].second) << i;
  }
}

TEST(PadScriptTest, LoadsAFileOrSaysItCannot) {
  TemporaryDirectory directory;
  const std::string path = directory.WriteFile("pad.txt", "3 B\n");
  PadScript script;
  std::string error;
  ASSERT_TRUE(LoadPadScript(path.c_str(), script, error)) << error;
  EXPECT_EQ(script.ButtonsAt(2), GpioMask(kGpioB));
  // The message for an unreadable file does not include the path.
  EXPECT_FALSE(LoadPadScript((directory.Path() + "/missing.txt").c_str(), script, error));
  EXPECT_EQ(error, "cannot be read");
}

}  // namespace
