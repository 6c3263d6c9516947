// The tilvaro executable started as a newcomer might start it, with no way
// to read the pad: no pad script, no button device, and no window, either
// because none is wanted or because the display cannot be reached. It
// says so and ends with a failure status, through the exit path.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "tests/support/subprocess.h"

namespace {

const char kNoPadMessage[] =
    "The pad cannot be played: there is no button device, no GP2X_PAD_SCRIPT and no window. Name a pad script in "
    "GP2X_PAD_SCRIPT, or play in the window (GP2X_DISPLAY=window, or unset with a display).";
const char kWindowFailure[] = "GP2X_DISPLAY: the window cannot be opened: ";
// A display with no server behind it. The cases that try the window leave
// SDL_VIDEODRIVER unset, as a newcomer would: the window must fail there,
// not fall back to a video driver that draws into the terminal.
const char kUnreachableDisplay[] = "DISPLAY=:97";

// The reasons given for the window's failures, in order.
std::vector<std::string> WindowFailureReasons(const std::vector<std::string>& lines) {
  std::vector<std::string> reasons;
  for (const std::string& line : lines) {
    if (line.rfind(kWindowFailure, 0) == 0) reasons.push_back(line.substr(sizeof kWindowFailure - 1));
  }
  return reasons;
}

TEST(PadSourceTest, WithoutAnyWayToReadThePadTheGameSaysSoAndEnds) {
  struct Case {
    const char* label;
    std::vector<std::string> display;
    bool windowTried;
  };
  const Case cases[] = {
      {"no window wanted", {"GP2X_DISPLAY=none"}, false},
      {"no display", {"GP2X_DISPLAY", "DISPLAY", "WAYLAND_DISPLAY"}, false},
      {"a display that cannot be reached", {"GP2X_DISPLAY", kUnreachableDisplay, "SDL_VIDEODRIVER"}, true},
      {"the window asked for on a display that cannot be reached",
       {"GP2X_DISPLAY=window", kUnreachableDisplay, "SDL_VIDEODRIVER"},
       true},
      {"the window asked for without a display", {"GP2X_DISPLAY=window", "DISPLAY", "SDL_VIDEODRIVER"}, true},
  };
  for (const Case& c : cases) {
    TemporaryDirectory root;  // holds no button device
    std::vector<std::string> environment = {"GP2X_ROOT=" + root.Path(), "GP2X_PAD_SCRIPT", "GP2X_CLOCK=virtual",
                                            "SDL_AUDIODRIVER=dummy"};
    environment.insert(environment.end(), c.display.begin(), c.display.end());
    const ProcessResult run = RunProcess(TILVARO_EXECUTABLE, {}, environment, std::chrono::seconds(30));
    EXPECT_EQ(run.exitStatus, 1) << c.label;
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), kNoPadMessage), 1) << c.label;
    const std::vector<std::string> reasons = WindowFailureReasons(run.lines);
    if (c.windowTried) {
      // Each failure gives SDL's reason; the first says the window is tried again.
      ASSERT_EQ(reasons.size(), 2u) << c.label;
      EXPECT_EQ(reasons[0], reasons[1] + "; trying once more") << c.label;
      EXPECT_NE(reasons[1], "") << c.label;
    } else {
      EXPECT_EQ(reasons, std::vector<std::string>()) << c.label;
    }
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "shutdown"), 1) << c.label << ": the exit path ran";
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "GPIO READ ERROR"), 0) << c.label;
  }
}

}  // namespace
