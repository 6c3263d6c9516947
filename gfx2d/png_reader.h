// The PNG reader's three steps, over libpng. It holds one open PNG at a
// time, from PngOpen to PngClose; opening a second one closes the first.
#pragma once

#include <cstdint>

// Opens the file and reads its header; reports the size after the
// transformations to 8 bits per channel, the bytes per row and the
// channels per pixel (1, 3 or 4). 0 when the file cannot be read or is of
// a kind the engine does not take.
int PngOpen(const char* name, int32_t& width, int32_t& height, int32_t& rowBytes, int32_t& channels);
// Points rowPointers[i] at buffer + i x rowBytes and reads every row; 0
// when the file turns out damaged or short.
int PngReadRows(uint8_t* buffer, uint8_t** rowPointers);
void PngClose();
