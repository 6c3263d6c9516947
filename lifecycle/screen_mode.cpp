#include "runtime/screen_mode.h"

#include "runtime/number_convert.h"
#include "runtime/runtime_state.h"
#include "runtime/show_frame.h"

namespace {

constexpr int kFramesAfterModeChange = 5;

}  // namespace

void SCREENMODE(double width, double height, double windowFlag) {
  gRuntime.width = ToInt32(width);
  gRuntime.height = ToInt32(height);
  gRuntime.windowFlag = ToInt32(windowFlag);
  for (int frame = 0; frame < kFramesAfterModeChange; ++frame) SHOWFRAME();
}
