// The dialect's commands that set how the following drawing is done: the
// drawing alpha, the key colour, the current font, the viewport, the frame
// rate, and the background taken from the page. They do nothing (and read
// 0) before start-up has opened the screen.
#pragma once

// 0 plain; negative blends, positive adds, with strength |a| (at most 1).
// Lasts until the next frame.
void ALPHALEVEL(double a);
// The key colour (0xBBGGRR; negative counts as 0) of sprites and fonts
// loaded or grabbed from now on.
void KEYCOLOUR(double colour);
// The current font: n clamped to 0..31.
void FONTSELECT(double n);
// 2D drawing clipped to the rectangle from (x, y) of size w x h; a width
// or height below 1 means the whole screen. Lasts until the next frame.
void CLIPVIEW(double x, double y, double w, double h);
// Frames paced at fps per second; 0 or less means every 2 ms.
void FRAMERATECAP(double fps);
// 1.0 when start-up was asked for a window.
double DISPLAYFLAG();
// Switches nothing on this device.
void DRAWSWITCH(double on);
// The back page, as it is, becomes the background every frame starts from.
void CAPTUREBACKGROUND();
