// Writes a canvas as an 8-bit RGBA PNG file.
#pragma once

#include <string>

#include "tools/mediagen/rgba_canvas.h"

namespace mediagen {

// Returns false (and leaves no file behind) when the file cannot be written.
bool WritePng(const std::string& path, const RgbaCanvas& canvas);

}  // namespace mediagen
