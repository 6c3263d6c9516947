// Surfaces from and to image files.
#include <cstdio>

#include "gfx2d/image_writers.h"
#include "gfx2d/rgba_image.h"
#include "gfx2d/sprite_surface.h"
#include "platform/rgb565.h"
#include "runtime/file_lookup.h"

int SpriteSurface::LoadFromFile(const char* name, uint32_t key, const ImageRect* rect) {
  // The surface is freed before loading, so any failure leaves it empty with its key colour kept.
  Free();
  RgbaImage image;
  if (image.LoadFile(name, static_cast<int32_t>(key)) == 0) return 0;
  CreateFromImage(image, key, rect);
  // CreateFromImage can still leave no pixels, for an empty image or a failed allocation, so
  // success is judged by the buffer.
  return pixels != nullptr ? 1 : 0;
}

int SpriteSurface::SaveBmp(const char* name) const {
  if (name == nullptr || pixels == nullptr) return 0;
  FILE* file = OpenForWriting(name);
  if (file == nullptr) {
    std::printf("can't open out file %s\n", name);
    return 0;
  }
  const bool written = WriteBmp24(file, width, height, [this](int32_t y, uint8_t* out) {
    const uint16_t* in = pixels + static_cast<int64_t>(y) * width;
    for (int32_t x = 0; x < width; ++x, out += 3) StoreBgr(in[x], out);
  });
  // The file is closed whether or not writing succeeded, and both must succeed to give 1.
  const bool closed = std::fclose(file) == 0;
  return written && closed ? 1 : 0;
}
