/*
 * Dialect commands that forward to the screen object held in gRuntime. Font commands work on
 * gRuntime.currentFont, so the font is selected first and then used.
 */
#include "gfx2d/screen_commands.h"

#include "devices/gp2x_display.h"
#include "gfx2d/command_args.h"
#include "gfx2d/draw_state_commands.h"
#include "gfx2d/open_gl_velloris.h"
#include "runtime/concat.h"
#include "runtime/runtime_state.h"
#include "runtime/archive_source.h"

void CLEARBACKGROUND() {
  if (gRuntime.screen == nullptr) return;
  // Surface 0 is the picture that PresentFrame redraws at the start of each frame. Once it is
  // freed, frames start from a cleared page.
  gRuntime.screen->FreeScreenSurface(0);
  gDisplay.Clear();
}

void SCREENSIZE(double& width, double& height) {
  if (gRuntime.screen == nullptr) return;
  width = gRuntime.screen->width;
  height = gRuntime.screen->height;
}

void LOADFONTSLOT(BasicString& name, double n) {
  OpenGLVelloris* screen = gRuntime.screen;
  if (screen == nullptr) return;
  // FONTSELECT sets and clamps the current font; the slot is read back from gRuntime instead of
  // using n directly.
  FONTSELECT(n);
  const int32_t slot = gRuntime.currentFont;
  // When the path does not resolve or the file does not load, the slot falls back to the built-in
  // font.
  if (ResolveDataFileInPlace(name) && screen->LoadFont(slot, name.CStr()) != 0) return;
  screen->LoadBuiltinFont(slot);
}

void FONTGLYPHSIZE(double& width, double& height) {
  if (gRuntime.screen == nullptr) return;
  int32_t w = 0, h = 0;
  gRuntime.screen->FontCellSize(gRuntime.currentFont, w, h);
  width = w;
  height = h;
}

void SHOWTEXTAT(const BasicString& text, double x, double y) {
  if (gRuntime.screen == nullptr) return;
  gRuntime.screen->PrintText(gRuntime.currentFont, text.CStr(), ToFloat(x), ToFloat(y));
}

void SHOWTEXTAT(double value, double x, double y) { SHOWTEXTAT(NumberToString(value), x, y); }
