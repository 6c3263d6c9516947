/*
 * Carries out the image-loading commands on the runtime's screen. Each resolves the name in place
 * through the data-file lookup, then passes the resolved path to the screen's sprite or surface
 * loader.
 */
#include "gfx2d/image_load_commands.h"

#include <cstdio>

#include "gfx2d/open_gl_velloris.h"
#include "gfx2d/screen_commands.h"
#include "platform/number_convert.h"
#include "platform/rgb565.h"
#include "runtime/archive_source.h"
#include "runtime/runtime_state.h"

namespace {

// Sprite n from the file with the key colour; false when the file is not
// found (the sprite is then empty).
bool LoadSpriteWithKey(BasicString& name, double n, uint32_t key) {
  OpenGLVelloris* screen = gRuntime.screen;
  const int32_t sprite = ToInt32(n);
  // The slot is freed before the lookup, so a missing file leaves it empty rather than holding its
  // old picture.
  screen->FreeSprite(sprite);
  if (!ResolveDataFileInPlace(name)) return false;
  screen->LoadSprite(sprite, name.CStr(), static_cast<int32_t>(key));
  return true;
}

}  // namespace

void LOADSPRITE(BasicString& name, double n) {
  if (gRuntime.screen == nullptr) return;
  // Uses the key colour the screen holds at the time of the call.
  if (!LoadSpriteWithKey(name, n, gRuntime.screen->keyColour)) {
    std::printf("LOADSPRITE: failed to open file: %s\n", name.CStr());
  }
}

void LOADSPRITEQUIET(BasicString& name, double n) {
  if (gRuntime.screen == nullptr) return;
  LoadSpriteWithKey(name, n, kDefaultKeyColour);
}

void LOADSPRITEFRAMES(const BasicString& name, double n, double frameWidth, double frameHeight) {
  OpenGLVelloris* screen = gRuntime.screen;
  if (screen == nullptr) return;
  // A copy, because the lookup rewrites the string it is given and the caller's string is const.
  BasicString path(name);
  LOADSPRITE(path, n);
  int32_t width = 0, height = 0;
  // The frame size is set only when the sprite ended up with a surface wider than 0.
  screen->SpriteSize(ToInt32(n), width, height);
  if (width > 0) screen->SetFrameSize(ToInt32(n), ToInt32(frameWidth), ToInt32(frameHeight));
}

void LOADBMP(BasicString& name) {
  OpenGLVelloris* screen = gRuntime.screen;
  if (screen == nullptr) return;
  std::puts("Loadbmp");
  std::puts("Drummeting");
  if (!ResolveDataFileInPlace(name)) {
    std::puts("failed");
  } else {
    std::puts("OK?");
    // Loads into surface 0, the background. A nonzero result means the picture was loaded, and it
    // is drawn at once.
    if (screen->LoadScreenSurface(0, name.CStr()) != 0) {
      screen->DrawScreenBuffer(0);
      return;
    }
  }
  // Reached both when the file is not found and when loading it fails.
  CLEARBACKGROUND();
}
