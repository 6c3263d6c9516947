/*
 * Converts the paint commands' arguments, positions to floats through ToFloat and colours through
 * ToUInt32, and forwards them to the screen's drawing methods, guarded on the screen existing.
 */
#include "gfx2d/paint_commands.h"

#include "gfx2d/command_args.h"
#include "gfx2d/open_gl_velloris.h"
#include "platform/number_convert.h"
#include "runtime/runtime_state.h"

void PAINTPIXEL(double x, double y, double colour) {
  if (gRuntime.screen == nullptr) return;
  gRuntime.screen->PlotPixel(ToFloat(x), ToFloat(y), ToUInt32(colour));
}

void PAINTLINE(double xA, double yA, double xB, double yB, double colour) {
  if (gRuntime.screen == nullptr) return;
  gRuntime.screen->DrawLine(ToFloat(xA), ToFloat(yA), ToFloat(xB), ToFloat(yB), ToUInt32(colour));
}

void PAINTRECT(double x, double y, double w, double h, double colour) {
  if (gRuntime.screen == nullptr) return;
  gRuntime.screen->FillRect(ToFloat(x), ToFloat(y), ToFloat(w), ToFloat(h), ToUInt32(colour));
}

double PIXELCOLOUR(double x, double y) {
  if (gRuntime.screen == nullptr) return 0.0;
  // The read position goes through ToInt32, not ToFloat. The 32-bit result converts to a double
  // exactly.
  return gRuntime.screen->GetPixel(ToInt32(x), ToInt32(y));
}
