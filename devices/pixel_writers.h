// The three ways a single RGB565 pixel is written: stored, blended with
// the stored pixel, or added to it. The blend and add writers take their
// strength from the display's blend value.
#pragma once

#include <cstdint>

// s over d with weight -value / 256 (value negative).
uint16_t BlendRgb565(uint16_t s, uint16_t d, int32_t value);
// d + s x value / 256 (value positive), each field saturating.
uint16_t AddRgb565(uint16_t s, uint16_t d, int32_t value);

void WritePixelPlain(uint16_t* pixel, uint16_t colour);
void WritePixelBlend(uint16_t* pixel, uint16_t colour);
void WritePixelAdd(uint16_t* pixel, uint16_t colour);
