/*
 * Stores the requested mode in the runtime state, then presents five frames through SHOWFRAME;
 * each frame also polls the quit combination and the screen.
 */
#include "lifecycle/screen_mode.h"

#include "lifecycle/show_frame.h"
#include "platform/number_convert.h"
#include "runtime/runtime_state.h"

namespace {

constexpr int kFramesAfterModeChange = 5;

}  // namespace

void SCREENMODE(double width, double height, double windowFlag) {
  gRuntime.width = ToInt32(width);
  gRuntime.height = ToInt32(height);
  gRuntime.windowFlag = ToInt32(windowFlag);
  for (int frame = 0; frame < kFramesAfterModeChange; ++frame) SHOWFRAME();
}
