// The dialect's frame command: the program's heartbeat, called once per
// frame after drawing.
#pragma once

// Keeps the frame clocks, polls the pad (both volume buttons end the
// program while the quit flag is set; so does a closed window), clears the
// 3D scene's per-frame flag, presents the page (the screen object paces
// the frames) and starts the next frame with plain drawing, full opacity,
// the whole screen as viewport, the background on the page and the 3D
// texture mode back at 0.
void SHOWFRAME();
