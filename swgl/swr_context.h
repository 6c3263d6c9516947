// The software GL's state and the front-end calls that the display and
// the screen object make: the buffers to draw into, the texture with its
// colour key, and the 2D view (cull face, identity modelview, depth test
// off, viewport, orthographic projection). Nothing draws through it yet.
#pragma once

#include <cstdint>

struct SwrViewportRect {
  int32_t x, y, width, height;
};

// SwrOrtho's arguments as given: left, right, bottom, top, near, far.
struct SwrOrthoBox {
  int32_t left, right, bottom, top;
  float zNear, zFar;
};

struct SwrContext {
  uint16_t* depthBuffer = nullptr;
  uint16_t* colorBuffer = nullptr;
  int32_t pitch = 0;
  int32_t modelview[16] = {};  // 16.16, row by row
  int32_t depthTestEnabled = 0;
  int32_t cullMode = 2;        // 2 front faces, 1 back faces, 0 none
  SwrViewportRect viewport = {};
  SwrOrthoBox ortho = {};
  const uint16_t* texturePixels = nullptr;
  uint16_t colorKey = 0;
  uint8_t colorKeyEnabled = 0;
  int32_t textureWidth = 0;
  int32_t textureHeight = 0;
};

extern SwrContext gSwrContext;

constexpr int32_t kSwrCullFront = 0x404;
constexpr int32_t kSwrCullBack = 0x405;

void SwrInit(uint16_t* colour, uint16_t* depth, int32_t pitch);
void SwrSetRenderTarget(uint16_t* colour, uint16_t* depth);
void SwrSetColorKey(uint16_t key, uint8_t enable);
void SwrBindTexture(const uint16_t* pixels, int32_t width, int32_t height);
void SwrSetDepthTest(int32_t flag);
void SwrCullFace(int32_t face);
void SwrLoadIdentity();
void SwrViewport(int32_t x, int32_t y, int32_t width, int32_t height);
void SwrOrtho(int32_t left, int32_t right, int32_t bottom, int32_t top, float zNear, float zFar);
