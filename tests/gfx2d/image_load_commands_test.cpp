// The commands that load sprites and the background picture from files on
// disk or in the archive appended to the executable.
#include "gfx2d/image_load_commands.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <string>

#include "gfx2d/draw_state_commands.h"
#include "lifecycle/show_frame.h"
#include "runtime/archive_source.h"
#include "runtime/runtime_state.h"
#include "tests/gfx2d/gfx2d_fixture.h"
#include "tests/runtime/archive_builder.h"
#include "tests/support/file_contents.h"
#include "tests/support/png_file.h"
#include "tests/support/subprocess.h"

namespace {

// The size check comes first, so the unsigned subtraction below cannot wrap.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class ImageLoadCommandsTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    // Owned by the fixture, and handed back in TearDown before the screen fixture's own teardown
    // runs.
    gRuntime.dataSource = new ArchiveSource;
    // 3 x 2: red, transparent, blue / three greys.
    const uint8_t rgba[] = {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 255, 255, 8, 8, 8, 255, 16, 16, 16, 255, 24, 24, 24, 255};
    // Pixel 1 is fully transparent, so the tests can see which key colour replaces it.
    ASSERT_TRUE(WritePngFile(picture_, 3, 2, PNG_FORMAT_RGBA, rgba));
  }
  void TearDown() override {
    ReleaseArchiveSource(gRuntime.dataSource);
    ScreenFixture::TearDown();
  }

  // Runs the command and returns what it printed.
  static std::string Printed(const std::function<void()>& command) {
    testing::internal::CaptureStdout();
    command();
    return testing::internal::GetCapturedStdout();
  }

  // Declared before the members that use it, because members are initialised in declaration order.
  TemporaryDirectory dir_;
  const std::string picture_ = dir_.Path() + "/picture.png";
  const std::string missing_ = dir_.Path() + "/missing.png";
  // Created when the fixture is constructed: a file that exists but is not a PNG.
  const std::string unreadable_ = dir_.WriteFile("unreadable.png", "not a picture");
};

TEST_F(ImageLoadCommandsTest, SpritesTakeTheKeyColourOfTheirCommand) {
  // 0x00FF00 gives RGB565 0x07E0, which shows up below in place of the transparent pixel.
  KEYCOLOUR(0x00FF00);
  BasicString name(picture_.c_str());
  // The slot 4.9 is truncated to 4, and red becomes 0xF800.
  EXPECT_EQ(Printed([&] { LOADSPRITE(name, 4.9); }), "");
  EXPECT_STREQ(name.CStr(), picture_.c_str());  // on disk: the name as given
  const SpriteInfo& info = screen_->spriteInfo[4];
  EXPECT_EQ(info.imageWidth, 3);
  EXPECT_EQ(info.storageHeight, 2);
  EXPECT_EQ(screen_->sprites[4].pixels[0], 0xF800);
  EXPECT_EQ(screen_->sprites[4].pixels[1], 0x07E0);  // transparent: the current key colour

  // The quiet variant ignores KEYCOLOUR and uses 0xF810 both for transparent pixels and as the
  // sprite's key.
  LOADSPRITEQUIET(name, 5);
  EXPECT_EQ(screen_->sprites[5].pixels[1], 0xF810);  // always the default key colour
  EXPECT_EQ(screen_->sprites[5].keyColour, 0xF810);
}

TEST_F(ImageLoadCommandsTest, AFileThatIsNotThereEmptiesTheSprite) {
  struct Case {
    const char* name;
    std::function<void(BasicString&)> load;
    std::string file;
    bool reported;
  };
  const Case cases[] = {
      {"missing", [](BasicString& name) { LOADSPRITE(name, 4); }, missing_, true},
      {"missing, quietly", [](BasicString& name) { LOADSPRITEQUIET(name, 4); }, missing_, false},
      {"not a picture", [](BasicString& name) { LOADSPRITE(name, 4); }, unreadable_, false},
  };
  for (const Case& c : cases) {
    BasicString good(picture_.c_str());
    // Each case first loads a good picture, so the failed load below must visibly empty slot 4.
    LOADSPRITE(good, 4);
    ASSERT_NE(screen_->sprites[4].pixels, nullptr);
    BasicString name(c.file.c_str());
    const std::string printed = Printed([&] { c.load(name); });
    // Only LOADSPRITE on a missing file ends its output with this line; the quiet variant and a
    // non-picture file print no such line.
    EXPECT_EQ(EndsWith(printed, "LOADSPRITE: failed to open file: " + std::string(name.CStr()) + "\n"), c.reported)
        << c.name << ": " << printed;
    EXPECT_EQ(screen_->sprites[4].pixels, nullptr) << c.name;
    EXPECT_EQ(screen_->spriteInfo[4].storageWidth, -1) << c.name;
    EXPECT_EQ(screen_->spriteInfo[4].imageWidth, 0) << c.name;
  }
}

