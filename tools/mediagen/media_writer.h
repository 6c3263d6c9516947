// Draws every picture and synthesises every sound the game loads, into a
// media folder laid out as the game expects it.
#pragma once

#include <string>

namespace mediagen {

struct FontFiles {
  std::string regular;
  std::string bold;
};

// Writes mediaDir/images/*.png, mediaDir/alphabig/a..z.png,
// mediaDir/alphasmall/a..z.png and mediaDir/sounds/*.wav, creating the
// folders. Throws std::runtime_error naming the file that failed.
void WriteAllMedia(const std::string& mediaDir, const FontFiles& fontFiles);

}  // namespace mediagen
