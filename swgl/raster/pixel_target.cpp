/*
 * Fills a PixelTarget from gSwrContext for one primitive, but only once the buffers the member
 * needs are present. A texture that cannot be sampled is recorded as 0 x 0, and the address width
 * is then derived from that recorded size.
 */
#include "swgl/raster/pixel_target.h"

#include "swgl/swr_context.h"

namespace swr {

namespace {

TexelAddressing AddressingOf(uint32_t width, uint32_t height) {
  // The 64-bit product keeps a huge width times height from wrapping to a small value; 256 x 256
  // is exactly 65536 texels and still takes 16-bit addresses.
  if (uint64_t{width} * height <= 0x10000) return TexelAddressing::k16Bit;
  if (width <= 0x10000 && height <= 0x10000) return TexelAddressing::k32Bit;
  return TexelAddressing::kWide;
}

}  // namespace

bool UsableTexture(const SwrContext& context) {
  return context.texturePixels != nullptr && context.textureWidth >= 1 && context.textureHeight >= 1;
}

bool BuffersPresent(const SwrContext& context, bool depthTested) {
  return context.colorBuffer != nullptr && (!depthTested || context.depthBuffer != nullptr);
}

bool LoadPixelTarget(PixelTarget& target, bool depthTested) {
  const SwrContext& context = gSwrContext;
  if (!BuffersPresent(context, depthTested)) return false;
  target.colour = context.colorBuffer;
  target.depth = context.depthBuffer;
  target.pitch = context.pitch;
  target.texels = context.texturePixels;
  target.textured = UsableTexture(context);
  // An unusable texture records 0 x 0, which AddressingOf maps to k16Bit.
  target.textureWidth = target.textured ? static_cast<uint32_t>(context.textureWidth) : 0;
  target.textureHeight = target.textured ? static_cast<uint32_t>(context.textureHeight) : 0;
  target.addressing = AddressingOf(target.textureWidth, target.textureHeight);
  target.colorKey = context.colorKey;
  target.colorKeyEnabled = context.colorKeyEnabled != 0;
  return true;
}

}  // namespace swr
