// The screen object's sprites and screen surfaces from and to image files.
#include <algorithm>
#include <memory>
#include <new>

#include "devices/gp2x_display.h"
#include "gfx2d/image_writers.h"
#include "gfx2d/open_gl_velloris.h"
#include "gfx2d/rgba_image.h"
#include "platform/rgb565.h"

namespace {

// Writes the top-left width x height pixels of a surface; an empty area
// (an empty sprite) is written as an image of no pixels.
int SaveSurfaceArea(const SpriteSurface& surface, int32_t width, int32_t height, const char* name,
                    uint32_t storedKey) {
  // Clamps the requested area to the surface.
  width = std::min(width, surface.width);
  height = std::min(height, surface.height);
  // Only the case where both sizes are 0 writes an empty image. A single zero or a negative side
  // fails on the next line.
  if (width == 0 && height == 0) return SaveImageFile(name, nullptr, 0, 0, 0, storedKey);
  if (surface.pixels == nullptr || width <= 0 || height <= 0) return 0;
  // Converts whole surface rows, height of them, and passes surface.width as the row stride, so
  // the writer skips columns past width.
  const size_t count = static_cast<size_t>(surface.width) * height;
  std::unique_ptr<uint8_t[]> bgr(new (std::nothrow) uint8_t[count * 3]);
  if (bgr == nullptr) return 0;
  // Each stored pixel becomes three bytes through StoreBgr.
  for (size_t i = 0; i < count; ++i) StoreBgr(surface.pixels[i], &bgr[i * 3]);
  return SaveImageFile(name, bgr.get(), width, height, surface.width, storedKey);
}

}  // namespace

int OpenGLVelloris::LoadSprite(int32_t n, const char* name, int32_t key) {
  if (!ValidSprite(n)) return 0;
  // The slot is reset before loading, so after a failed load it stays empty, with storage -1 and
  // image 0.
  ResetSprite(n);
  RgbaImage image;
  if (image.LoadFile(name, key) == 0) return 0;
  sprites[n].CreateFromImage(image, static_cast<uint32_t>(key));
  SpriteInfo& info = spriteInfo[n];
  // A loaded picture has no padding, so the storage and image sizes are the same.
  info.storageWidth = info.imageWidth = static_cast<int16_t>(image.width);
  info.storageHeight = info.imageHeight = static_cast<int16_t>(image.height);
  return 1;
}

int OpenGLVelloris::LoadScreenSurface(int32_t n, const char* name) {
  if (!ValidScreenSurface(n)) return 0;
  RgbaImage image;
  if (image.LoadFile(name, kNoKey) == 0) return 0;
  // Screen surfaces are made without a key colour.
  screenSurfaces[n].CreateFromImage(image, static_cast<uint32_t>(kNoKey));
  return 1;
}

int OpenGLVelloris::SaveSprite(int32_t n, const char* name) const {
  if (!ValidSprite(n)) return 0;
  const SpriteInfo& info = spriteInfo[n];
  // StoredKeyColour gives the key as the page would store it, so the saved key matches the saved
  // pixels.
  return SaveSurfaceArea(sprites[n], info.imageWidth, info.imageHeight, name, StoredKeyColour());
}

int OpenGLVelloris::SaveScreen(const char* name) const {
  SpriteSurface screen;
  // The whole display is grabbed into a temporary. The area saved is the size given at OpenScreen,
  // clipped to what was grabbed.
  screen.Grab(0, 0, gDisplay.width, gDisplay.height, keyColour);
  return SaveSurfaceArea(screen, width, height, name, StoredKeyColour());
}
