/*
 * Tests the display driver against the fixture's pages and registers. It covers Init's page
 * layout, the cleared back page and the buffers handed to the software GL, then flipping,
 * clearing, rectangle fills clipped to the viewport and lines cut only by the page. It also checks
 * blend modes and their pixel writers, blits from upper memory with and without a colour key,
 * quarter-turn rotation, and the size, clock and teardown settings.
 */
#include "devices/gp2x_display.h"

#include <gtest/gtest.h>

#include <vector>

#include "devices/pixel_writers.h"
#include "devices/upper_memory.h"
#include "platform/display_hardware.h"
#include "platform/handheld_screen.h"
#include "platform/mmsp2_registers.h"
#include "swgl/swr_context.h"
#include "tests/gfx2d/gfx2d_fixture.h"

namespace {

// Scans the first count columns of row y from left to right, so the result is ascending and
// compares directly with Range.
class DisplayTest : public DisplayFixture {
 protected:
  // Which of the first columns of a row hold the colour.
  static std::vector<int> ColumnsHolding(int y, uint16_t colour, int count = 40) {
    std::vector<int> columns;
    for (int x = 0; x < count; ++x) {
      if (Back(x, y) == colour) columns.push_back(x);
    }
    return columns;
  }
};

std::vector<int> Range(int first, int last) {
  std::vector<int> values;
  for (int v = first; v <= last; ++v) values.push_back(v);
  return values;
}

TEST_F(DisplayTest, InitShowsPageZeroAndDrawsIntoAClearedPageOne) {
  ASSERT_TRUE(gDisplay.Init(320, 240, 0));
  EXPECT_EQ(ShownPage(), gDisplay.frontPage);
  EXPECT_EQ(UpperToPhysical(gDisplay.frontPage), 0x3101000u);
  EXPECT_EQ(UpperToPhysical(gDisplay.backPage), 0x3381000u);
  EXPECT_EQ(std::count(gDisplay.backPage, gDisplay.backPage + 320 * 240, 0), 320 * 240);
  EXPECT_EQ(ReadDisplayRegister(kRegCpuPll), 0x5904);
  EXPECT_EQ(ReadDisplayRegister(kRegClockEnableMask), 0xFFFF);
  EXPECT_NE(ReadDisplayRegister(kRegClockEnable) & 0x0400, 0);
  // Two bytes per pixel, one uint16_t depth value each, makes 153600 bytes.
  EXPECT_EQ(GetUpperSize(gDisplay.depthBuffer), 320 * 240 * 2);
  EXPECT_EQ(gSwrContext.colorBuffer, gDisplay.backPage);
  EXPECT_EQ(gSwrContext.depthBuffer, gDisplay.depthBuffer);
  EXPECT_EQ(gSwrContext.pitch, 320);
  EXPECT_EQ(gDisplay.clipWidth, 320);
  EXPECT_EQ(gDisplay.clipHeight, 240);
}

TEST_F(DisplayTest, InitRefusesSizesThatDoNotFitAPage) {
  // A zero or negative side, or one pixel beyond 320 x 240, is refused.
  const int32_t sizes[][2] = {{0, 240}, {320, 0}, {321, 240}, {320, 241}, {-320, 240}};
  for (const auto& size : sizes) {
    // Whatever Init prints while refusing is captured and dropped.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(gDisplay.Init(size[0], size[1], 0)) << size[0] << "x" << size[1];
    testing::internal::GetCapturedStdout();
    // The released buffers are no longer the software GL's.
    EXPECT_EQ(gSwrContext.colorBuffer, nullptr);
    EXPECT_EQ(gSwrContext.depthBuffer, nullptr);
  }
}

TEST_F(DisplayTest, FlipShowsTheDrawnPageAndResetsTheBlendMode) {
  uint16_t* drawn = gDisplay.backPage;
  uint16_t* shown = gDisplay.frontPage;
  // A nonzero mode is set first so that Flip's reset to value 0 and the plain writer can be seen.
  gDisplay.SetBlendMode(-100);
  gDisplay.Flip();
  EXPECT_EQ(ShownPage(), drawn);
  EXPECT_EQ(gDisplay.backPage, shown);
  EXPECT_EQ(gSwrContext.colorBuffer, shown);
  EXPECT_EQ(gDisplay.blendValue, 0);
  EXPECT_EQ(gDisplay.pixelWriter, &WritePixelPlain);
  gDisplay.Flip();
  EXPECT_EQ(ShownPage(), shown);
  EXPECT_EQ(gDisplay.backPage, drawn);
}

TEST_F(DisplayTest, ShowFirstPageBringsPageZeroBack) {
  gDisplay.ShowFirstPage();
  EXPECT_EQ(UpperToPhysical(ShownPage()), 0x3101000u);
  gDisplay.FlipRaw();
  EXPECT_EQ(UpperToPhysical(ShownPage()), 0x3381000u);
  gDisplay.ShowFirstPage();
  EXPECT_EQ(UpperToPhysical(ShownPage()), 0x3101000u);
}

TEST_F(DisplayTest, ClearBlacksOutTheWholeBackPageOnly) {
  // The front page is filled so the test can see that Clear leaves it alone.
  std::fill(gDisplay.frontPage, gDisplay.frontPage + 320 * 240, kPageFill);
  gDisplay.Clear();
  EXPECT_EQ(std::count(gDisplay.backPage, gDisplay.backPage + 320 * 240, 0), 320 * 240);
  EXPECT_EQ(std::count(gDisplay.frontPage, gDisplay.frontPage + 320 * 240, kPageFill), 320 * 240);
}

TEST_F(DisplayTest, FillRectClipsToTheViewport) {
  struct Case {
    int32_t x, w;
    std::vector<int> filled;
  };
  const Case cases[] = {
      {20, -10, Range(10, 19)},  // a negative width extends to the left
      {-5, 10, Range(0, 4)},
      {3, 1, {3}},                // odd position, odd width
      {7, 6, Range(7, 12)},
      {320, 5, {}},               // right of the viewport
      {4, 0, {}},
  };
  // Rows 1 and 3 must stay clear, so a height of 1 reaches only row 2. x 20 with width -10 covers
  // columns 10 to 19, and x -5 with width 10 is cut to 0 to 4.
  for (const Case& c : cases) {
    // Refilled for each case so an earlier fill cannot show up in a later one.
    FillBackPage(kPageFill);
    gDisplay.FillRect(c.x, 2, c.w, 1, 0x1234);
    EXPECT_EQ(ColumnsHolding(2, 0x1234), c.filled) << "x " << c.x << " w " << c.w;
    EXPECT_TRUE(ColumnsHolding(1, 0x1234).empty());
    EXPECT_TRUE(ColumnsHolding(3, 0x1234).empty());
  }
}

TEST_F(DisplayTest, FillRectInAViewportOffTheTopLeft) {
  gDisplay.SetViewportArea(10, 20, 5, 3);
  // Coordinates are relative to the viewport at (10, 20) sized 5 x 3. The oversized fill therefore
  // covers only columns 10 to 14 of rows 20 to 22, and rows 18, 19, 23 and 24 stay empty.
  gDisplay.FillRect(-1, -1, 100, 100, 0x0F0F);
  for (int y = 18; y < 25; ++y) {
    EXPECT_EQ(ColumnsHolding(y, 0x0F0F), y >= 20 && y < 23 ? Range(10, 14) : std::vector<int>{}) << "row " << y;
  }
}

TEST_F(DisplayTest, ViewportNeverReachesOutsideThePage) {
  // 300 + 100 is cut to the page's 320, giving width 20; 230 + 100 is cut to 240, giving height
  // 10.
  gDisplay.SetViewportArea(300, 230, 100, 100);
  EXPECT_EQ(gDisplay.clipWidth, 20);
  EXPECT_EQ(gDisplay.clipHeight, 10);
  // The origin x of 400 is kept, while y -5 is raised to 0 and the width falls to 0, so the later
  // fill draws nothing.
  gDisplay.SetViewportArea(400, -5, 10, 10);
  EXPECT_EQ(gDisplay.originX, 400);
  EXPECT_EQ(gDisplay.originY, 0);
  EXPECT_EQ(gDisplay.clipWidth, 0);
  gDisplay.FillRect(0, 0, 10, 10, 0x1111);
  EXPECT_EQ(std::count(gDisplay.backPage, gDisplay.backPage + 320 * 240, 0x1111), 0);
}

TEST_F(DisplayTest, FillRectWithABlendModeGoesThroughThePixelWriter) {
  FillBackPage(0x0000);
  gDisplay.SetBlendMode(255);
  // The two fills overlap at column 2, which gets the add applied twice; column 4 lies past both.
  gDisplay.FillRect(1, 1, 2, 1, 0x0801);
  gDisplay.FillRect(2, 1, 2, 1, 0x0801);
  EXPECT_EQ(Back(1, 1), AddRgb565(0x0801, 0, 255));
  EXPECT_EQ(Back(2, 1), AddRgb565(0x0801, AddRgb565(0x0801, 0, 255), 255));
  EXPECT_EQ(Back(4, 1), 0);
}

TEST_F(DisplayTest, LinesFollowBresenhamAndAreCutToThePage) {
  struct Case {
    int32_t x0, y0, x1, y1;
    std::vector<std::pair<int, int>> points;
  };
  const Case cases[] = {
      {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {5, 5, 5, 5, {{5, 5}}},
      {2, 0, 0, 4, {{2, 0}, {2, 1}, {1, 2}, {1, 3}, {0, 4}}},
      {-2, 0, 1, 0, {{0, 0}, {1, 0}}},  // cut at the page's edge
  };
  for (const Case& c : cases) {
    FillBackPage(0);
    gDisplay.Line(c.x0, c.y0, c.x1, c.y1, 0xFFFF);
    std::vector<std::pair<int, int>> plotted;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (Back(x, y) == 0xFFFF) plotted.emplace_back(x, y);
      }
    }
    // Sorted by row, then column, which is the order in which the scan above collects plotted
    // points.
    auto expected = c.points;
    std::sort(expected.begin(), expected.end(),
              [](auto a, auto b) { return std::tie(a.second, a.first) < std::tie(b.second, b.first); });
    EXPECT_EQ(plotted, expected) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
  }
}

