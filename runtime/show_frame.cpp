/*
 * SHOWFRAME moves the frame clocks that FRAMETIME reads. When a screen exists, it presents the
 * frame, resets the blend mode and alpha, draws the screen buffer and clears the viewport.
 */
#include "runtime/show_frame.h"

#include "devices/gp2x_display.h"
#include "gfx2d/open_gl_velloris.h"
#include "runtime/frame_clock.h"
#include "runtime/runtime_state.h"

void SHOWFRAME() {
  // The clocks advance even when there is no screen.
  gRuntime.previousFrameTime = gRuntime.frameTime;
  gRuntime.frameTime = FrameClockNow();
  OpenGLVelloris* screen = gRuntime.screen;
  if (screen == nullptr) return;
  screen->PresentFrame();
  gDisplay.SetBlendMode(0);
  screen->alpha = 1.0f;
  screen->DrawScreenBuffer(0);
  screen->SetViewport(0, 0, 0, 0);
}
