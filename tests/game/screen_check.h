// Checks of screenshots against the game's own pictures, pixel by pixel
// as the screen stores them (RGB565, each channel back at the top of its
// byte).
#pragma once

#include <string>

#include "tests/support/png_file.h"

// A picture of the game's media, by its path below media/.
DecodedPng MediaPicture(const std::string& path);

// How many opaque pixels of the picture's rectangle (left, top, width,
// height) the screenshot does not show with their top-left at (x, y).
int RegionMismatches(const DecodedPng& shot, const DecodedPng& picture, int left, int top, int width, int height,
                     int x, int y);
// The same for the whole picture.
int PictureMismatches(const DecodedPng& shot, const std::string& picture, int x, int y);
// How many pixels, among those where the two pictures differ clearly, the
// screenshot does not show as an even mix of the picture under and the
// picture over, both placed at (x, y).
int HalfCoverMismatches(const DecodedPng& shot, const std::string& under, const std::string& over, int x, int y);
