// The tilvaro executable run as a user of the stand-in runs it: a pad
// script plays the pad and takes a screenshot, the virtual clock keeps the
// run fast, and the screenshot is read back.
#include <gtest/gtest.h>

#include <string>

#include "tests/gfx2d/loading_picture.h"
#include "tests/support/png_file.h"
#include "tests/support/subprocess.h"

namespace {

TEST(ScriptedRunTest, AScriptedRunSavesTheLoadingScreenAndEnds) {
  TemporaryDirectory dir;
  const std::string shot = dir.Path() + "/loading.png";
  // Start-up presents one empty frame, then the frame with "Loading...".
  const std::string script = dir.WriteFile("pad.txt", "2 -\nshot " + shot + "\n");
  const ProcessResult run = RunProcess(TILVARO_EXECUTABLE, {},
                                       {"GP2X_PAD_SCRIPT=" + script, "GP2X_CLOCK=virtual", "GP2X_ROOT=" + dir.Path(),
                                        "GP2X_DISPLAY=none", "SDL_AUDIODRIVER=dummy"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(DifferenceFromLoadingScreen(ReadPngAsRgba(shot)), "");
}

}  // namespace
