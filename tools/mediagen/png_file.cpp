#include "tools/mediagen/png_file.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace mediagen {

namespace {

// Everything that setjmp may skip over lives here, outside the function that
// calls it, so no object with a destructor is abandoned by longjmp.
struct PngWriteJob {
  FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::vector<png_bytep> rows;
};

bool WriteRows(PngWriteJob& job, const RgbaCanvas& canvas) {
  if (setjmp(png_jmpbuf(job.png))) return false;
  png_init_io(job.png, job.file);
  png_set_IHDR(job.png, job.info, static_cast<png_uint_32>(canvas.Width()),
               static_cast<png_uint_32>(canvas.Height()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(job.png, job.info);
  png_write_image(job.png, job.rows.data());
  png_write_end(job.png, nullptr);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const RgbaCanvas& canvas) {
  PngWriteJob job;
  job.file = std::fopen(path.c_str(), "wb");
  if (job.file == nullptr) return false;
  job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (job.png != nullptr) job.info = png_create_info_struct(job.png);
  bool written = false;
  if (job.info != nullptr) {
    // libpng takes non-const row pointers but only reads through them.
    auto* pixels = const_cast<uint8_t*>(canvas.Bytes().data());
    for (int y = 0; y < canvas.Height(); ++y) job.rows.push_back(pixels + static_cast<size_t>(y) * canvas.Width() * 4);
    written = WriteRows(job, canvas);
  }
  png_destroy_write_struct(&job.png, &job.info);
  written = (std::fclose(job.file) == 0) && written;
  if (!written) std::remove(path.c_str());
  return written;
}

}  // namespace mediagen
