// Checks the media folder that the build made beside the game: every file
// the game loads is there, the pictures fit the places the game draws them
// at and survive the engine's key-colour transparency, and the sounds are
// 44.1 kHz 16-bit PCM.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "platform/rgb565.h"
#include "tests/support/png_file.h"

namespace {

const std::string kMediaDir = TILVARO_MEDIA_DIR;

// The pictures the game loads, by their path below media/.
std::vector<std::string> PicturePaths() {
  std::vector<std::string> paths;
  for (const char* name : {"background", "bluebig", "bluesmall", "menubutton1", "menubutton2", "menubutton3",
                           "menubutton4", "menubutton5", "plank", "tileback", "typerect", "typesquare", "volumebar",
                           "yellowbig", "yellowsmall", "plainback", "emptysquares", "menubkg", "menuinst",
                           "introscreen"}) {
    paths.push_back(std::string("images/") + name + ".png");
  }
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    paths.push_back(std::string("alphabig/") + letter + ".png");
    paths.push_back(std::string("alphasmall/") + letter + ".png");
  }
  return paths;
}

const char* const kSoundNames[] = {"tick",  "type", "click",   "letter",   "bell",    "win",
                                   "lose", "miss", "tintick", "plankout", "smalltap"};

class MediaOutputTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const std::string& path : PicturePaths()) {
      DecodedPng picture = ReadPngAsRgba(kMediaDir + "/" + path);
      if (picture.ok) pictures_[path] = std::move(picture);
    }
  }
  static const DecodedPng& Get(const std::string& path) { return pictures_.at(path); }

  static std::map<std::string, DecodedPng> pictures_;
};

std::map<std::string, DecodedPng> MediaOutputTest::pictures_;

TEST_F(MediaOutputTest, EveryFileTheGameLoadsIsMade) {
  EXPECT_EQ(PicturePaths().size(), 72u);
  for (const std::string& path : PicturePaths()) {
    EXPECT_TRUE(pictures_.count(path)) << path << " is missing or not a readable PNG";
  }
  for (const char* name : kSoundNames) {
    EXPECT_TRUE(std::ifstream(kMediaDir + "/sounds/" + name + ".wav").good()) << name;
  }
}

TEST_F(MediaOutputTest, PictureSizesFitTheirPlacesOnTheScreen) {
  for (const char* screen : {"images/background.png", "images/menubkg.png", "images/menuinst.png",
                             "images/introscreen.png"}) {
    EXPECT_EQ(Get(screen).width, 320) << screen;
    EXPECT_EQ(Get(screen).height, 240) << screen;
  }
  // Tiles 26 apart: the empty tile, the letters over it and its cover are one size.
  const DecodedPng& tile = Get("images/tileback.png");
  EXPECT_LE(tile.width, 26);
  EXPECT_EQ(tile.width, tile.height);
  for (const std::string& path : PicturePaths()) {
    if (path.rfind("alphabig/", 0) == 0 || path == "images/plainback.png") {
      EXPECT_EQ(Get(path).width, tile.width) << path;
      EXPECT_EQ(Get(path).height, tile.height) << path;
    }
    if (path.rfind("alphasmall/", 0) == 0) {
      EXPECT_LE(Get(path).width, 22) << path;  // 22 apart on the plank
      EXPECT_LE(8 + Get(path).height, Get("images/plank.png").height) << path;
    }
  }
  // The winning word's backdrop at (24, 55) surrounds the four tiles at (26j + 25, 56).
  const DecodedPng& backdrop = Get("images/emptysquares.png");
  EXPECT_GE(24 + backdrop.width, 25 + 3 * 26 + tile.width);
  EXPECT_GE(55 + backdrop.height, 56 + tile.height);
  // Markers 15 apart on the board and 11 apart on the plank, the small ones below its bottom edge.
  for (const char* colour : {"blue", "yellow"}) {
    const DecodedPng& big = Get(std::string("images/") + colour + "big.png");
    const DecodedPng& small = Get(std::string("images/") + colour + "small.png");
    EXPECT_LE(big.width, 15) << colour;
    EXPECT_LE(small.width, 11) << colour;
    EXPECT_LE(13 + small.height, Get("images/plank.png").height) << colour;
    EXPECT_LE(171 + 3 * 11 + small.width, 222) << colour << " small markers end before the small letters";
  }
  // Planks 32 apart; from x 157 a plank reaches the right edge and carries its four letters.
  const DecodedPng& plank = Get("images/plank.png");
  EXPECT_LE(plank.height, 32);
  EXPECT_GE(157 + plank.width, 320);
  EXPECT_LE(161 + plank.height, 193) << "the lowest plank stays above the alphabet";
  // Cursors frame the 22 x 22 cells of the alphabet and the buttons at x 289.
  EXPECT_EQ(Get("images/typesquare.png").width, 22);
  EXPECT_EQ(Get("images/typesquare.png").height, 22);
  EXPECT_EQ(Get("images/typerect.png").height, 22);
  EXPECT_LE(289 + Get("images/typerect.png").width, 320);
  EXPECT_GT(289 + Get("images/typerect.png").width, 22 * 13 + 1 + 22);
  // Menu entries at y 25, 50, 76, 113, 139 do not overlap; the slider at
  // (6 x volume + 98, 165) stays on screen for volume 20.
  for (int entry = 1; entry <= 5; ++entry) {
    const DecodedPng& button = Get("images/menubutton" + std::to_string(entry) + ".png");
    EXPECT_LE(button.height, 25) << entry;
    EXPECT_LE(23 + button.width, 320) << entry;
  }
  EXPECT_LE(6 * 20 + 98 + Get("images/volumebar.png").width, 320);
}

