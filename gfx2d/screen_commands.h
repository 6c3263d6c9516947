// The dialect's commands for the background, the screen size, the fonts
// and text. They do nothing before start-up has opened the screen.
#pragma once

#include "runtime/basic_string.h"

// No background picture any more; the back page is cleared.
void CLEARBACKGROUND();
void SCREENSIZE(double& width, double& height);
// Font slot n (clamped to 0..31) from the file, or the built-in font; the
// slot becomes the current font. name is replaced by the resolved path.
void LOADFONTSLOT(BasicString& name, double n);
// The glyph cell size of the current font.
void FONTGLYPHSIZE(double& width, double& height);
// Prints with the current font, the first glyph's top-left at (x, y).
void SHOWTEXTAT(const BasicString& text, double x, double y);
void SHOWTEXTAT(double value, double x, double y);
