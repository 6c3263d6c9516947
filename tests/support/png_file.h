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
// Writes an 8-bit PNG of the given libpng simplified format
// (PNG_FORMAT_RGBA, PNG_FORMAT_RGB, PNG_FORMAT_GRAY ...).
bool WritePngFile(const std::string& path, int32_t width, int32_t height, uint32_t format, const void* pixels);
