/*
 * Checks the display controller: its vertical-sync flag, that its registers and the blitter's keep
 * what is written, which page the frame address shows, and saving the shown page as a PNG.
 */
#include "platform/handheld_screen.h"

#include <gtest/gtest.h>

#include "platform/display_hardware.h"
#include "platform/mmsp2_registers.h"
#include "platform/physical_memory.h"
#include "tests/support/png_file.h"
#include "tests/support/subprocess.h"

namespace {

constexpr uint32_t kPage = 0x3101000;

// The physical frame address is split across two 16-bit registers, low half first.
void ShowFrameAddress(uint32_t physical) {
  WriteDisplayRegister(kRegFrameLow, static_cast<uint16_t>(physical & 0xFFFF));
  WriteDisplayRegister(kRegFrameHigh, static_cast<uint16_t>(physical >> 16));
}

// Two reads in a row must see opposite flag values.
TEST(DisplayControllerTest, VerticalSyncFlagChangesAtEveryRead) {
  const bool first = (ReadDisplayRegister(kRegStatus) & kStatusVerticalSync) != 0;
  const bool second = (ReadDisplayRegister(kRegStatus) & kStatusVerticalSync) != 0;
  EXPECT_NE(first, second);
}

TEST(DisplayControllerTest, RegistersKeepWhatIsWritten) {
  WriteDisplayRegister(kRegCpuPll, 0x5904);
  EXPECT_EQ(ReadDisplayRegister(kRegCpuPll), 0x5904);
  WriteBlitterRegister(kBlitSourceStride, 0x12345678);
  EXPECT_EQ(ReadBlitterRegister(kBlitSourceStride), 0x12345678u);
  // Offsets outside the windows or between registers are ignored.
  WriteDisplayRegister(0x10000, 1);
  WriteBlitterRegister(0x101, 1);
  EXPECT_EQ(ReadDisplayRegister(0x10000), 0);
  EXPECT_EQ(ReadBlitterRegister(0x101), 0u);
}

TEST(HandheldScreenTest, ShowsThePageTheFrameAddressNames) {
  ASSERT_TRUE(OpenPhysicalMemory());
  ShowFrameAddress(kPage);
  EXPECT_EQ(ShownPage(), MapPhysicalMemory(kPage, 2));
  ShowFrameAddress(0x1000);  // not in upper memory: nothing to show
  EXPECT_EQ(ShownPage(), nullptr);
  EXPECT_FALSE(SaveShownPage("/nonexistent-dir/shot.png"));
}

TEST(HandheldScreenTest, SavesTheShownPageAsPng) {
  ASSERT_TRUE(OpenPhysicalMemory());
  auto* page = static_cast<uint16_t*>(MapPhysicalMemory(kPage, kScreenWidth * kScreenHeight * 2));
  // Clearing the page makes every pixel not set below read black, as (1, 0) checks.
  std::fill(page, page + kScreenWidth * kScreenHeight, 0);
  page[0] = 0xF800;                      // red
  page[kScreenWidth * 239 + 319] = 0x07E0;  // green, last pixel
  page[kScreenWidth * 10 + 20] = 0xFFFF;
  ShowFrameAddress(kPage);

  TemporaryDirectory dir;
  ASSERT_TRUE(SaveShownPage((dir.Path() + "/shot.png").c_str()));
  const DecodedPng png = ReadPngAsRgba((dir.Path() + "/shot.png"));
  ASSERT_TRUE(png.ok);
  ASSERT_EQ(png.width, 320);
  ASSERT_EQ(png.height, 240);
  struct Pixel {
    int x, y;
    uint8_t r, g, b;
  };
  // Each 5-bit red or blue is shifted left by 3 and the 6-bit green by 2, so full values give 248
  // and 252, not 255. Every pixel is opaque.
  const Pixel expected[] = {{0, 0, 248, 0, 0}, {319, 239, 0, 252, 0}, {20, 10, 248, 252, 248}, {1, 0, 0, 0, 0}};
  for (const Pixel& p : expected) {
    const uint8_t* got = png.At(p.x, p.y);
    EXPECT_EQ(got[0], p.r) << p.x << "," << p.y;
    EXPECT_EQ(got[1], p.g) << p.x << "," << p.y;
    EXPECT_EQ(got[2], p.b) << p.x << "," << p.y;
    EXPECT_EQ(got[3], 255);
  }
}

}  // namespace
