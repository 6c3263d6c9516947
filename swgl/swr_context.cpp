// The context's lifetime and the front-end calls that set its state:
// buffers, texture, depth test, culling, viewport and the modelview stack.
#include "swgl/swr_context.h"

#include <cstdint>
#include <cstdlib>

#include "swgl/fixed_point.h"

// The one state object that every front-end call in these files reads or changes.
SwrContext gSwrContext;

namespace {

// The context is set up before the program's main code runs; its lists
// are released at exit.
struct ContextLifetime {
  // gSwrContext is defined above in the same unit, so it is constructed before this object and
  // InitSwrContext finds it ready.
  ContextLifetime() {
    InitSwrContext();
    std::atexit(DestroySwrContext);
  }
} gContextLifetime;

// The colour buffer's size before the display has given one: so large
// that the clip rectangle is the viewport's, uncut.
constexpr int32_t kSizeNotGiven = INT32_MAX;

// Returns a reference into the stack at stackTop, so assigning through it changes the current
// modelview in place. Push and pop keep stackTop within 0 to 15.
SwrMatrix& CurrentModelview() { return gSwrContext.matrixStack[gSwrContext.stackTop]; }

}  // namespace

void InitSwrContext() {
  SwrContext& context = gSwrContext;
  context.depthBuffer = nullptr;
  context.colorBuffer = nullptr;
  context.pitch = 0;
  context.rasterizer = swr::RasterizerSubdivAffine();
  context.rasterizer.SetColorBufferSize(kSizeNotGiven, kSizeNotGiven);
  // Rebuilt after the rasterizer so that the pipeline points at this context's rasterizer again.
  context.pipeline = GeometryPipeline(&context.rasterizer);
  context.projection = SwrMatrix{};
  for (SwrMatrix& level : context.matrixStack) level = SwrMatrix{};
  context.combined = SwrMatrix{};
  for (int32_t& component : context.lightDirection) component = 0;
  context.lightingEnabled = 0;
  context.depthTestEnabled = 0;
  context.stackTop = 0;
  // This is 0, not -1. Until SwrInit sets -1, SwrDrawArrays takes list 0 as the list being
  // recorded, and with no lists it neither draws nor stores.
  context.currentList = 0;
  DestroySwrContext();
  context.texturePixels = nullptr;
  context.colorKey = 0;
  context.colorKeyEnabled = 0;
  context.textureWidth = 0;
  context.textureHeight = 0;
}

// Swapping with a temporary empty vector frees the lists' storage when the temporary is destroyed,
// whereas clear would keep the capacity.
void DestroySwrContext() { std::vector<SwrBatch>().swap(gSwrContext.lists); }

// Leaves the matrices, texture, viewport and culling as they were. Dropping the lists makes
// SwrGenLists number from 0 again.
void SwrInit(uint16_t* colour, uint16_t* depth, int32_t pitch) {
  SwrContext& context = gSwrContext;
  context.colorKey = 0xF810;
  context.colorKeyEnabled = 1;
  context.currentList = -1;
  context.depthBuffer = depth;
  context.colorBuffer = colour;
  context.pitch = pitch;
  context.depthTestEnabled = 0;
  DestroySwrContext();
  context.rasterizer.perspective = 0;
}

// The pitch is kept, so the new buffers must have the same row length.
void SwrSetRenderTarget(uint16_t* colour, uint16_t* depth) {
  gSwrContext.colorBuffer = colour;
  gSwrContext.depthBuffer = depth;
}

void SwrSetColorBufferSize(int32_t width, int32_t height) { gSwrContext.rasterizer.SetColorBufferSize(width, height); }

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
  gSwrContext.pipeline.SetCullMode(face == kSwrCullFront  ? GeometryPipeline::kCullNonPositive
                                   : face == kSwrCullBack ? GeometryPipeline::kCullPositive
                                                          : GeometryPipeline::kCullNone);
}

// The pipeline maps to this rectangle and the rasterizer clips to it. Once a colour-buffer size is
// given, that size cuts it further.
void SwrViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
  gSwrContext.pipeline.SetViewport(x, y, width, height);
  gSwrContext.rasterizer.SetClipRect(x, y, width, height);
}

void SwrLoadIdentity() { CurrentModelview() = SwrIdentityMatrix(); }

// Copies the current level up so the new top starts equal to it. At stackTop 3, level 4 becomes a
// copy of level 3 and stackTop becomes 4.
void SwrPushMatrix() {
  SwrContext& context = gSwrContext;
  if (context.stackTop >= kSwrStackDepth - 1) return;
  context.matrixStack[context.stackTop + 1] = context.matrixStack[context.stackTop];
  ++context.stackTop;
}

// The level left behind keeps its values until the next push overwrites it.
void SwrPopMatrix() {
  if (gSwrContext.stackTop > 0) --gSwrContext.stackTop;
}

// m is column-major: m[column * 4 + row] goes to given[row * 4 + column], so m[12], m[13] and
// m[14] land in column 3 as the translation. The product puts given on the right, so it acts on
// vertices first.
void SwrMultMatrix(const float* m) {
  SwrMatrix given{};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) given[row * 4 + column] = FloatToFixed(m[column * 4 + row]);
  }
  CurrentModelview() = SwrMultiplyMatrices(CurrentModelview(), given);
}
