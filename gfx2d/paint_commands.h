// The dialect's pixel, line and rectangle commands. Colours are 0xBBGGRR
// (red in the low byte; a negative colour counts as 0); positions are
// viewport coordinates. They do nothing (and read 0) before start-up has
// opened the screen.
#pragma once

void PAINTPIXEL(double x, double y, double colour);
void PAINTLINE(double xA, double yA, double xB, double yB, double colour);
// A negative width or height extends the rectangle left of (or above) the
// corner.
void PAINTRECT(double x, double y, double w, double h, double colour);
// The pixel's colour as 0xBBGGRR, each channel's low bits 0; 0 outside
// the page.
double PIXELCOLOUR(double x, double y);
