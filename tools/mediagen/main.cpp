// tilvaro_mediagen MEDIA_DIR REGULAR_FONT BOLD_FONT
// Makes the game's pictures and sounds in MEDIA_DIR with the two TrueType
// fonts given.
#include <cstdio>
#include <exception>

#include "tools/mediagen/media_writer.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s MEDIA_DIR REGULAR_FONT BOLD_FONT\n", argv[0]);
    return 2;
  }
  try {
    mediagen::WriteAllMedia(argv[1], {argv[2], argv[3]});
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tilvaro_mediagen: %s\n", error.what());
    return 1;
  }
  return 0;
}
