// Start-up makes the pad, the audio device and the sound slots, and
// shutdown releases them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "devices/gp2x_pad.h"
#include "lifecycle/exit_path.h"
#include "runtime/runtime_state.h"
#include "tests/support/runtime_start.h"
#include "tests/support/subprocess.h"

namespace {

TEST(DeviceLifecycleTest, StartupMakesThePadAndTheSoundAndShutdownReleasesThem) {
  TemporaryDirectory root;
  // Runs in a child process because start-up changes the shared gRuntime. RuntimeShutdown is
  // called twice, so a second call on released devices must also get through, and _exit ends the
  // child without static teardown; the child's standard error must then contain "made 1 released
  // 1".
  EXPECT_EXIT(
      {
        StartRuntimeOnIdlePad(root, "lifecycle", 30);
        const bool made = gRuntime.pad != nullptr && gRuntime.pad->JoystickCount() == 1 &&
                          gRuntime.audio != nullptr && gRuntime.soundSlots != nullptr;
        RuntimeShutdown();
        RuntimeShutdown();
        const bool released = gRuntime.pad == nullptr && gRuntime.audio == nullptr && gRuntime.soundSlots == nullptr;
        std::fprintf(stderr, "made %d released %d\n", made, released);
        _exit(0);
      },
      testing::ExitedWithCode(0), "made 1 released 1");
}

}  // namespace
