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
