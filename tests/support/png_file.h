// Reading PNG files back in tests, through libpng's simplified API, so
// that what the engine wrote is checked by an independent reader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DecodedPng {
  bool ok = false;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> rgba;  // 4 bytes per pixel, rows from the top

  const uint8_t* At(int32_t x, int32_t y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

DecodedPng ReadPngAsRgba(const std::string& path);
// Writes a PNG of any kind through libpng's full API: rows of packed
// samples as the format stores them; palette entries (red, green, blue)
// and tRNS bytes only when given.
struct RawPng {
  int32_t width = 0;
  int32_t height = 0;
  int bitDepth = 8;
  int colourType = 0;  // PNG_COLOR_TYPE_...
  bool interlaced = false;
  std::vector<uint8_t> rows;  // height rows of rowBytes, no filter byte
  std::vector<uint8_t> palette;
  std::vector<uint8_t> transparency;
};
bool WriteRawPng(const std::string& path, const RawPng& png);
// Writes an 8-bit PNG of the given libpng simplified format
// (PNG_FORMAT_RGBA, PNG_FORMAT_RGB, PNG_FORMAT_GRAY ...).
bool WritePngFile(const std::string& path, int32_t width, int32_t height, uint32_t format, const void* pixels);
