// The PC stand-in's window onto the handheld's screen: SDL's video, the
// page scaled 2x. GP2X_DISPLAY=window asks for it, GP2X_DISPLAY=none never
// opens it, and unset it opens when a display is available. The pad's
// stand-in reads the keyboard through it.
#pragma once

#include <cstdint>

// Whether the window is to be shown (GP2X_DISPLAY, else a display there).
bool WindowWanted();
// Opens the window at the first call when it is wanted; a failure is
// reported on standard error with SDL's reason and tried once more.
// Whether the window is open.
bool OpenWindowIfWanted();
// Shows a 320 x 240 RGB565 page, opening the window first when it is
// wanted and not open yet; without a window it does nothing.
void WindowShowPage(const uint16_t* page);
bool WindowIsOpen();
// Handles the window's pending events: keys pressed and released, the
// focus lost (which lets go of every key) and the window being closed.
void WindowPumpEvents();
// Whether a key (an SDLKey code) was held at the last pump; false without
// a window.
bool WindowKeyHeld(int key);
// True once the user has closed the window.
bool WindowClosed();