TEST_F(ImageLoadCommandsTest, SpritesFromTheArchiveAndTheirFrames) {
  // The archive holds hero.png under that short name, and the longer name below is expected to
  // resolve to it.
  gRuntime.dataSource->archivePath = dir_.WriteFile(
      "game.gpe", ArchiveBuilder("host").Add("hero.png", ReadFile(picture_)).Build(DirectoryPlacement::kFromStart));
  BasicString name("media/images/hero.png");
  // The name is rewritten in place to the temporary file unpacked from the archive, and its length
  // is updated with it.
  LOADSPRITE(name, 6);
  const std::string path = name.CStr();
  EXPECT_TRUE(EndsWith(path, "hero.png")) << path;
  EXPECT_NE(path, "media/images/hero.png");  // the unpacked temporary file
  EXPECT_EQ(name.Length(), path.size());
  EXPECT_EQ(screen_->spriteInfo[6].imageWidth, 3);

  const BasicString framed("media/images/hero.png");
  // A const name is left unchanged; the frame size 1 x 2 comes from the arguments, with 2.5
  // truncated.
  LOADSPRITEFRAMES(framed, 7, 1, 2.5);
  EXPECT_STREQ(framed.CStr(), "media/images/hero.png");
  EXPECT_EQ(screen_->spriteInfo[7].frameWidth, 1);
  EXPECT_EQ(screen_->spriteInfo[7].frameHeight, 2);

  // A missing file loads nothing, so no frame size is set.
  Printed([&] { LOADSPRITEFRAMES(BasicString(missing_.c_str()), 8, 1, 1); });
  EXPECT_EQ(screen_->spriteInfo[8].frameWidth, 0);  // nothing loaded: no frames
}

TEST_F(ImageLoadCommandsTest, TheBackgroundIsDrawnAtOnceOrRemoved) {
  struct Case {
    std::string file;
    const char* lastLine;
    bool kept;
  };
  const Case cases[] = {{picture_, "OK?\n", true}, {missing_, "failed\n", false}, {unreadable_, "OK?\n", false}};
  for (const Case& c : cases) {
    RgbaImage old;
    // A 2 x 2 background is installed first so that a failed load can be seen to remove it.
    MakeImage(old, 2, 2, Coded);
    screen_->screenSurfaces[0].CreateFromImage(old, 0);
    // The page starts as kPageFill, so clearing to 0 is visible.
    FillBackPage(kPageFill);
    BasicString name(c.file.c_str());
    const std::string printed = Printed([&] { LOADBMP(name); });
    // The output must begin with these two lines for every file.
    EXPECT_EQ(printed.rfind("Loadbmp\nDrummeting\n", 0), 0u) << printed;
    // A non-picture file still prints "OK?" but removes the background like a missing one.
    EXPECT_TRUE(EndsWith(printed, c.lastLine)) << printed;
    if (c.kept) {
      EXPECT_EQ(screen_->screenSurfaces[0].width, 3) << c.file;
      EXPECT_EQ(Back(0, 0), 0xF800) << "drawn at once";
      SHOWFRAME();
      // The 3-wide picture is drawn again on the next frame, and its blue pixel appears at x 2.
      EXPECT_EQ(Back(2, 0), 0x001F) << "and on every frame";
    } else {
      EXPECT_EQ(screen_->screenSurfaces[0].pixels, nullptr) << c.file;
      EXPECT_EQ(std::count(gDisplay.backPage, gDisplay.backPage + 320 * 240, 0), 320 * 240) << c.file;
    }
  }
}

}  // namespace
