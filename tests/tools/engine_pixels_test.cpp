#include "tools/mediagen/engine_pixels.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>

namespace {

using mediagen::PrepareForEngine;
using mediagen::Rgba;
using mediagen::RgbaCanvas;

TEST(EnginePixelsTest, EveryPixelEndsTransparentOrOpaqueAndNeverTheKey) {
  struct Case {
    Rgba in;
    Rgba out;
  };
  const Case cases[] = {
      {{255, 0, 128, 255}, {255, 4, 128, 255}},    // the key colour itself
      {{250, 3, 135, 200}, {250, 4, 135, 255}},    // reduces to the key colour
      {{255, 4, 128, 255}, {255, 4, 128, 255}},    // one green level above: kept
      {{247, 0, 128, 255}, {247, 0, 128, 255}},    // one red level below: kept
      {{10, 20, 30, 127}, {0, 0, 0, 0}},           // mostly transparent
      {{255, 0, 128, 100}, {0, 0, 0, 0}},          // transparent key-coloured edge
      {{1, 2, 3, 0}, {0, 0, 0, 0}},
      {{10, 20, 30, 128}, {10, 20, 30, 255}},
  };
  RgbaCanvas canvas(static_cast<int>(std::size(cases)), 1);
  for (size_t i = 0; i < std::size(cases); ++i) canvas.Fill(static_cast<int>(i), 0, 1, 1, cases[i].in);
  PrepareForEngine(canvas);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Rgba out = canvas.At(static_cast<int>(i), 0);
    const Rgba& want = cases[i].out;
    EXPECT_EQ((std::array<int, 4>{out.r, out.g, out.b, out.a}), (std::array<int, 4>{want.r, want.g, want.b, want.a}))
        << "case " << i;
  }
}

}  // namespace
