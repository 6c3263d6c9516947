// What a picture must look like before the engine loads it. The engine
// turns an RGBA picture into RGB565 with one key colour: a pixel with alpha 0
// becomes the key colour (transparent), every other pixel is drawn fully
// opaque, and an opaque pixel whose RGB565 value happens to equal the key
// colour would be skipped as if it were transparent.
#pragma once

#include "tools/mediagen/rgba_canvas.h"

namespace mediagen {

// Makes every pixel either transparent (all four bytes 0) or opaque
// (alpha 255; alpha below one half counts as transparent), and moves every
// opaque pixel that would reduce to the key colour to a neighbouring green
// level, so that it stays visible.
void PrepareForEngine(RgbaCanvas& canvas);

}  // namespace mediagen
