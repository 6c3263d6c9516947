/*
 * Blends and adds RGB565 colours one field at a time through masks, and wraps both as pixel
 * writers that read gDisplay.blendValue for every pixel.
 */
#include "devices/pixel_writers.h"

#include "devices/gp2x_display.h"

namespace {

// Fields are scaled in place; masking drops bits that spill into lower fields.
constexpr uint32_t kFields[] = {0xF800, 0x07E0, 0x001F};

}  // namespace

uint16_t BlendRgb565(uint16_t s, uint16_t d, int32_t value) {
  // E.g. value -64 gives weights 64 and 192: red 0xF800 over 0 gives 0xF800 * 64 >> 8 = 0x3E00,
  // masked to 0x3800.
  const uint32_t sourceWeight = static_cast<uint32_t>(-value);
  const uint32_t storedWeight = static_cast<uint32_t>(value + 256);
  uint32_t result = 0;
  for (uint32_t field : kFields) {
    result |= (((s & field) * sourceWeight >> 8) + ((d & field) * storedWeight >> 8)) & field;
  }
  return static_cast<uint16_t>(result);
}

uint16_t AddRgb565(uint16_t s, uint16_t d, int32_t value) {
  const uint32_t weight = static_cast<uint32_t>(value);
  uint32_t result = 0;
  for (uint32_t field : kFields) {
    const uint32_t sum = (d & field) + ((s & field) * weight >> 8);
    // A sum beyond its mask saturates to the mask.
    result |= sum <= field ? (sum & field) : field;
  }
  return static_cast<uint16_t>(result);
}

void WritePixelPlain(uint16_t* pixel, uint16_t colour) { *pixel = colour; }

void WritePixelBlend(uint16_t* pixel, uint16_t colour) { *pixel = BlendRgb565(colour, *pixel, gDisplay.blendValue); }

void WritePixelAdd(uint16_t* pixel, uint16_t colour) { *pixel = AddRgb565(colour, *pixel, gDisplay.blendValue); }
