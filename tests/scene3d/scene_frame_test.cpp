// The scene in the program's life: start-up creates it on the screen
// object, every frame clears its per-frame flag and the 3D texture mode,
// and the exit path leaves it alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "lifecycle/exit_path.h"
#include "lifecycle/show_frame.h"
#include "runtime/runtime_state.h"
#include "scene3d/texture_commands.h"
#include "scene3d/velloris3d.h"
#include "tests/support/runtime_start.h"
#include "tests/support/subprocess.h"

namespace {

TEST(SceneFrameTest, StartUpCreatesTheSceneAndEveryFrameClearsItsFlag) {
  TemporaryDirectory dir;
  EXPECT_EXIT(
      {
        StartRuntimeOnIdlePad(dir, "scene", 1000);
        Velloris3D* scene = gRuntime.scene;
        const bool made = scene != nullptr && scene->screen == gRuntime.screen && scene->slots.size() == 4096;
        scene->SetByteFlag(7);
        TEXTUREMODE3D(2.9);
        const bool modeSet = ChosenTexture().mode == 2;
        SHOWFRAME();
        const bool cleared = modeSet && scene->frameFlag == 0 && ChosenTexture().mode == 0;
        RuntimeShutdown();
        std::fprintf(stderr, "made %d cleared %d kept %d\n", made, cleared, gRuntime.scene == scene);
        _exit(0);
      },
      testing::ExitedWithCode(0), "made 1 cleared 1 kept 1");
}

}  // namespace
