/*
 * Keeps the page most recently shown through a physical address, hands it to the window, and can
 * save it as an 8-bit RGB PNG. ShownPage and SaveShownPage read the pointer that
 * ShowPageAtPhysical records. That pointer is null until a page is shown, or after an address
 * outside upper memory, and saving then fails.
 */
#include <png.h>

#include <cstdio>

#include "platform/handheld_screen.h"
#include "platform/pc_handheld_screen.h"
#include "platform/pc_upper_window.h"
#include "platform/rgb565.h"
#include "platform/window.h"

namespace {

const uint16_t* gShownPage = nullptr;

// Two bytes per RGB565 pixel over the whole screen. UpperWindowAt refuses the address unless all
// of these bytes lie in upper memory.
constexpr uint32_t kPageBytes = kScreenWidth * kScreenHeight * 2;

void PageRowToRgb(const uint16_t* pixels, png_byte* row) {
  for (int x = 0; x < kScreenWidth; ++x) {
    row[x * 3] = Red8(pixels[x]);
    row[x * 3 + 1] = Green8(pixels[x]);
    row[x * 3 + 2] = Blue8(pixels[x]);
  }
}

// libpng leaves through longjmp on an error, so nothing in this frame
// has a destructor.
bool WritePagePng(std::FILE* file, const uint16_t* page) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  png_byte row[kScreenWidth * 3];
  // The row buffer and both structs exist before this point, so an error jump from any later
  // libpng call lands here and frees them.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < kScreenHeight; ++y) {
    PageRowToRgb(page + y * kScreenWidth, row);
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void ShowPageAtPhysical(uint32_t physical) {
  gShownPage = reinterpret_cast<const uint16_t*>(UpperWindowAt(physical, kPageBytes));
  WindowShowPage(gShownPage);
}

const uint16_t* ShownPage() { return gShownPage; }

bool SaveShownPage(const char* path) {
  if (gShownPage == nullptr || path == nullptr) return false;
  std::FILE* file = std::fopen(path, "wbe");
  if (file == nullptr) return false;
  const bool written = WritePagePng(file, gShownPage);
  // The file is closed even after a failed write, and either failure makes the result false.
  return std::fclose(file) == 0 && written;
}
