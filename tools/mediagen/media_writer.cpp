/*
 * Lists every picture the game loads as a path below the media folder, each with a function that
 * draws it. It then draws, prepares and writes each picture in turn before synthesising the
 * sounds. Nothing is drawn while the list is built, and the lambdas reach the fonts by reference,
 * so the renderers must live until the loop ends. The first file that cannot be written stops the
 * run with an exception.
 */
#include "tools/mediagen/media_writer.h"

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <vector>

#include "tools/mediagen/board_pictures.h"
#include "tools/mediagen/engine_pixels.h"
#include "tools/mediagen/layout.h"
#include "tools/mediagen/palette.h"
#include "tools/mediagen/png_file.h"
#include "tools/mediagen/screen_pictures.h"
#include "tools/mediagen/sound_recipes.h"
#include "tools/mediagen/wav_file.h"

namespace mediagen {

namespace {

// Deferring the drawing keeps only one canvas in memory at a time.
struct Picture {
  std::string path;  // below the media folder
  std::function<RgbaCanvas()> make;
};

std::vector<Picture> Pictures(const Fonts& fonts) {
  std::vector<Picture> pictures = {
      {"images/background.png", [&] { return MakeBackground(fonts.bold); }},
      {"images/bluebig.png", [] { return MakeMarker(kMarkerSize, kBlueMarker); }},
      {"images/bluesmall.png", [] { return MakeMarker(kSmallMarkerSize, kBlueMarker); }},
      {"images/plank.png", [] { return MakePlank(); }},
      {"images/tileback.png", [&] { return MakeTile(fonts.bold, 0, kTileSize, kTileFace); }},
      {"images/typerect.png", [] { return MakeCursor(kButtonWidth, kKeyCellSize); }},
      {"images/typesquare.png", [] { return MakeCursor(kKeyCellSize, kKeyCellSize); }},
      {"images/volumebar.png", [] { return MakeVolumeSlider(); }},
      {"images/yellowbig.png", [] { return MakeMarker(kMarkerSize, kYellowMarker); }},
      {"images/yellowsmall.png", [] { return MakeMarker(kSmallMarkerSize, kYellowMarker); }},
      {"images/plainback.png", [&] { return MakeTile(fonts.bold, 0, kTileSize, kCoverRed); }},
      {"images/emptysquares.png", [] { return MakeWinBackdrop(); }},
      {"images/menubkg.png", [&] { return MakeMenuScreen(fonts); }},
      {"images/menuinst.png", [&] { return MakeInstructionsScreen(fonts); }},
      {"images/introscreen.png", [&] { return MakeIntroScreen(fonts); }},
  };
  // entry is captured by value so each lambda keeps its own number, and 1..5 index kMenuLabels and
  // kMenuEntryTops.
  for (int entry = 1; entry <= 5; ++entry) {
    pictures.push_back({"images/menubutton" + std::to_string(entry) + ".png",
                        [&fonts, entry] { return MakeMenuButton(fonts, entry); }});
  }
  // Two pictures per letter, big and small, 52 in all, each named after its letter.
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    const std::string name(1, letter);
    pictures.push_back({"alphabig/" + name + ".png",
                        [&fonts, letter] { return MakeTile(fonts.bold, letter, kTileSize, kTileFace); }});
    pictures.push_back({"alphasmall/" + name + ".png",
                        [&fonts, letter] { return MakeTile(fonts.bold, letter, kSmallLetterSize, kTileFace); }});
  }
  return pictures;
}

}  // namespace

void WriteAllMedia(const std::string& mediaDir, const FontFiles& fontFiles) {
  namespace fs = std::filesystem;
  // The folders are made first because opening a file with fopen does not create missing folders.
  for (const char* folder : {"images", "alphabig", "alphasmall", "sounds"}) {
    fs::create_directories(fs::path(mediaDir) / folder);
  }
  TextRenderer regular(fontFiles.regular);
  TextRenderer bold(fontFiles.bold);
  const Fonts fonts{regular, bold};
  for (const Picture& picture : Pictures(fonts)) {
    RgbaCanvas canvas = picture.make();
    // Runs before writing so that the engine sees only fully transparent or fully opaque pixels,
    // and no opaque pixel equal to the key colour.
    PrepareForEngine(canvas);
    const std::string path = (fs::path(mediaDir) / picture.path).string();
    if (!WritePng(path, canvas)) throw std::runtime_error("cannot write " + path);
  }
  for (const SoundRecipe& recipe : SoundRecipes()) {
    const std::string path = (fs::path(mediaDir) / "sounds" / recipe.fileName).string();
    // A sound failure throws after all the pictures are already on disk.
    if (!WriteWav(path, Synthesize(recipe.tones))) throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace mediagen
