/*
 * Forwards each drawing-state command to the runtime's screen object after converting its doubles,
 * and acts only once the screen exists.
 */
#include "gfx2d/draw_state_commands.h"

#include <algorithm>

#include "gfx2d/command_args.h"
#include "gfx2d/drawing_alpha.h"
#include "gfx2d/open_gl_velloris.h"
#include "platform/number_convert.h"
#include "runtime/runtime_state.h"

void ALPHALEVEL(double a) {
  if (gRuntime.screen != nullptr) SetDrawingAlpha(*gRuntime.screen, ToFloat(a));
}

void KEYCOLOUR(double colour) {
  if (gRuntime.screen != nullptr) gRuntime.screen->SetKeyColour(ToUInt32(colour));
}

void FONTSELECT(double n) {
  // The current font is kept in the runtime rather than the screen, but it is still set only with
  // a screen. For example, n = 40 gives 31 and n = -3 gives 0.
  if (gRuntime.screen != nullptr) gRuntime.currentFont = std::clamp(ToInt32(n), 0, kFontSlots - 1);
}

void CLIPVIEW(double x, double y, double w, double h) {
  if (gRuntime.screen != nullptr) gRuntime.screen->SetViewport(ToInt32(x), ToInt32(y), ToInt32(w), ToInt32(h));
}

void FRAMERATECAP(double fps) {
  if (gRuntime.screen != nullptr) gRuntime.screen->SetFrameRate(ToInt32(fps));
}

// Reads 0 when there is no screen.
double DISPLAYFLAG() { return gRuntime.screen != nullptr && gRuntime.screen->displayFlag != 0 ? 1.0 : 0.0; }

// Takes its argument only so that the command is accepted.
void DRAWSWITCH(double) {}

void CAPTUREBACKGROUND() {
  if (gRuntime.screen != nullptr) gRuntime.screen->CaptureToScreenSurface(0);
}
