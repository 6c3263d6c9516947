// BMP pictures through the sprite loader.
#include "fuzz/image_file_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSpriteImage(data, size, "input.bmp");
  return 0;
}
