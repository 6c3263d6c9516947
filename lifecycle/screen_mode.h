// The dialect's screen-mode command.
#pragma once

// Stores the screen size and window flag (truncated) and presents five
// frames; the handheld's screen itself keeps its size.
void SCREENMODE(double width, double height, double windowFlag);
