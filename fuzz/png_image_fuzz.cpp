// PNG pictures: through the sprite loader, and as 8-bit RGBA, which the
// PNG writer must give back unchanged.
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/image_file_target.h"
#include "gfx2d/image_writers.h"
#include "gfx2d/rgba_image.h"

namespace {

// Inputs that do not decode (LoadPng gives 0) skip the round trip.
void CheckRgbaRoundTrip(const std::string& path) {
  RgbaImage image;
  if (image.LoadPng(path.c_str(), kNoKey) == 0) return;
  // The product is taken in 64 bits; a 3x2 picture gives 24 bytes.
  const int64_t bytes = static_cast<int64_t>(image.width) * image.height * 4;
  std::string bgra(reinterpret_cast<const char*>(image.pixels), static_cast<size_t>(bytes));
  // The first and third byte of each pixel are swapped before writing. The reload must then equal
  // the loaded pixels, so the writer has to swap them back.
  for (int64_t i = 0; i < bytes; i += 4) std::swap(bgra[i], bgra[i + 2]);
  const std::string copy = FuzzScratchDirectory() + "round-trip.png";
  FuzzRequire(PngWriteRgba(copy.c_str(), reinterpret_cast<const uint8_t*>(bgra.data()), image.width, image.height) == 1,
              "a loaded PNG cannot be written");
  RgbaImage reloaded;
  FuzzRequire(reloaded.LoadPng(copy.c_str(), kNoKey) == 1, "a written PNG does not load");
  // The && skips the pixel comparison when the sizes differ, so std::equal reads only as many
  // bytes as both pictures hold.
  FuzzRequire(reloaded.width == image.width && reloaded.height == image.height &&
                  std::equal(image.pixels, image.pixels + bytes, reloaded.pixels),
              "a written PNG reads back with other pixels");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSpriteImage(data, size, "input.png");
  // The sprite loader and the round trip both read the same scratch file, which is cleared before
  // the next input.
  CheckRgbaRoundTrip(WriteFuzzFile("input.png", data, size));
  ClearFuzzScratch();
  return 0;
}
