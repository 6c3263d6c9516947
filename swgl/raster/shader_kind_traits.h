// The shader kinds as small traits types: how many varyings a kind
// carries and where (the layout of shader_kind.h), whether it samples the
// texture, and its colour rule. Every triangle, span, line and point
// member is a template over one of these, so each has its kind's rule
// inline.
//
// The colour rules work on unsigned 32-bit products with logical shifts;
// the three RGB565 fields are added, not masked, and kept to 16 bits, so a
// factor beyond 1.0 carries into the next field up. Colour factors are
// 16.16 with 1.0 the full channel; a light varying's integer part, clamped
// to 0 .. 255, is the intensity.
#pragma once

#include <cstdint>

#include "swgl/raster/shader_kind.h"

namespace swr {

inline uint16_t PackRgb565(uint32_t r5, uint32_t g6, uint32_t b5) {
  return static_cast<uint16_t>((r5 << 11) + (g6 << 5) + b5);
}

inline uint32_t LightIntensity(int32_t light) {
  const int32_t level = light >> 16;
  return level < 0 ? 0u : level > 255 ? 255u : static_cast<uint32_t>(level);
}

// An 8-bit channel scaled by a 16.16 factor, shifted right by `shift`.
inline uint32_t ScaleChannel(uint32_t channel8, int32_t factor, int shift) {
  return (channel8 * static_cast<uint32_t>(factor)) >> shift;
}

// 8-bit channels at 5-6-5 precision scaled by a light intensity.
inline uint16_t LitPixel(uint32_t intensity, uint32_t r8, uint32_t g8, uint32_t b8) {
  return PackRgb565((intensity * r8) >> 11, (intensity * g8) >> 10, (intensity * b8) >> 11);
}

// 8-bit channels scaled by 16.16 colour factors r, g, b (varyings[0..2]).
inline uint16_t ColouredPixel(uint32_t r8, uint32_t g8, uint32_t b8, const int32_t* rgb) {
  return PackRgb565(ScaleChannel(r8, rgb[0], 19), ScaleChannel(g8, rgb[1], 18), ScaleChannel(b8, rgb[2], 19));
}

// As ColouredPixel, then scaled by the light intensity.
inline uint16_t ColouredLitPixel(uint32_t r8, uint32_t g8, uint32_t b8, const int32_t* rgb, int32_t light) {
  return LitPixel(LightIntensity(light), ScaleChannel(r8, rgb[0], 16), ScaleChannel(g8, rgb[1], 16),
                  ScaleChannel(b8, rgb[2], 16));
}

// A texel's fields widened to 8 bits by zero low bits.
inline uint32_t TexelRed8(uint32_t texel) { return (texel >> 11) << 3; }
inline uint32_t TexelGreen8(uint32_t texel) { return (texel >> 3) & 0xFC; }
inline uint32_t TexelBlue8(uint32_t texel) { return (texel & 0x1F) << 3; }

// How a kind's pixel is made: one colour for every pixel, the texel
// unchanged, or a rule on the texel and the varyings.
enum class PixelSource { kSolid, kTexel, kComputed };

// What every kind's traits share: its varying count and layout from
// ShaderKindVaryings, and whether it samples the texture.
template <ShaderKind kKind, PixelSource kPixelSource>
struct KindBase {
  static constexpr VaryingLayout kLayout = ShaderKindVaryings(kKind);
  static constexpr int32_t kVaryings = kLayout.count;
  static constexpr bool kTextured = kLayout.u >= 0;
  static constexpr PixelSource kSource = kPixelSource;
};

// A textured kind drawn without its texture: kind Base's rule on the
// varyings after u and v, while all varyings of the textured kind travel.
template <class Base, ShaderKind kKind>
struct WithoutTexture {
  static constexpr int32_t kVaryings = ShaderKindVaryingCount(kKind);
  static constexpr bool kTextured = false;
  static constexpr PixelSource kSource = Base::kSource;
  using Untextured = WithoutTexture;
  static uint16_t Shade(const int32_t* varyings, uint32_t texel) { return Base::Shade(varyings + 2, texel); }
};

// White.
struct FlatKind : KindBase<ShaderKind::Flat, PixelSource::kSolid> {
  using Untextured = FlatKind;
  static uint16_t Shade(const int32_t*, uint32_t) { return 0xFFFF; }
};

struct LitKind : KindBase<ShaderKind::Lit, PixelSource::kComputed> {
  using Untextured = LitKind;
  static uint16_t Shade(const int32_t* v, uint32_t) {
    return LitPixel(LightIntensity(v[kLayout.light]), 255, 255, 255);
  }
};

struct ColorKind : KindBase<ShaderKind::Color, PixelSource::kComputed> {
  using Untextured = ColorKind;
  static uint16_t Shade(const int32_t* v, uint32_t) { return ColouredPixel(255, 255, 255, v + kLayout.r); }
};

struct ColorLitKind : KindBase<ShaderKind::ColorLit, PixelSource::kComputed> {
  using Untextured = ColorLitKind;
  static uint16_t Shade(const int32_t* v, uint32_t) {
    return ColouredLitPixel(255, 255, 255, v + kLayout.r, v[kLayout.light]);
  }
};

// The texel unchanged.
struct TexKind : KindBase<ShaderKind::Tex, PixelSource::kTexel> {
  using Untextured = WithoutTexture<FlatKind, ShaderKind::Tex>;
  static uint16_t Shade(const int32_t*, uint32_t texel) { return static_cast<uint16_t>(texel); }
};

struct TexLitKind : KindBase<ShaderKind::TexLit, PixelSource::kComputed> {
  using Untextured = WithoutTexture<LitKind, ShaderKind::TexLit>;
  static uint16_t Shade(const int32_t* v, uint32_t texel) {
    return LitPixel(LightIntensity(v[kLayout.light]), TexelRed8(texel), TexelGreen8(texel), TexelBlue8(texel));
  }
};

struct TexColorKind : KindBase<ShaderKind::TexColor, PixelSource::kComputed> {
  using Untextured = WithoutTexture<ColorKind, ShaderKind::TexColor>;
  static uint16_t Shade(const int32_t* v, uint32_t texel) {
    return ColouredPixel(TexelRed8(texel), TexelGreen8(texel), TexelBlue8(texel), v + kLayout.r);
  }
};

struct TexColorLitKind : KindBase<ShaderKind::TexColorLit, PixelSource::kComputed> {
  using Untextured = WithoutTexture<ColorLitKind, ShaderKind::TexColorLit>;
  static uint16_t Shade(const int32_t* v, uint32_t texel) {
    return ColouredLitPixel(TexelRed8(texel), TexelGreen8(texel), TexelBlue8(texel), v + kLayout.r,
                            v[kLayout.light]);
  }
};

}  // namespace swr
