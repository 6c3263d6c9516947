#include <benchmark/benchmark.h>

#include <cstdio>

#include "devices/gp2x_display.h"
#include "gfx2d/rgba_image.h"
#include "gfx2d/sprite_surface.h"

namespace {

void OpenDisplay() {
  static const bool opened = gDisplay.Init(320, 240, 0);
  if (!opened) std::puts("the display did not open");
}

// Every frame starts with a clear of the whole back page by the blitter.
void BM_ClearPage(benchmark::State& state) {
  OpenDisplay();
  for (auto _ : state) {
    gDisplay.Clear();
    benchmark::DoNotOptimize(gDisplay.backPage[0]);
  }
}
BENCHMARK(BM_ClearPage);

// A 32 x 32 sprite with transparent pixels: through the blitter's
// transparent colour, or pixel by pixel through a blend writer.
void BM_SpriteBlit(benchmark::State& state) {
  OpenDisplay();
  RgbaImage image;
  image.Resize(32, 32);
  for (int32_t i = 0; i < 32 * 32; ++i) image.pixels[i * 4 + 3] = i % 3 == 0 ? 0 : 255;
  SpriteSurface sprite;
  sprite.CreateFromImage(image, 0x8000FF);
  gDisplay.SetBlendMode(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    sprite.Blit(100, 100, 0, 0, 32, 32);
    benchmark::DoNotOptimize(gDisplay.backPage[100 * 320 + 100]);
  }
  gDisplay.SetBlendMode(0);
}
BENCHMARK(BM_SpriteBlit)->Arg(0)->Arg(-128);

}  // namespace
