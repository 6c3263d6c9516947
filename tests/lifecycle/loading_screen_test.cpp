// Start-up shows "Loading..." in the built-in font, centred; the shown
// page is saved as a screenshot by a child that runs start-up, and read
// back here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "lifecycle/startup.h"
#include "platform/handheld_screen.h"
#include "runtime/runtime_state.h"
#include "tests/gfx2d/loading_picture.h"
#include "tests/support/png_file.h"
#include "tests/support/runtime_start.h"
#include "tests/support/subprocess.h"

namespace {

TEST(LoadingScreenTest, StartUpShowsLoadingCentred) {
  TemporaryDirectory dir;
  const std::string shot = dir.Path() + "/startup.png";
  EXPECT_EXIT(
      {
        StartRuntimeOnIdlePad(dir, "Tilvaro", 30);
        std::exit(SaveShownPage(shot.c_str()) ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");

  EXPECT_EQ(DifferenceFromLoadingScreen(ReadPngAsRgba(shot)), "");
}

TEST(LoadingScreenTest, StartUpWithoutAScreenLeavesThroughTheExitPath) {
  TemporaryDirectory dir;
  EXPECT_EXIT(
      {
        setenv("GP2X_ROOT", dir.Path().c_str(), 1);
        dup2(2, 1);  // the messages go to standard output
        gRuntime.width = 640;  // no page holds it
        gRuntime.height = 480;
        RuntimeStartup("Tilvaro");
        std::exit(3);
      },
      testing::ExitedWithCode(0), "The screen cannot be opened\nshutdown\n(.|\n)*exit\n");
}

}  // namespace
