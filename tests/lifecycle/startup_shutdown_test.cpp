// Start-up makes the pad, the audio device and the sound slots, and
// shutdown releases them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "devices/gp2x_pad.h"
#include "lifecycle/exit_path.h"
#include "lifecycle/startup.h"
#include "runtime/runtime_state.h"
#include "tests/support/idle_pad_script.h"
#include "tests/support/subprocess.h"

namespace {

TEST(DeviceLifecycleTest, StartupMakesThePadAndTheSoundAndShutdownReleasesThem) {
  TemporaryDirectory root;
  setenv("GP2X_ROOT", root.Path().c_str(), 1);
  setenv("GP2X_PAD_SCRIPT", WriteIdlePadScript(root).c_str(), 1);
  EXPECT_EXIT(
      {
        gRuntime.width = 320;  // the screen of the generated entry, which start-up opens
        gRuntime.height = 240;
        gRuntime.frameRate = 30;
        RuntimeStartup("lifecycle");
        const bool made = gRuntime.pad != nullptr && gRuntime.pad->JoystickCount() == 1 &&
                          gRuntime.audio != nullptr && gRuntime.soundSlots != nullptr;
        RuntimeShutdown();
        RuntimeShutdown();
        const bool released = gRuntime.pad == nullptr && gRuntime.audio == nullptr && gRuntime.soundSlots == nullptr;
        std::fprintf(stderr, "made %d released %d\n", made, released);
        _exit(0);
      },
      testing::ExitedWithCode(0), "made 1 released 1");
  unsetenv("GP2X_PAD_SCRIPT");
  unsetenv("GP2X_ROOT");
}

}  // namespace
