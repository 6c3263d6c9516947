// Writing pictures to files: 8-bit RGBA PNG through libpng, and 24-bit BMP
// (bottom row first, rows padded to 4 bytes).
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

// pixels: width x height pixels of blue, green, red, alpha, rows from the
// top. 1 when the file was written, else 0.
int PngWriteRgba(const char* name, const uint8_t* pixels, int32_t width, int32_t height);

// Writes the 54-byte header and the rows, bottom row first; fillRow puts
// image row y (from the top) into width x 3 bytes of blue, green, red.
bool WriteBmp24(FILE* file, int32_t width, int32_t height, const std::function<void(int32_t, uint8_t*)>& fillRow);

// Writes a picture of 3 bytes per pixel (blue, green, red; pixel (x, y) at
// byte (y x rowPitch + x) x 3) as a PNG when the name ends in ".png" (any
// case), else as a BMP. Pixels of storedKey (R << 24 | G << 16 | B << 8,
// the key colour as the screen stores it) become transparent in a PNG and
// the default key colour in a BMP. A picture of 0 x 0 pixels (pixels may
// then be null) gives a BMP of the header alone; as a PNG it fails. 1 or 0.
int SaveImageFile(const char* name, const uint8_t* pixels, int32_t width, int32_t height, int32_t rowPitch,
                  uint32_t storedKey);

// Whether the name ends in ".png" after at least one more character.
bool NamesPngFile(const char* name);
