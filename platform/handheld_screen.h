// The handheld's screen: 320 x 240 RGB565 pixels, showing the page that
// the display controller's frame-address registers name.
#pragma once

#include <cstdint>

constexpr int32_t kScreenWidth = 320;
constexpr int32_t kScreenHeight = 240;

// The page being shown, or null before a frame address names a page in
// upper memory.
const uint16_t* ShownPage();
// Writes the shown page to a PNG file (8-bit RGB); false when no page is
// shown or the file cannot be written.
bool SaveShownPage(const char* path);
