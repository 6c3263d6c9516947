#include "swgl/raster/pixel_target.h"

#include "swgl/swr_context.h"

namespace swr {

bool LoadPixelTarget(PixelTarget& target) {
  const SwrContext& context = gSwrContext;
  if (context.colorBuffer == nullptr || context.depthBuffer == nullptr) return false;
  target.colour = context.colorBuffer;
  target.depth = context.depthBuffer;
  target.pitch = context.pitch;
  target.texels = context.texturePixels;
  target.textured = context.texturePixels != nullptr && context.textureWidth >= 1 && context.textureHeight >= 1;
  target.textureWidth = target.textured ? static_cast<uint32_t>(context.textureWidth) : 0;
  target.textureHeight = target.textured ? static_cast<uint32_t>(context.textureHeight) : 0;
  target.colorKey = context.colorKey;
  target.colorKeyEnabled = context.colorKeyEnabled != 0;
  return true;
}

}  // namespace swr
