/*
 * Runs once per frame: it advances the frame times, polls for quit, presents the page and resets
 * the drawing state for the next frame.
 */
#include "lifecycle/show_frame.h"

#include "devices/gp2x_pad.h"
#include "gfx2d/drawing_alpha.h"
#include "gfx2d/open_gl_velloris.h"
#include "lifecycle/exit_path.h"
#include "lifecycle/input_wait.h"
#include "runtime/frame_clock.h"
#include "runtime/runtime_state.h"
#include "scene3d/texture_commands.h"
#include "scene3d/velloris3d.h"

namespace {

// Both volume buttons held end the program with error code 0, unless the
// quit flag is off.
void PollPadForQuit() {
  Gp2xPad* pad = gRuntime.pad;
  if (pad == nullptr) return;
  pad->ReadButtons();
  if (QuitCombinationRequested(*pad)) FailWithError(kErrorNone);
}

}  // namespace

void SHOWFRAME() {
  // The old frame time moves to the previous one first, so their difference is the length of the
  // frame that just ended.
  gRuntime.previousFrameTime = gRuntime.frameTime;
  gRuntime.frameTime = FrameClockNow();
  PollPadForQuit();
  if (gRuntime.scene != nullptr) gRuntime.scene->SetByteFlag(0);
  OpenGLVelloris* screen = gRuntime.screen;
  // Without a screen, only the clocks, the quit poll and the scene flag are updated.
  if (screen == nullptr) return;
  if (screen->IsOpen() == 0) FailWithError(kErrorNone);
  screen->PresentFrame();
  SetDrawingAlpha(*screen, 0.0f);
  screen->DrawScreenBuffer(0);
  screen->SetViewport(0, 0, 0, 0);
  TEXTUREMODE3D(0.0);
}
