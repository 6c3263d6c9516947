// libpng reports errors by longjmp to the point set with png_jmpbuf; the
// frame that sets it allocates nothing after that point.
#include <png.h>

#include <cstdio>
#include <memory>
#include <new>

#include "gfx2d/image_writers.h"
#include "runtime/file_lookup.h"

namespace {

// Runs inside png_write_image and png_write_end; a short write calls png_error, which longjmps
// back to the setjmp in WritePng, so the failure ends up as a false return there.
void WriteCallback(png_structp png, png_bytep data, png_size_t count) {
  if (std::fwrite(data, 1, count, static_cast<FILE*>(png_get_io_ptr(png))) != count) png_error(png, "short write");
}

// Does nothing on purpose: the data reaches the disk through the FILE's own buffer, which fclose
// in PngWriteRgba flushes.
void FlushCallback(png_structp) {}

bool WritePng(FILE* file, png_bytep* rows, int32_t width, int32_t height) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // A suggested palette, which PNG allows beside truecolour; its entries
  // carry no meaning here.
  png_color palette[256] = {};
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, file, WriteCallback, FlushCallback);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, 256);
  png_write_info(png, info);
  // png_set_bgr makes libpng read each row's bytes in blue, green, red, alpha order and store them
  // as RGBA.
  png_set_bgr(png);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

int PngWriteRgba(const char* name, const uint8_t* pixels, int32_t width, int32_t height) {
  if (name == nullptr || pixels == nullptr || width <= 0 || height <= 0) return 0;
  // Builds one row pointer per image row into the caller's tightly packed 4-byte pixels; memory
  // for this table is the only allocation here.
  std::unique_ptr<png_bytep[]> rows(new (std::nothrow) png_bytep[static_cast<size_t>(height)]);
  if (rows == nullptr) return 0;
  for (int32_t y = 0; y < height; ++y) {
    // The row offset is computed in 64 bits, so y times width times 4 cannot wrap for large
    // images.
    rows[y] = const_cast<png_bytep>(pixels + static_cast<int64_t>(y) * width * 4);
  }
  // Any existing file is removed first; whether it was there or not is ignored.
  std::remove(name);
  FILE* file = OpenForWriting(name);
  if (file == nullptr) return 0;
  const bool written = WritePng(file, rows.get(), width, height);
  const bool closed = std::fclose(file) == 0;
  // Returns 1 only when libpng finished and fclose succeeded. A failed final flush at fclose
  // therefore also counts as failure.
  return written && closed ? 1 : 0;
}
