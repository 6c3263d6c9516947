// The shader kinds by name, for defining the members of every kind and
// depth mode from one template: X(Flat) ... X(TexColorLit), in the order of
// ShaderKind.
#pragma once

#define SWR_FOR_EACH_SHADER_KIND(X) \
  X(Flat)                           \
  X(Lit)                            \
  X(Color)                          \
  X(ColorLit)                       \
  X(Tex)                            \
  X(TexLit)                         \
  X(TexColor)                       \
  X(TexColorLit)
