/*
 * Checks the blitter engine by writing its registers the way the display code does and reading
 * back the 16-bit pixels it leaves in mapped physical memory. RunOperation turns one Operation
 * into register writes and finishes with the start write. BlitterEngineTest fills a source area
 * with distinct pixels and the destination with 0xEEEE, so any pixel written by mistake, or left
 * unwritten, stands out. BlitterShortcutTest runs thousands of seeded random operations twice on
 * the same bytes, once through RunBlitterOperation and once through
 * RunBlitterOperationPixelByPixel, and requires both to write every byte the same.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display_hardware.h"
#include "platform/mmsp2_registers.h"
#include "platform/pc_blitter_engine.h"
#include "platform/physical_memory.h"

namespace {

// Source and destination areas lie 1 MiB apart, so a kArea-byte operation on one never reaches the
// other.
constexpr uint32_t kSource = 0x2000000;
constexpr uint32_t kDestination = 0x2100000;
constexpr uint32_t kArea = 0x10000;

// Each area is kArea bytes, which is kArea / 2 pixels.
uint16_t* PixelsAt(uint32_t physical) { return static_cast<uint16_t*>(MapPhysicalMemory(physical, kArea)); }

// Addresses and strides are in bytes. The low byte of control is the raster operation; pattern and
// foreground default to zero for plain copies.
struct Operation {
  uint32_t destination, destinationStride;
  uint32_t source, sourceStride;
  uint32_t width, height;
  uint32_t control;
  uint32_t patternControl = 0;
  uint32_t foreground = 0;
};

// Programs the registers as the display does: word addresses with the odd
// flag for a pixel in the second half of its word.
void RunOperation(const Operation& op) {
  // The address is rounded down to its 4-byte word, and bit 1 picks the pixel within it. For
  // example, kDestination + 10 writes word +8 with the odd flag set, which is pixel 5.
  WriteBlitterRegister(kBlitDestAddress, op.destination & ~3u);
  WriteBlitterRegister(kBlitDestControl, 0x20 | ((op.destination & 2) != 0 ? kBlitOddPixel : 0));
  WriteBlitterRegister(kBlitDestStride, op.destinationStride);
  WriteBlitterRegister(kBlitSourceAddress, op.source & ~3u);
  WriteBlitterRegister(kBlitSourceControl, 0x1A0 | ((op.source & 2) != 0 ? kBlitOddPixel : 0));
  WriteBlitterRegister(kBlitSourceStride, op.sourceStride);
  WriteBlitterRegister(kBlitPatternControl, op.patternControl);
  WriteBlitterRegister(kBlitForeground, op.foreground);
  // Height goes in the upper 16 bits and width in the lower 16.
  WriteBlitterRegister(kBlitSize, op.height << 16 | op.width);
  WriteBlitterRegister(kBlitControl, op.control);
  // Start is written last, so the operation runs with every other register already set.
  WriteBlitterRegister(kBlitStatus, kBlitStart);
}

class BlitterEngineTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenPhysicalMemory());
    source_ = PixelsAt(kSource);
    destination_ = PixelsAt(kDestination);
    // 0x1000 + i gives every source pixel its own value, so a pixel copied from the wrong place
    // cannot match.
    for (uint32_t i = 0; i < kArea / 2; ++i) source_[i] = static_cast<uint16_t>(0x1000 + i);
    std::fill(destination_, destination_ + kArea / 2, 0xEEEE);
  }

  uint16_t* source_ = nullptr;
  uint16_t* destination_ = nullptr;
};

TEST(RasterOperationTest, EveryResultBitFollowsTheOperationTable) {
  struct Case {
    uint8_t operation;
    uint16_t expected;
  };
  // Across each byte these three values take every pattern/source/destination bit combination
  // once. Bit i of the result is therefore bit i of the operation, and the result repeats the
  // operation byte: 0x33 gives 0x3333 and 0xB8 gives 0xB8B8.
  const uint16_t p = 0xF0F0, s = 0xCCCC, d = 0xAAAA;
  const Case cases[] = {{0xCC, s},          {0xF0, p},          {0xAA, d},         {0x00, 0x0000},
                        {0xFF, 0xFFFF},     {0x66, s ^ d},      {0x88, s & d},     {0x5A, p ^ d},
                        {0x33, 0x3333},     {0xEE, s | d},      {0xB8, 0xB8B8}};
  for (const Case& c : cases) {
    EXPECT_EQ(ApplyRasterOperation(c.operation, p, s, d), c.expected) << std::hex << int(c.operation);
  }
}

TEST_F(BlitterEngineTest, CopiesRowsWithOddStartsWidthsAndStrides) {
  // Source pixel 3 of each 26-byte row (odd, second half of a word) to
  // destination pixel 5 of each 640-byte row, 7 pixels by 3 rows.
  RunOperation({kDestination + 10, 640, kSource + 6, 26, 7, 3, 0x7CC});
  // Row 3 and columns 12 to 15 lie outside the 7 by 3 rectangle and must still read 0xEEEE.
  for (uint32_t row = 0; row < 4; ++row) {
    for (uint32_t column = 0; column < 16; ++column) {
      // A 640-byte destination row is 320 pixels.
      const uint16_t got = destination_[row * 320 + column];
      const bool inside = row < 3 && column >= 5 && column < 12;
      // A 26-byte source row is 13 pixels. Row 1, column 5 wants source_[13 + 3].
      const uint16_t want = inside ? source_[row * 13 + 3 + (column - 5)] : 0xEEEE;
      EXPECT_EQ(got, want) << "row " << row << " column " << column;
    }
  }
}

TEST_F(BlitterEngineTest, TransparentColourLeavesTheDestination) {
  source_[1] = 0xF810;
  source_[2] = 0xF810;
  // The key colour sits in the upper 16 bits of control. Source pixels 1 and 2 equal it, so those
  // two are skipped.
  RunOperation({kDestination, 640, kSource, 640, 4, 1, 0xF810u << 16 | 0xFCC});
  EXPECT_EQ(destination_[0], source_[0]);
  EXPECT_EQ(destination_[1], 0xEEEE);
  EXPECT_EQ(destination_[2], 0xEEEE);
  EXPECT_EQ(destination_[3], source_[3]);
}

TEST_F(BlitterEngineTest, SolidPatternFillsTheRectangle) {
  // Destination + 2 is pixel 1. The source address is 0 because the fill takes its colour from the
  // foreground, not from the source.
  RunOperation({kDestination + 2, 640, 0, 0, 3, 2, 0x7F0, 0x30, 0x1234});
  const uint16_t expectedRow[] = {0xEEEE, 0x1234, 0x1234, 0x1234, 0xEEEE};
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 5; ++column) EXPECT_EQ(destination_[row * 320 + column], expectedRow[column]);
  }
  // Row 2 lies below the two-row rectangle.
  EXPECT_EQ(destination_[2 * 320 + 1], 0xEEEE);
}

TEST_F(BlitterEngineTest, CombinesPatternSourceAndDestinationBitByBit) {
  destination_[0] = 0xAAAA;
  source_[0] = 0xCCCC;
  // Operation 0xB8 applied to these three values gives the same 0xB8B8 as in the table test.
  RunOperation({kDestination, 640, kSource, 640, 1, 1, 0x7B8, 0x30, 0xF0F0});
  EXPECT_EQ(destination_[0], 0xB8B8);
}

TEST_F(BlitterEngineTest, OperationsReachingOutsideUpperMemoryDoNothing) {
  const std::vector<uint16_t> before(destination_, destination_ + kArea / 2);
  const Operation outside[] = {
      {0x1000000, 640, kSource, 640, 4, 4, 0x7CC},                 // destination below upper memory
      {0x3FFFFFC, 640, kSource, 640, 4, 4, 0x7CC},                 // destination runs past the end
      {kDestination, 640, 0x3FFFF00, 640, 4, 4, 0x7CC},           // source runs past the end
      {kDestination, 0x40000000, kSource, 640, 1, 0xFFFF, 0x7F0}, // a stride that leaves the window
  };
  // Every case must be refused in full, so the whole destination area must match its snapshot.
  for (const Operation& op : outside) RunOperation(op);
  EXPECT_EQ(std::vector<uint16_t>(destination_, destination_ + kArea / 2), before);
}

TEST_F(BlitterEngineTest, UnusedSourceIsNeverRead) {
  // A fill names a stale source address outside upper memory; it is not
  // needed by the operation, so the fill still happens.
  RunOperation({kDestination, 640, 0x1000, 640, 2, 1, 0x7F0, 0x30, 0x4321});
  EXPECT_EQ(destination_[0], 0x4321);
  EXPECT_EQ(destination_[1], 0x4321);
}

TEST_F(BlitterEngineTest, EmptySizeDoesNothingAndTheBlitterReadsIdle) {
  RunOperation({kDestination, 640, kSource, 640, 0, 5, 0x7CC});
  RunOperation({kDestination, 640, kSource, 640, 5, 0, 0x7CC});
  EXPECT_EQ(destination_[0], 0xEEEE);
  // The busy bit is clear after both empty operations.
  EXPECT_EQ(ReadBlitterRegister(kBlitStatus) & kBlitBusy, 0u);
}

// The row-wise shortcuts against the general pixel-by-pixel path: random
// operations on one small area, so that source and destination often
// overlap (in either direction), with odd first pixels, strides shorter
// than a row or odd, and key colours that occur in the source.
class BlitterShortcutTest : public testing::Test {
 protected:
  static constexpr uint32_t kArea = 0x1000;
  // This area lies apart from the two above, so their contents do not matter here.
  static constexpr uint32_t kBase = 0x2200000;

  void SetUp() override {
    ASSERT_TRUE(OpenPhysicalMemory());
    area_ = static_cast<uint8_t*>(MapPhysicalMemory(kBase, kArea));
    ASSERT_NE(area_, nullptr);
  }

  // A random operation that stays inside the area, described for a
  // failure message.
  std::string RandomOperation(uint32_t* registers) {
    // Three fixed operations plus one random byte. The choice at the control line picks each of
    // the four with equal chance.
    const uint8_t operations[] = {kRopSourceCopy, kRopPatternCopy, kRopDestination,
                                  static_cast<uint8_t>(Random(0, 255))};
    // One width in four is long (60 to 320 pixels); the rest are 1 to 40.
    const uint32_t width = Random(0, 3) == 0 ? Random(60, 320) : Random(1, 40);
    const uint32_t height = Random(1, 8);
    const uint32_t destinationStride = RandomStride(width, height);
    const uint32_t sourceStride = RandomStride(width, height);
    const uint32_t destination = RandomStart(width, height, destinationStride);
    const uint32_t source = RandomStart(width, height, sourceStride);
    // The key is drawn from the area's own palette, so transparent operations often meet it.
    const uint16_t key = palette_[Random(0, 3)];
    const uint32_t control = static_cast<uint32_t>(key) << 16 | (Random(0, 1) != 0 ? kBlitTransparent : 0) |
                             operations[Random(0, 3)];
    // Registers are indexed by byte offset / 4. Zeroing first leaves every register not set here
    // at zero.
    std::fill(registers, registers + kBlitterWindowSize / 4, 0u);
    registers[kBlitDestAddress / 4] = destination & ~3u;
    registers[kBlitDestControl / 4] = 0x20 | ((destination & 2) != 0 ? kBlitOddPixel : 0);
    registers[kBlitDestStride / 4] = destinationStride;
    registers[kBlitSourceAddress / 4] = source & ~3u;
    registers[kBlitSourceControl / 4] = 0x1A0 | ((source & 2) != 0 ? kBlitOddPixel : 0);
    registers[kBlitSourceStride / 4] = sourceStride;
    registers[kBlitPatternControl / 4] = Random(0, 1) != 0 ? 0x30 : 0;
    registers[kBlitForeground / 4] = palette_[Random(0, 3)];
    registers[kBlitSize / 4] = height << 16 | width;
    registers[kBlitControl / 4] = control;
    std::ostringstream text;
    text << std::hex << "control " << control << " size " << width << "x" << height << " destination "
         << destination << "/" << destinationStride << " source " << source << "/" << sourceStride;
    return text.str();
  }

  // The area filled with a few colours, so that keys hit often.
  std::vector<uint8_t> RandomArea() {
    // A fresh four-colour palette each round.
    for (uint16_t& colour : palette_) colour = static_cast<uint16_t>(Random(0, 0xFFFF));
    std::vector<uint8_t> bytes(kArea);
    for (uint32_t i = 0; i < kArea; i += 2) {
      const uint16_t colour = palette_[Random(0, 3)];
      std::memcpy(&bytes[i], &colour, 2);
    }
    return bytes;
  }

  // Both runs start from the same bytes, and each result is copied out before the next run
  // overwrites the area.
  std::vector<uint8_t> RunOn(const std::vector<uint8_t>& start, void (*run)(const uint32_t*),
                             const uint32_t* registers) {
    std::memcpy(area_, start.data(), kArea);
    run(registers);
    return std::vector<uint8_t>(area_, area_ + kArea);
  }

 private:
  // Both bounds are inclusive.
  uint32_t Random(uint32_t low, uint32_t high) { return std::uniform_int_distribution<uint32_t>(low, high)(random_); }
  // Just a row (rows one after the other), a little more, or less (rows
  // overlap); odd at times.
  uint32_t RandomStride(uint32_t width, uint32_t height) {
    // Caps the stride so that height rows still fit below kArea - 2 bytes. For example, width 40
    // and height 8 give (4096 - 2 - 80) / 8 = 501.
    const uint32_t longest = (kArea - 2 - width * 2) / height;
    // The third choice can be zero or odd, and less than a row, so rows may overlap or start on an
    // odd byte.
    const uint32_t strides[] = {width * 2, width * 2 + Random(1, 9), Random(0, width * 2)};
    return std::min(strides[Random(0, 2)], longest);
  }
  uint32_t RandomStart(uint32_t width, uint32_t height, uint32_t stride) {
    // The span is the bytes from the first pixel to the end of the last row. Drawing the offset in
    // pixels keeps the start even.
    const uint32_t span = (height - 1) * stride + width * 2;
    return kBase + Random(0, (kArea - 2 - span) / 2) * 2;
  }

  // A fixed seed makes every run draw the same 3000 operations, so a failing round can be
  // repeated.
  std::mt19937 random_{20261214};
  uint16_t palette_[4] = {};
  uint8_t* area_ = nullptr;
};

TEST_F(BlitterShortcutTest, RowShortcutsWriteEveryByteAsThePixelByPixelPath) {
  // One word for each register in the window.
  uint32_t registers[kBlitterWindowSize / 4];
  for (int round = 0; round < 3000; ++round) {
    const std::vector<uint8_t> start = RandomArea();
    const std::string operation = RandomOperation(registers);
    const std::vector<uint8_t> shortcut = RunOn(start, RunBlitterOperation, registers);
    const std::vector<uint8_t> reference = RunOn(start, RunBlitterOperationPixelByPixel, registers);
    ASSERT_EQ(shortcut, reference) << "round " << round << ": " << operation;
  }
}

}  // namespace
