#include "swgl/swr_batch.h"

#include <cstddef>

#include "swgl/raster/pixel_target.h"
#include "swgl/swr_context.h"

ShaderKind SwrBatch::ChooseShaderKind() const {
  const SwrContext& context = gSwrContext;
  const bool textured = hasTexcoords != 0 && swr::UsableTexture(context);
  const bool coloured = hasColours != 0;
  const bool lit = hasNormals != 0 && context.lightingEnabled != 0;
  return static_cast<ShaderKind>((textured ? 4 : 0) | (coloured ? 2 : 0) | (lit ? 1 : 0));
}

void SwrBatch::Flush() const {
  SwrContext& context = gSwrContext;
  if (indices.empty() || !swr::BuffersPresent(context, context.depthTestEnabled != 0)) return;
  const ShaderKind kind = ChooseShaderKind();
  context.pipeline.SetShader(kind);
  context.rasterizer.SetShader(kind, context.depthTestEnabled);
  context.pipeline.SetStream(0, sizeof(BatchVertex), vertices.data());
  context.combined = SwrMultiplyMatrices(context.projection, context.matrixStack[context.stackTop]);
  // One triangle at a time: each is transformed, clipped, projected and
  // drawn before the next is read. Indices short of a triangle are left.
  for (size_t first = 0; first + 3 <= indices.size(); first += 3) context.pipeline.DrawTriangles(3, &indices[first]);
}
