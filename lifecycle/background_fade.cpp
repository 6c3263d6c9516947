// FADEINBMP: the old picture (the page as it is) and the new one are drawn
// additively with weights u and 1 - u onto cleared frames while u runs
// from 0.9 down to 0 over 1.5 seconds of the frame clock.
#include "lifecycle/background_fade.h"

#include "gfx2d/drawing_alpha.h"
#include "gfx2d/open_gl_velloris.h"
#include "gfx2d/screen_commands.h"
#include "lifecycle/show_frame.h"
#include "runtime/archive_source.h"
#include "runtime/frame_clock.h"
#include "runtime/runtime_state.h"

namespace {

constexpr double kFadeMs = 1500.0;
constexpr float kFirstOldWeight = 0.9f;

constexpr int32_t kBackground = 0;
constexpr int32_t kNewPicture = 1;
constexpr int32_t kOldPicture = 2;

}  // namespace

void FADEINBMP(BasicString& name) {
  OpenGLVelloris* screen = gRuntime.screen;
  if (screen == nullptr || !ResolveDataFileInPlace(name)) return;
  screen->CaptureToScreenSurface(kOldPicture);
  screen->LoadScreenSurface(kNewPicture, name.CStr());
  CLEARBACKGROUND();
  const double end = FrameClockNow() + kFadeMs;
  float oldWeight = kFirstOldWeight;
  do {
    SetDrawingAlpha(*screen, oldWeight);
    screen->DrawScreenBuffer(kOldPicture);
    SetDrawingAlpha(*screen, 1.0f - oldWeight);
    screen->DrawScreenBuffer(kNewPicture);
    SHOWFRAME();
    oldWeight = static_cast<float>((end - FrameClockNow()) / kFadeMs);
  } while (oldWeight > 0.0f && oldWeight < 1.0f);
  screen->FreeScreenSurface(kNewPicture);
  screen->FreeScreenSurface(kOldPicture);
  screen->LoadScreenSurface(kBackground, name.CStr());
  SetDrawingAlpha(*screen, 0.0f);
  screen->DrawScreenBuffer(kBackground);
  SHOWFRAME();
}
