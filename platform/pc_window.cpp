#include "platform/window.h"

#include <SDL.h>

#include <bitset>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/environment_setting.h"
#include "platform/handheld_screen.h"
#include "platform/rgb565.h"

namespace {

constexpr int kScale = 2;
constexpr int kWindowAttempts = 2;

SDL_Surface* gWindow = nullptr;
bool gTried = false;
bool gClosed = false;
// Kept from the key events themselves, so that what the window was told
// is what the pad sees.
std::bitset<SDLK_LAST> gHeldKeys;

void HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.keysym.sym < SDLK_LAST) gHeldKeys[event.key.keysym.sym] = event.type == SDL_KEYDOWN;
      break;
    case SDL_ACTIVEEVENT:
      // Key releases that happen elsewhere never reach the window.
      if ((event.active.state & SDL_APPINPUTFOCUS) != 0 && event.active.gain == 0) gHeldKeys.reset();
      break;
    case SDL_QUIT:
      gClosed = true;
      break;
    default:
      break;
  }
}

void CloseWindow() {
  gWindow = nullptr;
  SDL_VideoQuit();
}

// The user's own SDL_VIDEODRIVER, else X11, the one driver that gives a
// window here: left to choose, SDL falls back to drawing the screen as
// text in the terminal when the display cannot be reached, and the program
// then runs with no way to play it.
const char* VideoDriver() {
  const char* chosen = EnvironmentSetting("SDL_VIDEODRIVER");
  return chosen != nullptr ? chosen : "x11";
}

// One attempt at the window; on failure SDL's error text says why.
bool OpenWindowOnce() {
  if (SDL_VideoInit(VideoDriver(), 0) != 0) return false;
  gWindow = SDL_SetVideoMode(kScreenWidth * kScale, kScreenHeight * kScale, 16, SDL_SWSURFACE);
  if (gWindow == nullptr) return false;
  if (gWindow->format->BytesPerPixel == 2) return true;  // the painter writes 16-bit pixels
  SDL_SetError("the window's pixels are not 16 bits wide");
  return false;
}

void PaintScaled(const uint16_t* page) {
  if (SDL_LockSurface(gWindow) != 0) return;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const uint16_t p = page[y * kScreenWidth + x];
      const Uint32 colour = SDL_MapRGB(gWindow->format, Red8(p), Green8(p), Blue8(p));
      for (int dy = 0; dy < kScale; ++dy) {
        auto* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(gWindow->pixels) +
                                              (y * kScale + dy) * gWindow->pitch);
        for (int dx = 0; dx < kScale; ++dx) row[x * kScale + dx] = static_cast<Uint16>(colour);
      }
    }
  }
  SDL_UnlockSurface(gWindow);
  SDL_Flip(gWindow);
}

}  // namespace

// SDL 1.2's window now and then fails to open on an X server that is
// there, so a failure is reported and tried once more; after that the
// window is not tried again.
bool OpenWindowIfWanted() {
  if (gWindow != nullptr) return true;
  if (gTried) return false;
  gTried = true;
  if (!WindowWanted()) return false;
  for (int attempt = 1; attempt <= kWindowAttempts; ++attempt) {
    if (OpenWindowOnce()) {
      SDL_WM_SetCaption("GP2X", "GP2X");
      std::atexit(CloseWindow);
      return true;
    }
    std::fprintf(stderr, "GP2X_DISPLAY: the window cannot be opened: %s%s\n", SDL_GetError(),
                 attempt < kWindowAttempts ? "; trying once more" : "");
    CloseWindow();
  }
  return false;
}

bool WindowWanted() {
  const char* setting = EnvironmentSetting("GP2X_DISPLAY");
  if (setting != nullptr) return std::strcmp(setting, "window") == 0;
  return EnvironmentSetting("DISPLAY") != nullptr || EnvironmentSetting("WAYLAND_DISPLAY") != nullptr;
}

void WindowShowPage(const uint16_t* page) {
  if (page == nullptr || !OpenWindowIfWanted()) return;
  PaintScaled(page);
  WindowPumpEvents();
}

bool WindowIsOpen() { return gWindow != nullptr; }

void WindowPumpEvents() {
  if (gWindow == nullptr) return;
  SDL_Event event;
  while (SDL_PollEvent(&event) == 1) HandleEvent(event);
}

bool WindowKeyHeld(int key) {
  if (gWindow == nullptr || key < 0 || key >= SDLK_LAST) return false;
  return gHeldKeys[static_cast<size_t>(key)];
}

bool WindowClosed() { return gClosed; }
