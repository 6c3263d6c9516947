#include "tools/mediagen/engine_pixels.h"

#include "platform/rgb565.h"

namespace mediagen {

void PrepareForEngine(RgbaCanvas& canvas) {
  std::vector<uint8_t>& bytes = canvas.Bytes();
  for (size_t i = 0; i < bytes.size(); i += 4) {
    uint8_t* p = &bytes[i];
    if (p[3] < 128) {
      p[0] = p[1] = p[2] = p[3] = 0;
      continue;
    }
    p[3] = 255;
    // The key colour has the lowest green level; one level up (4 in 8 bits)
    // is invisible to the eye and no longer the key.
    if (ToRgb565(p[0], p[1], p[2]) == kDefaultKeyRgb565) p[1] = 4;
  }
}

}  // namespace mediagen
