// The eight ways a batch is shaded; each is drawn with or without the
// depth test. The number of a kind is its position here.
#pragma once

#include <cstdint>

enum class ShaderKind : int32_t { Flat, Lit, Color, ColorLit, Tex, TexLit, TexColor, TexColorLit };

// Varyings each kind carries after x, y, z and w.
constexpr int32_t ShaderKindVaryingCount(ShaderKind kind) {
  constexpr int32_t kCounts[] = {0, 1, 3, 4, 2, 3, 5, 6};
  return kCounts[static_cast<int32_t>(kind)];
}
