// The eight ways a batch is shaded; each is drawn with or without the
// depth test. The number of a kind is its position here, with one bit for
// each group of varyings it carries: 4 texture coordinates, 2 colour,
// 1 light.
#pragma once

#include <cstdint>

enum class ShaderKind : int32_t { Flat, Lit, Color, ColorLit, Tex, TexLit, TexColor, TexColorLit };

// Where a kind keeps its varyings after x, y, z and w: u and v from slot
// `u`, r, g and b from slot `r`, the light at slot `light`; -1 for a group
// the kind lacks.
struct VaryingLayout {
  int32_t count;
  int32_t u;
  int32_t r;
  int32_t light;
};

constexpr VaryingLayout ShaderKindVaryings(ShaderKind kind) {
  constexpr VaryingLayout kLayouts[] = {
      {0, -1, -1, -1},  // Flat
      {1, -1, -1, 0},   // Lit
      {3, -1, 0, -1},   // Color
      {4, -1, 0, 3},    // ColorLit
      {2, 0, -1, -1},   // Tex
      {3, 0, -1, 2},    // TexLit
      {5, 0, 2, -1},    // TexColor
      {6, 0, 2, 5},     // TexColorLit
  };
  return kLayouts[static_cast<int32_t>(kind)];
}

// Varyings each kind carries after x, y, z and w.
constexpr int32_t ShaderKindVaryingCount(ShaderKind kind) { return ShaderKindVaryings(kind).count; }
