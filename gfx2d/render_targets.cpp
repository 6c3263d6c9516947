// Off-screen render targets, emulated on the back page: while a target is
// active, drawing goes to the page's top-left corner, clipped to the
// target's picture; the screen area it covers waits in a scratch sprite.
#include <algorithm>

#include "gfx2d/open_gl_velloris.h"
#include "gfx2d/rgba_image.h"

namespace {

// The smallest power of two at least the size, and at least 2.
int32_t StorageSide(int32_t side) {
  int32_t storage = 2;
  while (side > storage) storage *= 2;
  return storage;
}

}  // namespace

void OpenGLVelloris::NewScreen(int32_t n, int32_t s, int32_t w, int32_t h) {
  if (!ValidFontOrTargetSlot(n) || !ValidSprite(s) || w < 1 || h < 1) return;
  w = std::min(w, kMaxRenderTargetSide);
  h = std::min(h, kMaxRenderTargetSide);
  const int32_t storageWidth = StorageSide(w);
  const int32_t storageHeight = StorageSide(h);
  FreeSprite(s);
  // A fully transparent picture: every pixel the key colour.
  RgbaImage clear;
  if (clear.Resize(storageWidth, storageHeight)) sprites[s].CreateFromImage(clear, keyColour);
  renderTargets[n].sprite = s;
  SpriteInfo& info = spriteInfo[s];
  info.storageWidth = static_cast<int16_t>(storageWidth);
  info.storageHeight = static_cast<int16_t>(storageHeight);
  info.imageWidth = static_cast<int16_t>(w);
  info.imageHeight = static_cast<int16_t>(h);
}

void OpenGLVelloris::UseScreen(int32_t n) {
  if (!ValidFontOrTargetSlot(n)) return;
  if (currentTarget >= 0) UseRealScreen();
  const int32_t s = renderTargets[n].sprite;
  const int32_t w = spriteInfo[s].imageWidth;
  const int32_t h = spriteInfo[s].imageHeight;
  if (w < 1 || h < 1) return;  // a target that was never made: the real screen stays
  currentTarget = n;
  SetViewport(0, 0, w, h);
  CaptureToSprite(kRenderTargetScratchSprite, 0, 0, w, h);
  FillRect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h), keyColour);
  DrawSprite(s, 0.0f, 0.0f);
}

void OpenGLVelloris::UseRealScreen() {
  if (currentTarget >= 0) {
    const int32_t s = renderTargets[currentTarget].sprite;
    const int32_t w = spriteInfo[s].imageWidth;
    const int32_t h = spriteInfo[s].imageHeight;
    CaptureToSprite(s, 0, 0, w, h);
    FillRect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h), 0);
    DrawSprite(kRenderTargetScratchSprite, 0.0f, 0.0f);
  }
  SetViewport(0, 0, 0, 0);
  currentTarget = -1;
}