TEST_F(DisplayTest, LinesIgnoreTheViewportSize) {
  FillBackPage(0);
  // Lines are shifted by the viewport's origin but not cut by its 2 x 2 size: columns 0 to 5 of
  // row 0 land on columns 10 to 15 of row 10.
  gDisplay.SetViewportArea(10, 10, 2, 2);
  gDisplay.Line(0, 0, 5, 0, 0xFFFF);
  EXPECT_EQ(ColumnsHolding(10, 0xFFFF, 20), Range(10, 15));
  // y -10 plus the origin's 10 gives row 0; x from -11 to 400 moves to -1 to 410 and is cut to all
  // 320 columns.
  gDisplay.Line(-11, -10, 400, -10, 0xFFFF);  // leaves the page on both sides
  EXPECT_EQ(ColumnsHolding(0, 0xFFFF, 320).size(), 320u);
}

TEST(BlendModeTest, ValueIsClampedAndChoosesTheWriter) {
  struct Case {
    int32_t value;
    int32_t stored;
    PixelWriter writer;
  };
  // The cases fit the value being cut to its low 16 bits as a signed number, then clamped to
  // -255..255. So 65536 becomes 0 with the plain writer, 0x1FFFF becomes -1 with the blend writer,
  // and positive values choose add.
  const Case cases[] = {{300, 255, WritePixelAdd},  {-1000, -255, WritePixelBlend}, {65536, 0, WritePixelPlain},
                        {-256, -255, WritePixelBlend}, {1, 1, WritePixelAdd},        {0x1FFFF, -1, WritePixelBlend}};
  for (const Case& c : cases) {
    gDisplay.SetBlendMode(c.value);
    EXPECT_EQ(gDisplay.blendValue, c.stored) << c.value;
    EXPECT_EQ(gDisplay.pixelWriter, c.writer) << c.value;
  }
  // Set back to 0 so later tests on the shared gDisplay start with the plain writer.
  gDisplay.SetBlendMode(0);
}

