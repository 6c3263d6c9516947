// The screen object's font slots.
#include "gfx2d/open_gl_velloris.h"
#include "gfx2d/rgba_image.h"

int OpenGLVelloris::LoadFont(int32_t slot, const char* path) {
  if (!ValidFontOrTargetSlot(slot)) return 0;
  // Uses fontKeyColour, which SetKeyColour sets together with keyColour.
  return fonts[slot].LoadFromFile(path, static_cast<int32_t>(fontKeyColour));
}

void OpenGLVelloris::LoadBuiltinFont(int32_t slot) {
  if (!ValidFontOrTargetSlot(slot)) return;
  RgbaImage image;
  // The built-in font is drawn into a temporary image that is released when the function returns.
  BuildBuiltinFontImage(image);
  fonts[slot].LoadFromImage(image);
}

void OpenGLVelloris::FontCellSize(int32_t slot, int32_t& w, int32_t& h) const {
  // Zeroed first, so an invalid slot reports 0 by 0.
  w = h = 0;
  if (!ValidFontOrTargetSlot(slot)) return;
  w = fonts[slot].cellWidth;
  h = fonts[slot].cellHeight;
}
