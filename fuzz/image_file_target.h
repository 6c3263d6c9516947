// The image targets: a picture file loaded into a sprite surface as the
// image-loading commands do, then written as BMP and read back.
#pragma once

#include <cstddef>
#include <cstdint>

// Loads the input, saved under fileName, into a sprite surface; when it
// loads, the surface written as a BMP must read back to the same pixels,
// and freeing both must give back every upper-memory block.
void FuzzSpriteImage(const uint8_t* data, size_t size, const char* fileName);
