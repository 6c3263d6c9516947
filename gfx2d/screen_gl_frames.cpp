// Animation frames drawn turned, zoomed or stretched through the software
// GL: one textured four-vertex fan over the frame's part of the sprite.
#include <cmath>
#include <cstdint>

#include "gfx2d/open_gl_velloris.h"
#include "swgl/swr_context.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

// Where frame f lies in the sprite's storage as texture coordinates; the
// texture's rows count from the bottom of the storage.
struct FrameTexture {
  float uLeft, uRight, vBottom, vTop;
};

// False when the sprite has no frames to draw: a frame width or height of
// 0, or an image narrower than one frame (no column). A negative frame
// size counts the columns and the texture coordinates the other way, so
// the frame comes out turned.
bool FindFrameTexture(const SpriteInfo& info, int32_t f, FrameTexture& area) {
  const int32_t fw = info.frameWidth;
  const int32_t fh = info.frameHeight;
  if (fw == 0 || fh == 0) return false;
  const int64_t columns = int64_t{info.imageWidth} / fw;
  if (columns == 0) return false;
  // In 64 bits: a division by -1 does not fit 32 bits for the lowest value.
  const int64_t column = f % columns;
  const int64_t row = f / columns;
  const float du = static_cast<float>(fw) / static_cast<float>(info.storageWidth);
  area.uLeft = du * static_cast<float>(column);
  area.uRight = area.uLeft + du;
  area.vBottom = (static_cast<float>(info.imageHeight) - static_cast<float>(fh) * (static_cast<float>(row) + 1.0f)) /
                 static_cast<float>(info.storageHeight);
  area.vTop = area.vBottom + static_cast<float>(fh) / static_cast<float>(info.storageHeight);
  return true;
}

// The fan top-left, bottom-left, bottom-right, top-right of the frame,
// each corner given as its screen position.
void DrawFrameFan(const float (&corners)[4][2], const FrameTexture& frame) {
  const float texture[4][2] = {{frame.uLeft, frame.vTop},
                               {frame.uLeft, frame.vBottom},
                               {frame.uRight, frame.vBottom},
                               {frame.uRight, frame.vTop}};
  float vertices[16];
  for (int i = 0; i < 4; ++i) {
    vertices[i * 4] = corners[i][0];
    vertices[i * 4 + 1] = corners[i][1];
    vertices[i * 4 + 2] = texture[i][0];
    vertices[i * 4 + 3] = texture[i][1];
  }
  SwrDrawArrays(6, 4, vertices, 0, 0, 1, 0, 0);
}

}  // namespace

void OpenGLVelloris::DrawFrameRotated(int32_t n, int32_t f, float x, float y, float angle, float zoom) {
  if (!ValidSprite(n)) return;
  const SpriteInfo& info = spriteInfo[n];
  FrameTexture frame{};
  if (!FindFrameTexture(info, f, frame)) return;
  const float halfWidth = static_cast<float>(info.frameWidth) * (zoom * 0.5f);
  const float halfHeight = static_cast<float>(info.frameHeight) * (zoom * 0.5f);
  // The centre of the unzoomed frame, its halves taken as whole pixels.
  const float centreX = x + static_cast<float>(info.frameWidth / 2);
  const float centreY = y + static_cast<float>(info.frameHeight / 2);
  const float radians = angle * kDegreesToRadians;
  const float s = std::sin(radians);
  const float c = std::cos(radians);
  BindSpriteTexture(n);
  const float offsets[4][2] = {
      {-halfWidth, -halfHeight}, {-halfWidth, halfHeight}, {halfWidth, halfHeight}, {halfWidth, -halfHeight}};
  float corners[4][2];
  for (int i = 0; i < 4; ++i) {
    const float dx = offsets[i][0];
    const float dy = offsets[i][1];
    corners[i][0] = std::ceil(centreX + dx * c + dy * s);
    corners[i][1] = std::ceil(centreY - dx * s + dy * c);
  }
  DrawFrameFan(corners, frame);
}

void OpenGLVelloris::DrawFrameStretched(int32_t n, int32_t f, float x, float y, float w, float h) {
  if (!ValidSprite(n)) return;
  FrameTexture frame{};
  if (!FindFrameTexture(spriteInfo[n], f, frame)) return;
  BindSpriteTexture(n);
  const float left = std::ceil(x);
  const float top = std::ceil(y);
  const float right = left + std::ceil(w) + 0.1f;
  const float bottom = top + std::ceil(h) + 0.1f;
  DrawFrameFan({{left, top}, {left, bottom}, {right, bottom}, {right, top}}, frame);
}
