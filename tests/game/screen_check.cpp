#include "tests/game/screen_check.h"

#include <cstdlib>

namespace {

// Each channel as RGB565 keeps it: 5, 6 and 5 bits at the top of the byte.
int Stored(const uint8_t* rgba, int channel) {
  const int keep = channel == 1 ? 0xFC : 0xF8;
  return rgba[channel] & keep;
}

bool Opaque(const uint8_t* rgba) { return rgba[3] == 255; }

bool Inside(const DecodedPng& image, int x, int y) { return x >= 0 && y >= 0 && x < image.width && y < image.height; }

// A blend of RGB565 pixels drops the low bits of both colours and of both
// weighted parts: up to three steps of a 5-bit channel (8 each) off the
// middle.
constexpr int kMixTolerance = 24;
// Only channels whose two colours lie well apart tell a mix from either
// colour.
constexpr int kClearDifference = 96;

}  // namespace

DecodedPng MediaPicture(const std::string& path) { return ReadPngAsRgba(std::string(TILVARO_MEDIA_DIR) + "/" + path); }

int RegionMismatches(const DecodedPng& shot, const DecodedPng& picture, int left, int top, int width, int height,
                     int x, int y) {
  if (!shot.ok || !picture.ok) return -1;
  int mismatches = 0;
  for (int row = top; row < top + height; ++row) {
    for (int column = left; column < left + width; ++column) {
      if (!Inside(picture, column, row) || !Opaque(picture.At(column, row))) continue;
      const int shotX = x + column - left;
      const int shotY = y + row - top;
      if (!Inside(shot, shotX, shotY)) {
        ++mismatches;
        continue;
      }
      const uint8_t* expected = picture.At(column, row);
      const uint8_t* shown = shot.At(shotX, shotY);
      for (int channel = 0; channel < 3; ++channel) {
        if (Stored(expected, channel) != Stored(shown, channel)) {
          ++mismatches;
          break;
        }
      }
    }
  }
  return mismatches;
}

int PictureMismatches(const DecodedPng& shot, const std::string& picture, int x, int y) {
  const DecodedPng image = MediaPicture(picture);
  return RegionMismatches(shot, image, 0, 0, image.width, image.height, x, y);
}

int HalfCoverMismatches(const DecodedPng& shot, const std::string& under, const std::string& over, int x, int y) {
  const DecodedPng below = MediaPicture(under);
  const DecodedPng above = MediaPicture(over);
  if (!shot.ok || !below.ok || !above.ok) return -1;
  int mismatches = 0;
  int compared = 0;
  for (int row = 0; row < below.height && row < above.height; ++row) {
    for (int column = 0; column < below.width && column < above.width; ++column) {
      const uint8_t* a = below.At(column, row);
      const uint8_t* b = above.At(column, row);
      if (!Opaque(a) || !Opaque(b) || !Inside(shot, x + column, y + row)) continue;
      const uint8_t* shown = shot.At(x + column, y + row);
      for (int channel = 0; channel < 3; ++channel) {
        if (std::abs(a[channel] - b[channel]) < kClearDifference) continue;
        ++compared;
        if (std::abs(2 * shown[channel] - (a[channel] + b[channel])) > 2 * kMixTolerance) ++mismatches;
      }
    }
  }
  return compared == 0 ? -1 : mismatches;
}
