/*
 * Forwards the render-target commands to the screen object, doing nothing while there is none.
 */
#include "gfx2d/target_commands.h"

#include "gfx2d/open_gl_velloris.h"
#include "platform/number_convert.h"
#include "runtime/runtime_state.h"

void MAKETARGET(double n, double s, double w, double h) {
  if (gRuntime.screen != nullptr) gRuntime.screen->NewScreen(ToInt32(n), ToInt32(s), ToInt32(w), ToInt32(h));
}

void DRAWTARGET(double n) {
  OpenGLVelloris* screen = gRuntime.screen;
  if (screen == nullptr) return;
  // The test is on the double, so any negative value, even -0.5, selects the real screen.
  if (n < 0.0) {
    screen->UseRealScreen();
  } else {
    screen->UseScreen(ToInt32(n));
  }
}
