/*
 * Reads and writes PNG files for tests through libpng. The simplified png_image interface decodes
 * any PNG to 8-bit RGBA or writes pixels in a given format. WriteRawPng uses the low-level writer
 * to set bit depth, colour type, palette, transparency and interlacing by hand.
 */
#include "tests/support/png_file.h"

#include <png.h>

#include <cstdio>
#include <cstring>

DecodedPng ReadPngAsRgba(const std::string& path) {
  DecodedPng result;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // A file that cannot be opened or read as a PNG leaves ok false and the pixels empty; a later
  // decode failure leaves ok false with the buffer already sized.
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return result;
  image.format = PNG_FORMAT_RGBA;
  result.rgba.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr) == 0) return result;
  result.ok = true;
  result.width = static_cast<int32_t>(image.width);
  result.height = static_cast<int32_t>(image.height);
  return result;
}

bool WritePngFile(const std::string& path, int32_t width, int32_t height, uint32_t format, const void* pixels) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  return png_image_write_to_file(&image, path.c_str(), 0, pixels, 0, nullptr) != 0;
}

bool WriteRawPng(const std::string& path, const RawPng& raw) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Rows lie back to back, so each row's length is the total divided by the height: 2 rows in 8
  // bytes give 4 per row.
  const size_t rowBytes = raw.rows.size() / static_cast<size_t>(raw.height);
  std::vector<png_bytep> rows(static_cast<size_t>(raw.height));
  for (int32_t y = 0; y < raw.height; ++y) rows[y] = const_cast<png_bytep>(raw.rows.data() + y * rowBytes);
  std::vector<png_color> palette;
  // The palette comes as RGB byte triples; a trailing incomplete triple is skipped.
  for (size_t i = 0; i + 2 < raw.palette.size(); i += 3) {
    palette.push_back(png_color{raw.palette[i], raw.palette[i + 1], raw.palette[i + 2]});
  }
  png_color_16 grey{};
  // Everything with a destructor stands before this point: libpng leaves
  // through longjmp.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, raw.width, raw.height, raw.bitDepth, raw.colourType,
               raw.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!raw.transparency.empty()) {
    if (raw.colourType == PNG_COLOR_TYPE_PALETTE) {
      png_set_tRNS(png, info, raw.transparency.data(), static_cast<int>(raw.transparency.size()), nullptr);
    } else {
      // For other colour types only the first transparency byte is used, as the grey sample marked
      // transparent.
      grey.gray = raw.transparency[0];
      png_set_tRNS(png, info, nullptr, 0, &grey);
    }
  }
  png_write_info(png, info);
  // Turned on after the header, interlace handling lets png_write_image write all seven passes
  // from whole rows.
  if (raw.interlaced) png_set_interlace_handling(png);
  if (raw.bitDepth == 16) png_set_swap(png);  // the rows hold 16-bit samples little-endian
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}
