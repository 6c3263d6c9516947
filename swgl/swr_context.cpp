#include "swgl/swr_context.h"

SwrContext gSwrContext;

void SwrInit(uint16_t* colour, uint16_t* depth, int32_t pitch) {
  SwrContext& context = gSwrContext;
  context.colorKey = 0xF810;
  context.colorKeyEnabled = 1;
  context.depthBuffer = depth;
  context.colorBuffer = colour;
  context.pitch = pitch;
  context.depthTestEnabled = 0;
}

void SwrSetRenderTarget(uint16_t* colour, uint16_t* depth) {
  gSwrContext.colorBuffer = colour;
  gSwrContext.depthBuffer = depth;
}

void SwrSetColorKey(uint16_t key, uint8_t enable) {
  gSwrContext.colorKey = key;
  gSwrContext.colorKeyEnabled = enable;
}

void SwrBindTexture(const uint16_t* pixels, int32_t width, int32_t height) {
  gSwrContext.texturePixels = pixels;
  gSwrContext.textureWidth = width;
  gSwrContext.textureHeight = height;
}

void SwrSetDepthTest(int32_t flag) { gSwrContext.depthTestEnabled = flag != 0 ? 1 : 0; }

void SwrCullFace(int32_t face) {
  gSwrContext.cullMode = face == kSwrCullFront ? 2 : face == kSwrCullBack ? 1 : 0;
}

void SwrLoadIdentity() {
  int32_t* matrix = gSwrContext.modelview;
  for (int i = 0; i < 16; ++i) matrix[i] = i % 5 == 0 ? 0x10000 : 0;
}

void SwrViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
  gSwrContext.viewport = SwrViewportRect{x, y, width, height};
}

void SwrOrtho(int32_t left, int32_t right, int32_t bottom, int32_t top, float zNear, float zFar) {
  gSwrContext.ortho = SwrOrthoBox{left, right, bottom, top, zNear, zFar};
}
