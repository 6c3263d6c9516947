/*
 * Fuzzes picture loading with a key colour: a picture that loads is saved as BMP, reloaded and
 * compared pixel by pixel. The upper-memory block count taken before the run must match the count
 * after it.
 */
#include "fuzz/image_file_target.h"

#include <algorithm>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/upper_memory_check.h"
#include "gfx2d/sprite_surface.h"

namespace {

// A key colour that the seeds use, so that keyed pixels are exercised.
constexpr uint32_t kFuzzKey = 0xFF00FF;

bool SamePixels(const SpriteSurface& a, const SpriteSurface& b) {
  if (a.width != b.width || a.height != b.height) return false;
  // Widened before multiplying so that two int dimensions cannot overflow the pixel count.
  const int64_t count = static_cast<int64_t>(a.width) * a.height;
  return std::equal(a.pixels, a.pixels + count, b.pixels);
}

}  // namespace

void FuzzSpriteImage(const uint8_t* data, size_t size, const char* fileName) {
  UpperInit();
  const int64_t blocksBefore = UpperBlocksInUse();
  const std::string path = WriteFuzzFile(fileName, data, size);
  {
    SpriteSurface loaded;
    if (loaded.LoadFromFile(path.c_str(), kFuzzKey) == 1) {
      const std::string copy = FuzzScratchDirectory() + "round-trip.bmp";
      FuzzRequire(loaded.SaveBmp(copy.c_str()) == 1, "a loaded picture cannot be saved");
      SpriteSurface reloaded;
      FuzzRequire(reloaded.LoadFromFile(copy.c_str(), kFuzzKey) == 1, "a saved picture does not load");
      FuzzRequire(SamePixels(loaded, reloaded), "a saved picture reads back with other pixels");
    }
  }
  ClearFuzzScratch();
  FuzzRequire(UpperBlocksInUse() == blocksBefore, "upper memory lost");
}