TEST(PixelWriterTest, BlendAndAddPerField) {
  // The first colour's fields are scaled by amount / 256 and added to the second's, each
  // saturating. For example, 0x0842 at 128 has fields 1, 2, 2, which become 0, 1, 1, giving
  // 0x0021.
  EXPECT_EQ(AddRgb565(0xF800, 0xF800, 255), 0xF800);  // red saturates, nothing spills
  EXPECT_EQ(AddRgb565(0x001F, 0x0010, 128), 0x001F);
  EXPECT_EQ(AddRgb565(0x0842, 0x0000, 128), 0x0021);
  // A negative amount mixes the two colours. At -128, white's fields 31, 63, 31 over black become
  // 15, 31, 15, giving 0x7BEF.
  EXPECT_EQ(BlendRgb565(0xFFFF, 0x0000, -128), 0x7BEF);
  EXPECT_EQ(BlendRgb565(0x0000, 0xFFFF, -255), 0x0000);
  EXPECT_EQ(BlendRgb565(0xF800, 0x001F, -128), 0x780F);

  uint16_t pixel = 0xFFFF;
  gDisplay.SetBlendMode(-128);
  gDisplay.pixelWriter(&pixel, 0x0000);
  EXPECT_EQ(pixel, 0x7BEF);
  gDisplay.SetBlendMode(0);
  gDisplay.pixelWriter(&pixel, 0x1234);
  EXPECT_EQ(pixel, 0x1234);
}

