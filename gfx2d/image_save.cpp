/*
 * Writes a picture of 3-byte blue, green, red pixels to a PNG or a 24-bit BMP, chosen by the
 * name's extension. SaveImageFile checks the arguments and splits the stored key colour into
 * bytes. It then calls SavePng, which builds a 4-byte-per-pixel buffer for the PNG writer, or
 * SaveBmp, which streams rows through WriteBmp24's row callback. In both formats a pixel matching
 * the key is replaced: by a transparent pixel in a PNG, by the default key colour in a BMP.
 */
#include <strings.h>

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "gfx2d/image_writers.h"
#include "gfx2d/rgba_image.h"
#include "platform/byte_order.h"
#include "runtime/file_lookup.h"

namespace {

constexpr int32_t kBmpHeaderBytes = 54;

// Three bytes per pixel rounded up to a multiple of 4, computed in 64 bits. For example, width 5
// gives 15 bytes, padded to 16.
int64_t BmpRowBytes(int32_t width) { return (static_cast<int64_t>(width) * 3 + 3) / 4 * 4; }

struct StoredKey {
  uint8_t blue, green, red;
  bool Matches(const uint8_t* bgr) const { return bgr[0] == blue && bgr[1] == green && bgr[2] == red; }
};

int SavePng(const char* name, const uint8_t* pixels, int32_t width, int32_t height, int32_t rowPitch,
            const StoredKey& key) {
  // nothrow allocation, so running out of memory returns 0 rather than throwing.
  std::unique_ptr<uint8_t[]> bgra(new (std::nothrow) uint8_t[static_cast<size_t>(width) * height * 4]);
  if (bgra == nullptr) return 0;
  uint8_t* out = bgra.get();
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x, out += 4) {
      // rowPitch counts pixels, not bytes, hence the final x 3.
      const uint8_t* in = pixels + (static_cast<int64_t>(y) * rowPitch + x) * 3;
      if (key.Matches(in)) {
        // Key pixels become full blue with alpha 0.
        const uint8_t transparentBlue[4] = {255, 0, 0, 0};
        std::memcpy(out, transparentBlue, 4);
      } else {
        const uint8_t opaque[4] = {in[0], in[1], in[2], 255};
        std::memcpy(out, opaque, 4);
      }
    }
  }
  return PngWriteRgba(name, bgra.get(), width, height);
}

int SaveBmp(const char* name, const uint8_t* pixels, int32_t width, int32_t height, int32_t rowPitch,
            const StoredKey& key) {
  // Any existing file is removed first; a failed removal is ignored.
  std::remove(name);
  FILE* file = OpenForWriting(name);
  if (file == nullptr) return 0;
  const bool written = WriteBmp24(file, width, height, [&](int32_t y, uint8_t* out) {
    const uint8_t* in = pixels + static_cast<int64_t>(y) * rowPitch * 3;
    for (int32_t x = 0; x < width; ++x, in += 3, out += 3) {
      const uint8_t defaultKey[3] = {128, 0, 255};  // 0x8000FF as blue, green, red
      std::memcpy(out, key.Matches(in) ? defaultKey : in, 3);
    }
  });
  const bool closed = std::fclose(file) == 0;
  // 1 only when the header and every row were written and the close succeeded.
  return written && closed ? 1 : 0;
}

}  // namespace

bool WriteBmp24(FILE* file, int32_t width, int32_t height, const std::function<void(int32_t, uint8_t*)>& fillRow) {
  const int64_t rowBytes = BmpRowBytes(width);
  uint8_t header[kBmpHeaderBytes] = {'B', 'M'};
  // Header fields: file size (header plus padded rows times height), pixel data offset 54, info
  // header size 40, width, height, 1 plane, 24 bits, and a resolution of 10000 each way. All other
  // bytes stay 0. A positive height marks the rows as stored bottom-up.
  StoreLittleEndian(static_cast<uint32_t>(kBmpHeaderBytes + rowBytes * height), header + 2, 4);
  StoreLittleEndian(kBmpHeaderBytes, header + 10, 4);
  StoreLittleEndian(40, header + 14, 4);
  StoreLittleEndian(static_cast<uint32_t>(width), header + 18, 4);
  StoreLittleEndian(static_cast<uint32_t>(height), header + 22, 4);
  StoreLittleEndian(1, header + 26, 2);
  StoreLittleEndian(24, header + 28, 2);
  StoreLittleEndian(10000, header + 38, 4);
  StoreLittleEndian(10000, header + 42, 4);
  if (std::fwrite(header, 1, sizeof header, file) != sizeof header) return false;
  // fillRow writes only width x 3 bytes, so the padding bytes stay 0 for every row.
  std::vector<uint8_t> row(static_cast<size_t>(rowBytes), 0);
  for (int32_t r = 0; r < height; ++r) {
    // The first row written is the image's bottom row, y = height - 1.
    fillRow(height - 1 - r, row.data());
    if (std::fwrite(row.data(), 1, row.size(), file) != row.size()) return false;
  }
  return true;
}

bool NamesPngFile(const char* name) {
  const size_t length = std::strlen(name);
  // The name must be longer than 4, so a bare ".png" is saved as a BMP.
  return length > 4 && strcasecmp(name + length - 4, ".png") == 0;
}

int SaveImageFile(const char* name, const uint8_t* pixels, int32_t width, int32_t height, int32_t rowPitch,
                  uint32_t storedKey) {
  if (name == nullptr) return 0;
  // An empty picture reads no pixels: as a BMP it is the header alone.
  const bool empty = width == 0 && height == 0;
  // Only 0 x 0 skips the checks; a size such as 3 x 0 still goes through ImageSizeAllowed.
  if (!empty && (pixels == nullptr || !ImageSizeAllowed(width, height) || rowPitch < width)) return 0;
  // With storedKey = R << 24 | G << 16 | B << 8, shifting by 8, 16 and 24 and truncating to 8 bits
  // gives blue, green and red.
  const StoredKey key{static_cast<uint8_t>(storedKey >> 8), static_cast<uint8_t>(storedKey >> 16),
                      static_cast<uint8_t>(storedKey >> 24)};
  if (NamesPngFile(name)) return SavePng(name, pixels, width, height, rowPitch, key);
  return SaveBmp(name, pixels, width, height, rowPitch, key);
}
