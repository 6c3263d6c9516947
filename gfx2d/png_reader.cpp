// libpng reports errors by longjmp to the point set with png_jmpbuf; every
// call into it runs under such a point, and no frame that an error can
// leave holds an object with a destructor.
#include "gfx2d/png_reader.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <new>

#include "gfx2d/rgba_image.h"
#include "runtime/file_channel.h"

namespace {

// State of the one PNG being read, shared by PngOpen, PngReadRows and PngClose. PngClose resets
// it.
struct OpenPng {
  png_structp png = nullptr;
  png_infop info = nullptr;
  FileChannel* record = nullptr;
  int32_t height = 0;
  int32_t rowBytes = 0;
};

// Global, so the libpng structures outlive each call. Because PngOpen begins with PngClose,
// opening a file discards any read in progress.
OpenPng gPng;

void ReadCallback(png_structp png, png_bytep out, png_size_t count) {
  if (count == 0) return;
  // The FileChannel handed to png_set_read_fn in PngOpen.
  auto* record = static_cast<FileChannel*>(png_get_io_ptr(png));
  // The position is advanced by the full count before reading, even when the read comes up short.
  record->readPosition += static_cast<int32_t>(count);
  // A short read makes png_error jump back to the latest setjmp point; the call does not return.
  if (std::fread(out, 1, count, record->file) != count) png_error(png, "short read");
}

// Sets the transformations that bring every kind of PNG to 8 bits per
// channel, decided on what the header says.
void SetTransformations(png_structp png, png_infop info) {
  const int colourType = png_get_color_type(png, info);
  const int bitDepth = png_get_bit_depth(png, info);
  // Palettes expand to RGB, grey below 8 bits to 8 bits, and a tRNS chunk to an alpha channel.
  // 16-bit channels are cut to 8 and sub-byte samples unpacked.
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_expand(png);
  if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) png_set_expand(png);
  if (bitDepth == 16) png_set_strip_16(png);
  if (bitDepth < 8) png_set_packing(png);
  png_set_interlace_handling(png);  // png_read_image then gathers the passes
  // After this, the channel count, bit depth and row bytes read back describe the transformed
  // rows.
  png_read_update_info(png, info);
}

int OpenAndReadHeader(const char* name, int32_t& width, int32_t& height, int32_t& rowBytes, int32_t& channels) {
  png_structp png = gPng.png;
  png_infop info = gPng.info;
  // A libpng error in any of the calls below comes back here and returns 0.
  if (setjmp(png_jmpbuf(png)) != 0) return 0;
  png_read_info(png, info);
  // The size is checked from the header before anything is allocated for the pixels.
  if (!ImageSizeAllowed(png_get_image_width(png, info), png_get_image_height(png, info))) return 0;
  SetTransformations(png, info);
  const int pixelChannels = png_get_channels(png, info);
  // Grey with alpha expands to 2 channels and is rejected here.
  if (pixelChannels != 1 && pixelChannels != 3 && pixelChannels != 4) return 0;
  const int bitDepth = png_get_bit_depth(png, info);
  if (bitDepth != 8) {
    std::printf("File %s has bit depth %d.\n", name, bitDepth);
    std::puts("Only bit depth of 8 is supported.");
    return 0;
  }
  const int colourType = png_get_color_type(png, info);
  if (colourType != PNG_COLOR_TYPE_GRAY && colourType != PNG_COLOR_TYPE_RGB && colourType != PNG_COLOR_TYPE_RGBA) {
    std::printf("File %s has unsupported color type.\n", name);
    std::puts("Types GRAY, RGB and RGB_ALPHA are supported.");
    return 0;
  }
  const auto imageHeight = static_cast<int32_t>(png_get_image_height(png, info));
  // A height of 0 is refused, so PngReadRows never runs with no rows.
  if (imageHeight == 0) return 0;
  width = static_cast<int32_t>(png_get_image_width(png, info));
  height = imageHeight;
  rowBytes = static_cast<int32_t>(png_get_rowbytes(png, info));
  channels = pixelChannels;
  // Kept for PngReadRows, which lays out the row pointers from them.
  gPng.height = height;
  gPng.rowBytes = rowBytes;
  return 1;
}

}  // namespace

int PngOpen(const char* name, int32_t& width, int32_t& height, int32_t& rowBytes, int32_t& channels) {
  // The record is allocated before the name is checked. Every early return leaves partial state
  // behind, which the caller must release with PngClose (LoadPng does).
  PngClose();
  gPng.record = new FileChannel;
  if (name == nullptr || !gPng.record->OpenForReading(name)) return 0;
  gPng.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (gPng.png == nullptr) return 0;
  gPng.info = png_create_info_struct(gPng.png);
  if (gPng.info == nullptr) return 0;
  png_set_read_fn(gPng.png, gPng.record, ReadCallback);
  return OpenAndReadHeader(name, width, height, rowBytes, channels);
}

// buffer must hold height x rowBytes bytes and rowPointers height entries, as reported by PngOpen.
int PngReadRows(uint8_t* buffer, uint8_t** rowPointers) {
  if (gPng.png == nullptr || gPng.height == 0) return 0;
  for (int32_t i = 0; i < gPng.height; ++i) rowPointers[i] = buffer + static_cast<int64_t>(i) * gPng.rowBytes;
  // Set after the row pointers are filled; an error while decoding returns 0.
  if (setjmp(png_jmpbuf(gPng.png)) != 0) return 0;
  png_read_image(gPng.png, rowPointers);
  return 1;
}

void PngClose() {
  // The info structure is passed only when it was created.
  if (gPng.png != nullptr) png_destroy_read_struct(&gPng.png, gPng.info != nullptr ? &gPng.info : nullptr, nullptr);
  delete gPng.record;  // closes its file
  // Resetting makes a second PngClose do nothing and makes PngReadRows refuse until the next open.
  gPng = OpenPng{};
}

int RgbaImage::LoadPng(const char* name, int32_t key) {
  int32_t pngWidth = 0, pngHeight = 0, rowBytes = 0, channels = 0;
  if (PngOpen(name, pngWidth, pngHeight, rowBytes, channels) == 0) {
    PngClose();
    return 0;
  }
  std::unique_ptr<uint8_t*[]> rows(new (std::nothrow) uint8_t*[static_cast<size_t>(pngHeight)]);
  // 72 bytes of slack past the last row.
  std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[static_cast<size_t>(rowBytes) * pngHeight + 72]);
  // Rows are decoded before the image is resized, so a failed decode leaves the image's size as it
  // was. Every failure releases the reader.
  if (rows == nullptr || buffer == nullptr || PngReadRows(buffer.get(), rows.get()) == 0 ||
      !Resize(pngWidth, pngHeight)) {
    PngClose();
    return 0;
  }
  for (int32_t y = 0; y < pngHeight; ++y) {
    const uint8_t* in = rows[y];
    for (int32_t x = 0; x < pngWidth; ++x, in += channels) {
      uint8_t* out = PixelAt(x, y);
      // Four channels are copied with their own alpha; the key colour is not applied.
      if (channels == 4) {
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        out[3] = in[3];
      } else if (channels == 3) {
        // The key test applies only to 3-channel pixels.
        if (IsKeyPixel(in[0], in[1], in[2], key)) continue;  // stays (0, 0, 0, 0)
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        out[3] = 255;
      } else {
        // Grey is copied into all three colour channels and made opaque.
        out[0] = out[1] = out[2] = in[0];
        out[3] = 255;
      }
    }
  }
  PngClose();
  return 1;
}
