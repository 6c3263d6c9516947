// Small qxo files for the scene's tests, made by hand from the formats'
// descriptions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One frame of one triangle, made from the format's description: the
// colours list marker, red and green; four texture coordinate pairs; the
// frame's offset (10, 0, 0) and scale (0.5, 1, 2); a marker entry and three
// vertices with normal 5 (0, 0, 1): (0, 0, 0) red, (2, 0, 0) red,
// (0, 2, 0) green.
inline const std::vector<uint8_t> kTriangleFile = {
    0x17, 0xB3, 0xC6, 0x00,                          // magic
    0x52, 0xB8, 0x1E, 0x85, 0xEB, 0x51, 0xF0, 0x3F,  // 1.02
    1, 0, 0, 0,                                      // frames
    3, 0, 0, 0,                                      // colours
    4, 0, 0, 0,                                      // texture coordinates
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,                          // (0, 0)
    0, 0, 0x80, 0x3E, 0, 0, 0, 0x3F,                 // (0.25, 0.5)
    0, 0, 0x80, 0x3F, 0, 0, 0, 0,                    // (1, 0)
    0, 0, 0, 0, 0, 0, 0x80, 0x3F,                    // (0, 1)
    4, 0, 0, 0,                                      // entries
    0, 0, 0x20, 0x41, 0, 0, 0, 0, 0, 0, 0, 0,        // offset
    0, 0, 0, 0x3F, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40,  // scale
    0, 0, 0, 0, 0,                                   // list marker
    10, 0, 0, 5, 1,
    14, 0, 0, 5, 1,
    10, 2, 0, 5, 2,
};

// One face of four corners (a square of side 255, red 255, green 128,
// blue 0) in two frames: at z = 0 and at z = 255.
inline const char kSquare[] =
    "QXOA 1.1\n"
    "# uv pairs\n"
    "4  0 0  1 0  1 1  0 1\n"
    "1\n"
    "255 128 0 4  0 0  1 1  2 2  3 3\n"
    "2\n"
    "4\n"
    "0 0 0  0 0 1\n"
    "255 0 0  0 0 1\n"
    "255 255 0  0 0 1\n"
    "0 255 0  0 0 1\n"
    "4\n"
    "0 0 255  0 0 1\n"
    "255 0 255  0 0 1\n"
    "255 255 255  0 0 1\n"
    "0 255 255  0 0 1\n";

inline std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

inline void AppendU32(std::string& bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(value >> (8 * i));
}

// A binary qxo file of one colour (white) and the list marker, one zero
// texture coordinate pair per entry, and a frame per entry list given as
// colour indices (0 the marker, 1 a vertex at (k, k % 2, 0) for entry k).
inline std::string FramesFile(const std::vector<std::vector<uint8_t>>& frames) {
  std::string bytes = AsText(std::vector<uint8_t>(kTriangleFile.begin(), kTriangleFile.begin() + 12));
  AppendU32(bytes, static_cast<uint32_t>(frames.size()));
  AppendU32(bytes, 2);
  AppendU32(bytes, static_cast<uint32_t>(frames[0].size()));
  AppendU32(bytes, 0xFFFFFFFF);
  AppendU32(bytes, 0xFFFFFF);
  bytes += std::string(8 * frames[0].size(), '\0');
  for (const std::vector<uint8_t>& entries : frames) {
    AppendU32(bytes, static_cast<uint32_t>(entries.size()));
    for (int i = 0; i < 3; ++i) AppendU32(bytes, 0);           // offset
    for (int i = 0; i < 3; ++i) AppendU32(bytes, 0x3F800000);  // scale 1
    for (size_t k = 0; k < entries.size(); ++k) {
      const uint8_t entry[5] = {static_cast<uint8_t>(k), static_cast<uint8_t>(k % 2), 0, 0, entries[k]};
      bytes.append(reinterpret_cast<const char*>(entry), 5);
    }
  }
  return bytes;
}
