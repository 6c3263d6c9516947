/*
 * Exercises the OpenGLVelloris screen object against the shared display state in gDisplay and the
 * software GL context gSwrContext: opening, presenting pages, drawing and reading pixels,
 * viewports, sprite and screen-surface slots, render targets and saving to files. Each test runs
 * on the fixture's screen_ and reads results back through Back, BackRow and ShownPage, with
 * kPageFill as the untouched page colour. Colours passed in keep red in the low byte, as the
 * traces show: 0x0000FF plots as 0xF800 and 0xFF0000 as 0x001F. A render target must be made with
 * NewScreen before UseScreen selects it, and presenting, choosing the real screen or destroying
 * the object stores and ends an active one.
 */
#include "gfx2d/open_gl_velloris.h"

#include <gtest/gtest.h>
#include <png.h>

#include <memory>
#include <string>

#include "devices/upper_memory.h"
#include "platform/byte_order.h"
#include "platform/handheld_screen.h"
#include "platform/rgb565.h"
#include "swgl/swr_context.h"
#include "tests/gfx2d/gfx2d_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/png_file.h"
#include "tests/support/subprocess.h"

namespace {

using ScreenObjectTest = ScreenFixture;

// The period is 1000 / rate milliseconds, and a rate of zero or below falls back to 2.0. Each open
// also sets the viewport to the whole 320 x 240 page, which the checks after the loop read from
// the last open.
TEST_F(ScreenObjectTest, OpeningSetsThePeriodAndTheWholeScreen) {
  struct Case {
    int32_t rate;
    double period;
  };
  for (const Case& c : {Case{30, 1000.0 / 30}, Case{25, 40.0}, Case{0, 2.0}, Case{-5, 2.0}}) {
    OpenGLVelloris screen;
    // Output is captured here only to keep the console quiet; a successful open's text is not
    // checked.
    testing::internal::CaptureStdout();
    ASSERT_EQ(screen.OpenScreen(320, 240, c.rate), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_DOUBLE_EQ(screen.framePeriod, c.period) << c.rate;
    EXPECT_EQ(screen.isOpen, 1);
  }
  EXPECT_EQ(gDisplay.clipWidth, 320);
  EXPECT_EQ(gSwrContext.pipeline.viewportHalfWidth, 160);
  EXPECT_EQ(gSwrContext.projection[0], 409);   // 2 / 320
  EXPECT_EQ(gSwrContext.projection[5], -546);  // 2 / -240

  // 640 x 480 does not fit a display page, so opening returns 0, prints one line and leaves isOpen
  // at 0.
  OpenGLVelloris tooLarge;
  testing::internal::CaptureStdout();
  EXPECT_EQ(tooLarge.OpenScreen(640, 480, 30), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Display: the screen size does not fit a page\n");
  EXPECT_EQ(tooLarge.isOpen, 0);
}

TEST_F(ScreenObjectTest, PresentFrameShowsTheFrameAndStartsTheNextFromTheBackground) {
  // The page being drawn is remembered so that, after presenting, it can be matched against the
  // page now shown.
  uint16_t* drawn = gDisplay.backPage;
  screen_->PlotPixel(5, 5, 0x0000FF);
  // The depth buffer is dirtied first so the later count proves that presenting resets every entry
  // to 0xFFFF.
  std::fill(gDisplay.depthBuffer, gDisplay.depthBuffer + 320 * 240, 0x1234);
  EXPECT_GE(screen_->PresentFrame(), 1.0);
  EXPECT_EQ(ShownPage(), drawn);
  EXPECT_EQ(drawn[5 * 320 + 5], 0xF800);
  // With no background surface loaded, the next back page starts all zero.
  EXPECT_EQ(std::count(gDisplay.backPage, gDisplay.backPage + 320 * 240, 0), 320 * 240);
  EXPECT_EQ(std::count(gDisplay.depthBuffer, gDisplay.depthBuffer + 320 * 240, 0xFFFF), 320 * 240);

  // A 400 x 250 picture in background slot 0 is copied into each new back page, cut to the 320 x
  // 240 page: corner (319, 239) shows coded (319 % 32, 239 % 32) and columns past 319 are dropped.
  RgbaImage picture;
  MakeImage(picture, 400, 250, [](int x, int y) { return Coded(x % 32, y % 32); });
  screen_->screenSurfaces[0].CreateFromImage(picture, 0);
  screen_->PresentFrame();
  EXPECT_EQ(Back(0, 0), CodedRgb565(0, 0));
  EXPECT_EQ(Back(319, 239), CodedRgb565(319 % 32, 239 % 32));
}

TEST_F(ScreenObjectTest, RectanglesPixelsAndReadBack) {
  // A negative width runs left from x: width -3 at x 10 fills columns 8..10, as the five values
  // read from column 7 show.
  screen_->FillRect(10, 2, -3, 1, 0xFFFFFF);  // extends left, x included
  EXPECT_EQ(BackRow(2, 7, 5), (std::vector<uint16_t>{kPageFill, 0xFFFF, 0xFFFF, 0xFFFF, kPageFill}));

  // GetPixel widens RGB565 by shifting each channel left with no low bits filled: 0xF810 has red
  // 31 and blue 16, which become 0xF8 and 0x80 in 0x8000F8. Reads off the page return 0.
  gDisplay.backPage[3 * 320 + 4] = 0xF810;
  EXPECT_EQ(screen_->GetPixel(4, 3), 0x8000F8u);
  EXPECT_EQ(screen_->GetPixel(-1, 0), 0u);
  EXPECT_EQ(screen_->GetPixel(320, 0), 0u);

  // Drawing coordinates are relative to the viewport origin, so (50, 0) lands on page (150, 100).
  // The viewport's size does not clip a plotted pixel, but the page edge does, so (500, 0) draws
  // nothing.
  screen_->SetViewport(100, 100, 10, 10);
  screen_->PlotPixel(50, 0, 0x00FF00);  // beyond the viewport's size, still on the page
  screen_->PlotPixel(500, 0, 0x00FF00);
  EXPECT_EQ(Back(150, 100), 0x07E0);
  // Green 63 widens to 0xFC by the same shift.
  EXPECT_EQ(screen_->GetPixel(50, 0), 0x00FC00u);
  // Both line ends are included: x 0..3 fills four pixels from page column 100.
  screen_->DrawLine(0, 0, 3, 0, 0xFF0000);
  EXPECT_EQ(BackRow(100, 100, 5), (std::vector<uint16_t>{0x001F, 0x001F, 0x001F, 0x001F, kPageFill}));
}

TEST_F(ScreenObjectTest, RotatedSpriteIsCentredWhereTheUnturnedOneWouldBe) {
  // The 20 x 10 sprite's rotated copy is a 28-pixel square placed so its centre matches the
  // unturned sprite's, with the sprite at offset (4, 9) inside it: (100 - 4, 50 - 9).
  LoadCoded(1, 20, 10);
  screen_->DrawSpriteRotated(1, 100, 50, 0, 1.0f);  // the 28 x 28 copy at (96, 41)
  EXPECT_EQ(Back(100, 50), CodedRgb565(0, 0));
  EXPECT_EQ(Back(119, 59), CodedRgb565(19, 9));
  EXPECT_EQ(Back(99, 50), kPageFill);  // the copy's key colour is not drawn

  // Clearing the page keeps pixels from the first draw from satisfying the second set of checks.
  FillBackPage(kPageFill);
  // 56 x 56 at (82, 27), about the same centre; the truncated 16.16 steps
  // start each doubled source pixel one pixel late.
  screen_->DrawSpriteRotated(1, 100, 50, 0, 2.0f);
  EXPECT_EQ(Back(91, 46), CodedRgb565(0, 0));
  EXPECT_EQ(Back(129, 64), CodedRgb565(19, 9));
  EXPECT_EQ(Back(90, 46), kPageFill);
}

// The hole at (0, 0) gives sprite 3 a key, which binding copies into the GL colour key as 0xF810.
TEST_F(ScreenObjectTest, BindingASpriteSetsTheTextureAndItsKey) {
  LoadCoded(3, 4, 4, {{0, 0}});
  screen_->BindSpriteTexture(3);
  EXPECT_EQ(gBoundSprite, 3);
  EXPECT_EQ(gSwrContext.texturePixels, screen_->sprites[3].pixels);
  EXPECT_EQ(gSwrContext.textureWidth, 4);
  EXPECT_EQ(gSwrContext.colorKey, 0xF810);
  EXPECT_EQ(gSwrContext.colorKeyEnabled, 1);
  // -1 unbinds the texture but leaves the last key in place; the out-of-range number 65536 is
  // treated like -1.
  screen_->BindSpriteTexture(-1);
  EXPECT_EQ(gBoundSprite, -1);
  EXPECT_EQ(gSwrContext.texturePixels, nullptr);
  EXPECT_EQ(gSwrContext.colorKey, 0xF810);  // unchanged
  screen_->BindSpriteTexture(65536);
  EXPECT_EQ(gBoundSprite, -1);
}

// Storage rounds each side up to a power of two, at least 2 and at most 1024: 100 x 3 becomes 128
// x 4, 1 x 1 becomes 2 x 2, and 5000 is capped at 1024 with the image width cut to match. The
// picture is filled with the key 0xF810 and the target records its sprite number.
TEST_F(ScreenObjectTest, NewScreenMakesAPowerOfTwoTransparentPicture) {
  struct Case {
    int32_t w, h;
    int16_t storageWidth, storageHeight;
  };
  for (const Case& c : {Case{100, 3, 128, 4}, Case{1, 1, 2, 2}, Case{5000, 2, 1024, 2}}) {
    screen_->NewScreen(2, 20, c.w, c.h);
    const SpriteInfo& info = screen_->spriteInfo[20];
    EXPECT_EQ(info.storageWidth, c.storageWidth) << c.w;
    EXPECT_EQ(info.storageHeight, c.storageHeight) << c.w;
    EXPECT_EQ(info.imageWidth, std::min(c.w, 1024)) << c.w;
    const SpriteSurface& picture = screen_->sprites[20];
    EXPECT_EQ(picture.width, c.storageWidth);
    EXPECT_EQ(picture.hasKey, 1);
    EXPECT_EQ(std::count(picture.pixels, picture.pixels + picture.width * picture.height, 0xF810),
              picture.width * picture.height);
    EXPECT_EQ(screen_->renderTargets[2].sprite, 20);
  }
  // Outside the 32 targets, sprite numbers or with no size: nothing.
  const int32_t ignored[][4] = {{32, 21, 8, 8}, {-1, 21, 8, 8}, {3, 65536, 8, 8}, {3, 21, 0, 8}, {3, 21, 8, -2}};
  for (const auto& args : ignored) {
    screen_->NewScreen(args[0], args[1], args[2], args[3]);
    // After each ignored call sprite 21 is still unmade (storage width -1) and target 3 still
    // points at sprite 0.
    EXPECT_EQ(screen_->spriteInfo[21].storageWidth, -1);
    EXPECT_EQ(screen_->renderTargets[3].sprite, 0);
  }
}

TEST_F(ScreenObjectTest, RenderTargetsDrawOnTheBackPageAndRestoreIt) {
  // Coded pixels under both targets' areas show later whether the page was put back.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) gDisplay.backPage[y * 320 + x] = CodedRgb565(x, y);
  }
  screen_->NewScreen(0, 10, 8, 8);
  screen_->NewScreen(1, 11, 4, 4);
  // Selecting a target shrinks the clip to its size and covers its page area from (0, 0) with the
  // target's transparent picture.
  screen_->UseScreen(0);
  EXPECT_EQ(screen_->currentTarget, 0);
  EXPECT_EQ(gDisplay.clipWidth, 8);
  EXPECT_EQ(Back(0, 0), 0xF810);  // the target's transparent picture
  screen_->PlotPixel(1, 1, 0x0000FF);

  screen_->UseScreen(1);  // stores target 0, restores the screen, starts target 1
  // Target 0's drawn pixel (1, 1) now lives in sprite 10, while its untouched pixels stay the key
  // colour.
  const SpriteSurface& target0 = screen_->sprites[10];
  ASSERT_EQ(target0.width, 8);
  EXPECT_EQ(target0.pixels[1 * 8 + 1], 0xF800);
  EXPECT_EQ(target0.pixels[0], 0xF810);
  EXPECT_EQ(target0.hasKey, 1);
  EXPECT_EQ(Back(5, 5), CodedRgb565(5, 5));  // outside target 1, back as it was
  EXPECT_EQ(Back(3, 3), 0xF810);             // inside target 1
  EXPECT_EQ(screen_->currentTarget, 1);

  // Returning to the real screen stores target 1 and restores the page under it.
  screen_->UseRealScreen();
  EXPECT_EQ(screen_->currentTarget, -1);
  EXPECT_EQ(Back(3, 3), CodedRgb565(3, 3));
  EXPECT_EQ(gDisplay.clipWidth, 320);

  // Drawing the target's sprite shows what was drawn into it.
  FillBackPage(0);
  // Sprite 10 keeps its key, so its untouched pixel leaves the zero page showing at (20, 20),
  // while the drawn one at (21, 21) is red.
  screen_->DrawSprite(10, 20, 20);
  EXPECT_EQ(Back(21, 21), 0xF800);
  EXPECT_EQ(Back(20, 20), 0);

  screen_->UseScreen(5);  // never made
  EXPECT_EQ(screen_->currentTarget, -1);
}

// An unmade target number still stores and ends the active target before being ignored.
TEST_F(ScreenObjectTest, SelectingANeverMadeTargetEndsTheActiveOne) {
  screen_->NewScreen(0, 10, 4, 4);
  screen_->UseScreen(0);
  screen_->FillRect(0, 0, 4, 4, 0x00FF00);
  screen_->UseScreen(5);
  EXPECT_EQ(screen_->currentTarget, -1);
  EXPECT_EQ(screen_->sprites[10].pixels[0], 0x07E0);  // what was drawn is stored
  EXPECT_EQ(Back(0, 0), kPageFill);                   // the screen area is back
  EXPECT_EQ(gDisplay.clipWidth, 320);
}

// Presenting stores the active target's pixels into its sprite before showing the page.
TEST_F(ScreenObjectTest, PresentingEndsAnActiveTarget) {
  screen_->NewScreen(0, 10, 4, 4);
  screen_->UseScreen(0);
  screen_->FillRect(0, 0, 4, 4, 0x00FF00);
  screen_->PresentFrame();
  EXPECT_EQ(screen_->currentTarget, -1);
  EXPECT_EQ(screen_->sprites[10].pixels[0], 0x07E0);
}

// StoredKeyColour writes the key through the page at (4, 4), reports what the page then holds and
// writes the old pixel back; a zero key reports 0.
TEST_F(ScreenObjectTest, StoredKeyColourGoesThroughThePage) {
  gDisplay.backPage[4 * 320 + 4] = 0x1234;
  EXPECT_EQ(screen_->StoredKeyColour(), 0xF8008000u);
  EXPECT_EQ(Back(4, 4), 0x1234);
  screen_->keyColour = 0;
  EXPECT_EQ(screen_->StoredKeyColour(), 0u);
  screen_->keyColour = 0x00FF00;
  gDisplay.SetBlendMode(-128);  // the page stores the key as the writer leaves it
  gDisplay.backPage[4 * 320 + 4] = 0;
  // Under blend mode -128 the green key written onto a zero pixel is stored as 0x03E0, half its
  // green, and that stored value is what gets reported.
  EXPECT_EQ(screen_->StoredKeyColour(), static_cast<uint32_t>(Green8(0x03E0)) << 16);
  EXPECT_EQ(Back(4, 4), 0);  // put back as it was, not blended back
}

// With a negative origin the display clamps its origin to 0 and keeps the requested size, while
// viewportX and the GL viewport keep -10.
TEST_F(ScreenObjectTest, ViewportSetsTheDisplayAndTheSoftwareGl) {
  screen_->SetViewport(-10, 0, 100, 50);
  EXPECT_EQ(gDisplay.originX, 0);
  EXPECT_EQ(gDisplay.clipWidth, 100);
  EXPECT_EQ(gDisplay.clipHeight, 50);
  EXPECT_EQ(screen_->viewportX, -10);
  // The GL viewport keeps the origin as given: centre x = -10 + 100 / 2.
  EXPECT_EQ(gSwrContext.pipeline.viewportCentreX, 40 << 16);
  EXPECT_EQ(gSwrContext.pipeline.viewportHalfWidth, 50);
  EXPECT_EQ(gSwrContext.pipeline.viewportHalfHeight, 25);
  // Orthographic 0..100 x 50..0 (y down), depth -1..1: 2 / 100 and
  // 2 / -50 in 16.16, truncated.
  const SwrMatrix ortho{1310, 0, 0, -0x10000, 0, -2621, 0, 0x10000, 0, 0, -0x10000, 0, 0, 0, 0, 0x10000};
  EXPECT_EQ(gSwrContext.projection, ortho);
  EXPECT_EQ(gSwrContext.pipeline.cullMode, GeometryPipeline::kCullNonPositive);
  EXPECT_EQ(gSwrContext.depthTestEnabled, 0);
  EXPECT_EQ(gSwrContext.matrixStack[gSwrContext.stackTop], SwrIdentityMatrix());
  // A zero size resets the clip to the whole page.
  screen_->SetViewport(0, 0, 0, 0);
  EXPECT_EQ(gDisplay.clipWidth, 320);
  EXPECT_EQ(gDisplay.clipHeight, 240);
}

// Numbers just outside each range are tried: -1 and 65536 for sprites, -1 and 8 for screen
// surfaces, -1 and 32 for font slots. Each call returns 0 or does nothing, and the page stays all
// kPageFill.
TEST_F(ScreenObjectTest, SpriteNumbersOutsideTheSlotsAreIgnored) {
  TemporaryDirectory dir;
  const std::string file = dir.Path() + "/s.bmp";
  for (int32_t n : {-1, 65536, 1 << 30}) {
    screen_->DrawSprite(n, 0, 0);
    screen_->DrawSpriteRotated(n, 0, 0, 30, 2.0f);
    screen_->FreeSprite(n);
    EXPECT_EQ(screen_->CaptureToSprite(n, 0, 0, 4, 4), 0);
    EXPECT_EQ(screen_->LoadSprite(n, file.c_str(), 0), 0);
    EXPECT_EQ(screen_->SaveSprite(n, file.c_str()), 0);
  }
  for (int32_t n : {-1, 8}) {
    screen_->DrawScreenBuffer(n);
    screen_->FreeScreenSurface(n);
    EXPECT_EQ(screen_->LoadScreenSurface(n, file.c_str()), 0);
  }
  for (int32_t slot : {-1, 32}) {
    screen_->PrintText(slot, "x", 0, 0);
    screen_->LoadBuiltinFont(slot);
    int32_t w = 7, h = 7;
    // For a bad slot FontCellSize sets the width to 0, so the 7 set beforehand shows the call
    // wrote it.
    screen_->FontCellSize(slot, w, h);
    EXPECT_EQ(w, 0);
  }
  EXPECT_EQ(std::count(gDisplay.backPage, gDisplay.backPage + 320 * 240, kPageFill), 320 * 240);
}

// Unlike NewScreen, a capture keeps the exact size: 5 wide, not rounded up to 8.
TEST_F(ScreenObjectTest, CapturedSpriteTakesTheRequestedSize) {
  gDisplay.backPage[2 * 320 + 3] = 0x4321;
  // The arguments are x 3, y 2, width 5 and height 4, so the sprite's first pixel is page (3, 2).
  EXPECT_EQ(screen_->CaptureToSprite(7, 3, 2, 5, 4), 1);
  const SpriteInfo& info = screen_->spriteInfo[7];
  EXPECT_EQ(info.storageWidth, 5);
  EXPECT_EQ(info.imageHeight, 4);
  EXPECT_EQ(screen_->sprites[7].pixels[0], 0x4321);
  // Freeing clears the size and pixels but keeps the frame width set on the slot.
  screen_->spriteInfo[7].frameWidth = 16;
  screen_->FreeSprite(7);
  EXPECT_EQ(info.storageWidth, -1);
  EXPECT_EQ(info.imageWidth, 0);
  EXPECT_EQ(info.frameWidth, 16);  // frames stay
  EXPECT_EQ(screen_->sprites[7].pixels, nullptr);
}

TEST_F(ScreenObjectTest, LoadingSpritesAndSurfacesFromFiles) {
  TemporaryDirectory dir;
  const std::string good = dir.Path() + "/good.png";
  // Two rows of three RGBA pixels: red, fully transparent and blue, then three opaque dark pixels.
  const uint8_t rgba[] = {255, 0, 0, 255, 0, 0, 0, 0, 0, 255, 0, 255, 1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255};
  ASSERT_TRUE(WritePngFile(good, 3, 2, PNG_FORMAT_RGBA, rgba));
  const std::string bad = dir.WriteFile("bad.png", "not a picture");

  testing::internal::CaptureStdout();
  // The key 0x8000FF is stored as 0xF810, so the transparent pixel takes that value.
  EXPECT_EQ(screen_->LoadSprite(4, good.c_str(), 0x8000FF), 1);
  const SpriteInfo& info = screen_->spriteInfo[4];
  EXPECT_EQ(info.storageWidth, 3);
  EXPECT_EQ(info.imageHeight, 2);
  EXPECT_EQ(screen_->sprites[4].pixels[0], 0xF800);
  EXPECT_EQ(screen_->sprites[4].pixels[1], 0xF810);  // transparent: the key

  // A failed load clears the sprite slot, unlike LoadScreenSurface below, which keeps the previous
  // picture.
  EXPECT_EQ(screen_->LoadSprite(4, bad.c_str(), 0x8000FF), 0);
  EXPECT_EQ(info.storageWidth, -1);
  EXPECT_EQ(info.imageWidth, 0);
  EXPECT_EQ(screen_->sprites[4].pixels, nullptr);

  EXPECT_EQ(screen_->LoadScreenSurface(1, good.c_str()), 1);
  EXPECT_EQ(screen_->screenSurfaces[1].width, 3);
  EXPECT_EQ(screen_->LoadScreenSurface(1, bad.c_str()), 0);
  EXPECT_EQ(screen_->screenSurfaces[1].width, 3);  // as it was
  testing::internal::GetCapturedStdout();
}

TEST_F(ScreenObjectTest, SavedScreenAndSpriteReadBack) {
  TemporaryDirectory dir;
  // Blue 0x001F widens to 248 in the saved file; pixel 0 holds the stored key, so LoadBmp with the
  // same key 0x8000FF turns it transparent.
  FillBackPage(0x001F);
  gDisplay.backPage[0] = 0xF810;  // the key colour as the page stores it
  testing::internal::CaptureStdout();
  ASSERT_EQ(screen_->SaveScreen((dir.Path() + "/screen.bmp").c_str()), 1);
  RgbaImage image;
  ASSERT_EQ(image.LoadBmp((dir.Path() + "/screen.bmp").c_str(), 0x8000FF), 1);
  EXPECT_EQ(image.width, 320);
  EXPECT_EQ(image.height, 240);
  EXPECT_EQ(image.pixels[3], 0);    // the key pixel comes back transparent
  EXPECT_EQ(image.pixels[4 + 2], 248);
  EXPECT_EQ(image.pixels[4 + 3], 255);

  LoadCoded(9, 5, 3);
  // Narrowing the image width to 2 shows that SaveSprite writes imageWidth columns, not the 5
  // stored.
  screen_->spriteInfo[9].imageWidth = 2;  // only the image area is written
  ASSERT_EQ(screen_->SaveSprite(9, (dir.Path() + "/sprite.png").c_str()), 1);
  testing::internal::GetCapturedStdout();
  const DecodedPng png = ReadPngAsRgba(dir.Path() + "/sprite.png");
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.width, 2);
  EXPECT_EQ(png.height, 3);
  EXPECT_EQ(png.At(1, 2)[0], 8);  // red of coded (1, 2)
  EXPECT_EQ(png.At(1, 2)[1], 8);
}

TEST_F(ScreenObjectTest, SavingAnEmptySpriteWritesAnImageOfNoPixels) {
  TemporaryDirectory dir;
  // Both files start with old text so an untouched file can be told apart from a rewritten one.
  const std::string bmp = dir.WriteFile("empty.bmp", "an older picture");
  const std::string png = dir.WriteFile("empty.png", "an older picture");
  testing::internal::CaptureStdout();
  // Slot 7 was never loaded: BMP writes a header-only file and reports success, while PNG reports
  // failure and leaves its file alone.
  EXPECT_EQ(screen_->SaveSprite(7, bmp.c_str()), 1);
  EXPECT_EQ(screen_->SaveSprite(7, png.c_str()), 0);
  testing::internal::GetCapturedStdout();

  const std::string header = ReadFile(bmp);
  ASSERT_EQ(header.size(), 54u);
  // Reads a 4-byte little-endian header field at the given BMP offset.
  const auto field = [&header](size_t offset) {
    return LoadLittleEndian(reinterpret_cast<const uint8_t*>(header.data()) + offset, 4);
  };
  EXPECT_EQ(header.substr(0, 2), "BM");
  EXPECT_EQ(field(2), 54u);   // file size
  EXPECT_EQ(field(10), 54u);  // pixels start after the header
  EXPECT_EQ(field(18), 0u);   // width
  EXPECT_EQ(field(22), 0u);   // height
  EXPECT_EQ(ReadFile(png), "an older picture") << "a PNG cannot hold an empty image";
}

TEST_F(ScreenObjectTest, DestroyingReleasesEverySprite) {
  // 65535 is the highest accepted slot, so the destructor's release has to reach the end of the
  // sprite array.
  LoadCoded(65535, 4, 4);
  const uint16_t* pixels = screen_->sprites[65535].pixels;
  screen_->NewScreen(0, 12, 4, 4);
  screen_->UseScreen(0);
  screen_.reset();
  // An upper-memory size of 0 shows the block was freed.
  EXPECT_EQ(GetUpperSize(const_cast<uint16_t*>(pixels)), 0);
  EXPECT_EQ(gDisplay.clipWidth, 320);  // the active target was ended
}

}  // namespace
