// A batch of vertices with its triangle index list: what SwrDrawArrays
// builds and draws, and what a display list holds. Flushing a batch picks
// the shader kind from what its vertices carry, installs that kind in the
// geometry pipeline and the rasterizer, and hands the triangles over one
// at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "swgl/raster/shader_kind.h"

// One vertex in 16.16: position, normal, colour (1.0 is the full channel)
// and texture coordinates (only their fractions address the texture).
struct BatchVertex {
  int32_t x, y, z;
  int32_t nx, ny, nz;
  int32_t r, g, b;
  int32_t u, v;
};

struct SwrBatch {
  // Draws the batch with the context's current matrices, texture, depth
  // test and culling. Nothing happens for a batch without indices, or
  // while the colour or the depth buffer is missing.
  void Flush() const;
  // Tex when the vertices carry texture coordinates and a texture of at
  // least one texel is bound, plus Color for colours, plus Lit for normals
  // while lighting is on.
  ShaderKind ChooseShaderKind() const;

  std::vector<BatchVertex> vertices;
  std::vector<int32_t> indices;  // three per triangle
  int32_t hasTexcoords = 0;
  int32_t hasColours = 0;
  int32_t hasNormals = 0;
};