TEST_F(DisplayTest, BlitsCopyFromUpperMemoryWithAndWithoutKey) {
  // A 5 x 3 source whose rows are 5 pixels (10 bytes) apart.
  auto* source = static_cast<uint16_t*>(UpperMalloc(5 * 3 * 2));
  ASSERT_NE(source, nullptr);
  for (int i = 0; i < 15; ++i) source[i] = static_cast<uint16_t>(0x100 + i);
  // The key sits at row 1, column 2, inside the area the first blit copies.
  source[7] = 0xF810;
  const uint32_t physical = UpperToPhysical(source);

  // Columns 1..3 of rows 1..2 to (3, 4): source rows are 10 bytes long,
  // so pixel (1, 1) starts a 32-bit word although its column is odd.
  gDisplay.Blit(physical, 1, 1, 10, 3, 4, 3, 2);
  // The checked window is one pixel wider than the copied 3 x 2 area on each side, so the border
  // must stay at kPageFill. Pixel (3, 4) must be source[6], and the key at (4, 4) is copied like
  // any other pixel.
  for (int y = 3; y < 7; ++y) {
    for (int x = 2; x < 7; ++x) {
      const bool inside = y >= 4 && y < 6 && x >= 3 && x < 6;
      EXPECT_EQ(Back(x, y), inside ? source[(y - 3) * 5 + (x - 2)] : kPageFill) << x << "," << y;
    }
  }
  // Copies row 1 of the source, pixels 5 to 9, to (10, 10). The key at column 2 is skipped, so
  // (12, 10) keeps the fill.
  gDisplay.BlitKeyed(physical, 0, 1, 10, 10, 10, 5, 1, 0xF810);
  EXPECT_EQ(Back(11, 10), source[6]);
  EXPECT_EQ(Back(12, 10), kPageFill);
  EXPECT_EQ(Back(13, 10), source[8]);
  UpperFree(source);
}

TEST_F(DisplayTest, RotatePageTurnsAQuarter) {
  for (const auto& size : {std::pair<int, int>{320, 240}, {7, 3}}) {
    ASSERT_TRUE(gDisplay.Init(size.first, size.second, 0));
    const int w = size.first, h = size.second;
    std::vector<uint16_t> pixels(w * h);
    for (int i = 0; i < w * h; ++i) pixels[i] = static_cast<uint16_t>(i);
    gDisplay.RotatePage(pixels.data());
    for (int y = 0; y < h; ++y) {
      // Pixel (x, y) of a page w wide ends at index (w - 1 - x) * h + y; for 7 x 3, pixel (0, 0)
      // goes to 18.
      for (int x = 0; x < w; ++x) EXPECT_EQ(pixels[(w - 1 - x) * h + y], static_cast<uint16_t>(y * w + x));
    }
  }
}

TEST(DisplaySettingsTest, SizeCpuClockAndTeardown) {
  Gp2xDisplay display;
  EXPECT_EQ(display.rotated, 1);
  // Register values set before Init, to be checked as restored after teardown.
  WriteDisplayRegister(kRegClockEnable, 0x0003);
  WriteDisplayRegister(kRegClockEnableMask, 0x1234);
  // With rotated set, GetSize reports the swapped 200 x 320.
  ASSERT_TRUE(display.Init(320, 200, 1));
  int32_t w = 0, h = 0;
  display.GetSize(w, h);
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 320);

  struct Clock {
    uint32_t megahertz;
    uint16_t word;
  };
  for (const Clock& c : {Clock{200, 0x4904}, Clock{239, 0x5904}, Clock{238, 0x5804}}) {
    display.SetCpuClock(c.megahertz);
    EXPECT_EQ(ReadDisplayRegister(kRegCpuPll), c.word) << c.megahertz;
  }
  // The destructor is run by hand and a new object is built in place, so teardown is tested and
  // the scope's own destruction still finds a live object.
  display.~Gp2xDisplay();
  new (&display) Gp2xDisplay();
  EXPECT_EQ(ReadDisplayRegister(kRegClockEnable), 0x0003);
  EXPECT_EQ(ReadDisplayRegister(kRegClockEnableMask), 0x1234);
  // After teardown the clock word equals the one the 200 MHz case gives.
  EXPECT_EQ(ReadDisplayRegister(kRegCpuPll), 0x4904);
}

}  // namespace