TEST_F(MediaOutputTest, PicturesSurviveTheEnginesKeyColour) {
  for (const auto& [path, picture] : pictures_) {
    int opaqueKey = 0;
    int partlyTransparent = 0;
    int transparentWithColour = 0;
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const uint8_t* p = picture.At(x, y);
        if (p[3] == 0 && (p[0] | p[1] | p[2]) != 0) ++transparentWithColour;
        if (p[3] != 0 && p[3] != 255) ++partlyTransparent;
        if (p[3] != 0 && ToRgb565(p[0], p[1], p[2]) == kDefaultKeyRgb565) ++opaqueKey;
      }
    }
    EXPECT_EQ(opaqueKey, 0) << path << ": opaque pixels the engine would draw as transparent";
    EXPECT_EQ(partlyTransparent, 0) << path << ": the engine draws every pixel with alpha above 0 opaque";
    EXPECT_EQ(transparentWithColour, 0) << path;
  }
}

TEST_F(MediaOutputTest, ScreensAreOpaqueAndCursorsShowTheCellInside) {
  for (const char* screen : {"images/background.png", "images/menubkg.png", "images/menuinst.png",
                             "images/introscreen.png", "images/plainback.png"}) {
    const DecodedPng& picture = Get(screen);
    int transparent = 0;
    for (size_t i = 3; i < picture.rgba.size(); i += 4) transparent += picture.rgba[i] == 0;
    if (std::string(screen) == "images/plainback.png") {
      EXPECT_LT(transparent, picture.width * picture.height / 10) << screen;
    } else {
      EXPECT_EQ(transparent, 0) << screen;
    }
  }
  for (const char* cursor : {"images/typesquare.png", "images/typerect.png"}) {
    const DecodedPng& picture = Get(cursor);
    EXPECT_EQ(picture.At(picture.width / 2, picture.height / 2)[3], 0) << cursor << " hides the letter it frames";
    EXPECT_EQ(picture.At(picture.width / 2, 0)[3], 255) << cursor << " has no frame";
  }
}

TEST_F(MediaOutputTest, LetterPicturesAreInkedAndAllDifferent) {
  for (const char* folder : {"alphabig/", "alphasmall/"}) {
    std::set<std::vector<uint8_t>> seen;
    for (char letter = 'a'; letter <= 'z'; ++letter) {
      const DecodedPng& picture = Get(folder + std::string(1, letter) + ".png");
      int ink = 0;
      for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        const uint8_t* p = &picture.rgba[i];
        ink += p[3] == 255 && p[0] + p[1] + p[2] < 3 * 96;
      }
      EXPECT_GE(ink, picture.width) << folder << letter << " shows no letter";
      EXPECT_TRUE(seen.insert(picture.rgba).second) << folder << letter << " looks like another letter";
    }
  }
}

uint32_t LittleEndian(const std::vector<uint8_t>& bytes, size_t at, int size) {
  return LoadLittleEndian(bytes.data() + at, size);
}

TEST_F(MediaOutputTest, SoundsAreShort44kHz16BitPcm) {
  for (const char* name : kSoundNames) {
    std::ifstream file(kMediaDir + "/sounds/" + name + ".wav", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 44u) << name;
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF") << name;
    EXPECT_EQ(LittleEndian(bytes, 4, 4), bytes.size() - 8) << name;
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ") << name;
    EXPECT_EQ(LittleEndian(bytes, 20, 2), 1u) << name << " is not PCM";
    const uint32_t channels = LittleEndian(bytes, 22, 2);
    EXPECT_EQ(LittleEndian(bytes, 24, 4), 44100u) << name;
    EXPECT_EQ(LittleEndian(bytes, 28, 4), 44100u * channels * 2) << name;
    EXPECT_EQ(LittleEndian(bytes, 34, 2), 16u) << name;
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data") << name;
    const uint32_t dataSize = LittleEndian(bytes, 40, 4);
    EXPECT_EQ(dataSize, bytes.size() - 44) << name;
    EXPECT_LT(dataSize, 2u * 44100u * channels * 2) << name << " lasts two seconds or more";
    int peak = 0;
    for (size_t at = 44; at + 1 < bytes.size(); at += 2) {
      peak = std::max(peak, std::abs(static_cast<int16_t>(LittleEndian(bytes, at, 2))));
    }
    EXPECT_GT(peak, 3000) << name << " is nearly silent";
  }
}

}  // namespace
