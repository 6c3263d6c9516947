// The dialect's render-target commands: pictures drawn off the screen,
// each held in a sprite (emulated on the back page, see the screen
// object). They do nothing before start-up has opened the screen.
#pragma once

// Render target n (0..31) holds a w x h picture in sprite s, fully
// transparent to begin with.
void MAKETARGET(double n, double s, double w, double h);
// Drawing goes to render target n from now on; a negative n draws on the
// screen again.
void DRAWTARGET(double n);
