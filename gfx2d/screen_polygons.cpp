// Polygons drawn through the software GL: the points collect in one
// buffer, eight floats each in the layout SwrDrawArrays reads with texture
// coordinates and colours (x, y, u, v, red, green, blue, and a fourth
// colour value the GL skips), and are drawn as a fan around the first.
#include <vector>

#include "gfx2d/open_gl_velloris.h"
#include "runtime/grow_array.h"
#include "swgl/swr_context.h"

namespace {

constexpr size_t kPolyVertexFloats = 8;

std::vector<float> gPolygonBuffer;

size_t PolygonVertexCount() { return gPolygonBuffer.size() / kPolyVertexFloats; }

// Room for `count` points by the engine's growth rule (counted in points).
void ReservePolygonVertices(size_t count) {
  if (count * kPolyVertexFloats > gPolygonBuffer.capacity()) {
    gPolygonBuffer.reserve(GrowArrayCapacity(count) * kPolyVertexFloats);
  }
}

}  // namespace

void OpenGLVelloris::BeginPolygon(int32_t n) {
  BindSpriteTexture(n);
  ReservePolygonVertices(9);
  gPolygonBuffer.clear();
}

void OpenGLVelloris::AddPolyVertex(int32_t x, int32_t y, float u, float v, uint32_t colour) {
  // Texture positions are given in the bound sprite's image pixels, v from
  // the top; the GL counts over the storage, v from the bottom.
  if (gBoundSprite >= 0) {
    const SpriteInfo& info = spriteInfo[gBoundSprite];
    u = u / static_cast<float>(info.storageWidth);
    v = (static_cast<float>(info.imageHeight) - v) / static_cast<float>(info.storageHeight);
  }
  ReservePolygonVertices(PolygonVertexCount() + 1);
  gPolygonBuffer.insert(gPolygonBuffer.end(),
                        {static_cast<float>(x), static_cast<float>(y), u, v, static_cast<float>(colour & 0xFF) / 255.0f,
                         static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
                         static_cast<float>((colour >> 16) & 0xFF) / 255.0f, colour == keyColour ? 0.0f : alpha});
}

void OpenGLVelloris::DrawPolygon() {
  // The sprite bound now (a frame command or the 3D scene may have bound
  // another since the polygon was begun), bound again: it may have been
  // freed or replaced since, and only its present pixels may be read.
  BindSpriteTexture(gBoundSprite);
  SwrDrawArrays(6, static_cast<int32_t>(PolygonVertexCount()), gPolygonBuffer.data(), 0, 0, gBoundSprite >= 0 ? 1 : 0,
                1, 1);
}
