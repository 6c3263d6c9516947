// The screen object's sprite sizes, stretched sprites, animation frames
// and collisions.
#include <cstdint>

#include "gfx2d/open_gl_velloris.h"
#include "gfx2d/screen_numbers.h"

namespace {

// Where animation frame f lies in a sprite's image: frames of the frame
// size, numbered row by row from the top-left corner.
struct FrameArea {
  int32_t left, top, width, height;
};

// False when there is no such frame: no frame size, an image narrower
// than one frame, a negative frame number or one below the image's end.
bool FindFrame(const SpriteInfo& info, int32_t f, FrameArea& area) {
  const int32_t fw = info.frameWidth;
  const int32_t fh = info.frameHeight;
  if (fw <= 0 || fh <= 0 || f < 0) return false;
  const int32_t columns = info.imageWidth / fw;
  if (columns <= 0) return false;
  const int64_t top = static_cast<int64_t>(f / columns) * fh;
  if (top >= info.imageHeight) return false;
  area = FrameArea{f % columns * fw, static_cast<int32_t>(top), fw, fh};
  return true;
}

}  // namespace

void OpenGLVelloris::SetFrameSize(int32_t n, int32_t w, int32_t h) {
  if (!ValidSprite(n)) return;
  spriteInfo[n].frameWidth = ToSize16(w);
  spriteInfo[n].frameHeight = ToSize16(h);
}

void OpenGLVelloris::SpriteSize(int32_t n, int32_t& w, int32_t& h) const {
  w = h = 0;
  if (!ValidSprite(n)) return;
  w = sprites[n].width;
  h = sprites[n].height;
}

void OpenGLVelloris::DrawSpriteStretched(int32_t n, float x, float y, float w, float h) {
  if (!ValidSprite(n)) return;
  sprites[n].StretchBlit(Truncate(x), Truncate(y), Truncate(x + w), Truncate(y + h));
}

void OpenGLVelloris::DrawFrame(int32_t n, int32_t f, float x, float y) {
  if (!ValidSprite(n)) return;
  FrameArea frame{};
  if (!FindFrame(spriteInfo[n], f, frame)) return;
  // The frame lies within the image, whose sizes are 16-bit: no sum here
  // leaves 32 bits.
  sprites[n].Blit(Truncate(x), Truncate(y), frame.left, frame.top, frame.left + frame.width, frame.top + frame.height);
}

uint8_t OpenGLVelloris::SpritesCollide(int32_t nA, int32_t nB, int32_t xA, int32_t yA, int32_t xB,
                                       int32_t yB) const {
  if (!ValidSprite(nA) || !ValidSprite(nB)) return 0;
  return SpriteSurface::Collide(sprites[nA], xA, yA, sprites[nB], xB, yB);
}

uint8_t OpenGLVelloris::FramesCollide(int32_t nA, int32_t fA, int32_t xA, int32_t yA, int32_t nB, int32_t fB,
                                      int32_t xB, int32_t yB) const {
  if (!ValidSprite(nA) || !ValidSprite(nB)) return 0;
  // A sprite without a frame width collides with its whole image; a frame
  // that does not exist collides with nothing.
  auto area = [this](int32_t n, int32_t f, FrameArea& frame) {
    const SpriteInfo& info = spriteInfo[n];
    if (info.frameWidth != 0) return FindFrame(info, f, frame);
    frame = FrameArea{0, 0, info.imageWidth, info.imageHeight};
    return true;
  };
  FrameArea a{}, b{};
  if (!area(nA, fA, a) || !area(nB, fB, b)) return 0;
  return SpriteSurface::CollideFrames(sprites[nA], xA, yA, a.left, a.top, a.width, a.height, sprites[nB], xB, yB,
                                      b.left, b.top, b.width, b.height);
}
