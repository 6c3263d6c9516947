// The software GL: one global state object and the OpenGL-like calls that
// drive it. All numbers inside are signed 16.16 fixed point; float
// arguments are converted at once (times 65536 in single precision,
// truncated, NaN as 0, saturated at the 32-bit limits).
//
// The display hands the renderer its pages and depth buffer, the screen
// object sets the 2D view and binds sprites as textures, the 2D commands
// and the 3D scene submit vertex arrays and display lists. The context
// owns its display lists only: pages, depth buffer and texture pixels
// belong to their callers.
#pragma once

#include <cstdint>
#include <vector>

#include "swgl/geometry_pipeline.h"
#include "swgl/raster/rasterizer.h"
#include "swgl/swr_batch.h"
#include "swgl/swr_matrix.h"

constexpr int32_t kSwrStackDepth = 16;

struct SwrContext {
  uint16_t* depthBuffer = nullptr;
  uint16_t* colorBuffer = nullptr;
  int32_t pitch = 0;  // pixels per row of both buffers
  swr::RasterizerSubdivAffine rasterizer;
  GeometryPipeline pipeline{&rasterizer};
  SwrMatrix projection = {};
  SwrMatrix matrixStack[kSwrStackDepth] = {};  // level stackTop is the current modelview
  SwrMatrix combined = {};                     // projection x modelview, set by every batch flush
  int32_t lightDirection[3] = {};
  int32_t lightingEnabled = 0;
  int32_t depthTestEnabled = 0;
  int32_t stackTop = 0;
  int32_t currentList = 0;  // the display list being recorded, -1 when none
  std::vector<SwrBatch> lists;
  const uint16_t* texturePixels = nullptr;  // null: untextured
  uint16_t colorKey = 0;
  uint8_t colorKeyEnabled = 0;
  int32_t textureWidth = 0;
  int32_t textureHeight = 0;
};

extern SwrContext gSwrContext;

// Puts the context in its state from before start-up: no buffers, no
// lists, zero matrices, no colour-buffer size, the rasterizer with nothing
// installed and its perspective path on. The unit runs it before the program starts and
// registers DestroySwrContext to run at exit.
void InitSwrContext();
// Releases the display lists.
void DestroySwrContext();

constexpr int32_t kSwrCullFront = 0x404;
constexpr int32_t kSwrCullBack = 0x405;

// Start-up: colour key 0xF810 on, no list recording, the buffers, depth
// test off, no lists, and the rasterizer's perspective path off for good.
void SwrInit(uint16_t* colour, uint16_t* depth, int32_t pitch);
void SwrSetRenderTarget(uint16_t* colour, uint16_t* depth);
// The size of the colour buffer in pixels (pitch columns and the display's
// rows); the rasterizer never draws beyond it. Until a size is given the
// clip rectangle is the viewport's, uncut: its rows must then lie in the
// buffers. Columns are drawn only short of the pitch, size or none.
void SwrSetColorBufferSize(int32_t width, int32_t height);
void SwrSetColorKey(uint16_t key, uint8_t enable);
void SwrBindTexture(const uint16_t* pixels, int32_t width, int32_t height);
void SwrSetDepthTest(int32_t flag);
// kSwrCullFront drops front faces, kSwrCullBack back faces, anything else
// neither.
void SwrCullFace(int32_t face);
void SwrViewport(int32_t x, int32_t y, int32_t width, int32_t height);

// The modelview stack of 16 levels. A push at the last level and a pop at
// the first are ignored.
void SwrLoadIdentity();
void SwrPushMatrix();
void SwrPopMatrix();
// Multiplies the current modelview by 16 floats given column by column.
void SwrMultMatrix(const float* m);
// Replaces the current modelview with the view from the eye toward the
// centre, up pointing up.
void SwrLookAt(float eyeX, float eyeY, float eyeZ, float centreX, float centreY, float centreZ, float upX, float upY,
               float upZ);

// Projections replace the projection matrix. SwrOrtho and SwrFrustum keep
// the previous one when a side or the depth range is empty; SwrPerspective
// falls back to the identity for a zero sine, aspect or depth range.
void SwrOrtho(int32_t left, int32_t right, int32_t bottom, int32_t top, float zNear, float zFar);
void SwrFrustum(float left, float right, float bottom, float top, float zNear, float zFar);
void SwrPerspective(float fovy, float aspect, float zNear, float zFar);

// Display lists. SwrGenLists returns the number of the first of n new,
// empty lists (n below 0 counts as 0). List numbers outside the lists are
// ignored by SwrNewList and SwrCallLists.
int32_t SwrGenLists(int32_t n);
void SwrNewList(int32_t list);
void SwrEndList();
void SwrCallLists(int32_t first, int32_t count);

// Triangles from `count` float vertices: mode 4 separate triangles, 5 a
// strip, 6 a fan (any other mode none). Each vertex is x, y, z when hasZ,
// the normal (two floats without z) when hasNormals, always two texture
// floats, then r, g, b, a when hasColours (the colour is 1.0 and four
// floats are skipped when only hasColourSlot is set). Drawn at once, or
// stored as the list being recorded. A count below 0 counts as 0.
void SwrDrawArrays(int32_t mode, int32_t count, const float* data, int32_t hasZ, int32_t hasNormals,
                   int32_t hasTexcoords, int32_t hasColours, int32_t hasColourSlot);
