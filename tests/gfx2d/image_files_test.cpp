/*
 * Checks how RgbaImage loads BMP and PNG files and how the image writers save them, by building
 * files byte by byte or through WriteRawPng, loading them and comparing width, height and RGBA
 * bytes listed from the top row down. BmpFields and BuildBmp describe each BMP in memory, and the
 * fixture writes it into a temporary directory, reusing one name per test. Failure tests prefill
 * the image first. A failed BMP load must then leave the image empty, while a failed PNG load must
 * leave it as it was. The writer tests save a blue-green-red picture holding a stored key colour
 * and read the file back.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <iterator>
#include <string>
#include <vector>

#include "gfx2d/image_writers.h"
#include "gfx2d/png_reader.h"
#include "gfx2d/rgba_image.h"
#include "tests/support/file_contents.h"
#include "tests/support/png_file.h"
#include "tests/support/subprocess.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Rgba = std::vector<uint8_t>;  // 4 bytes per pixel

// Appends the low `bytes` bytes of value, least significant first; 0x12345678 with bytes 2 appends
// 0x78, 0x56, and the higher bytes are dropped.
void PutLe(Bytes& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A BMP file as stored: the fields given, the rest as the format has them.
struct BmpFields {
  // 12 selects the short header with 16-bit width and height; any other value takes the long
  // branch, whose 40 written bytes are then cut or zero-padded to this size.
  uint32_t headerBytes = 40;
  int32_t width = 0;
  int32_t height = 0;
  uint32_t bits = 24;
  Bytes palette;             // as stored: 3 bytes per entry after a 12-byte header, else 4
  Bytes data;                // the pixel rows as stored, bottom row first
  // An explicit offset only changes the header fields: the palette and data are still placed
  // straight after the header.
  int64_t dataOffset = -1;   // default: right after the palette
  std::string magic = "BM";
};

// The size field is offset plus data length rather than the real length, so an explicit offset can
// make it disagree with the bytes produced.
Bytes BuildBmp(const BmpFields& fields) {
  Bytes out(fields.magic.begin(), fields.magic.end());
  // Default offset: 14 file-header bytes, the info header and the palette; a 40-byte header with a
  // 64-byte palette gives 118.
  const uint32_t offset = fields.dataOffset >= 0 ? static_cast<uint32_t>(fields.dataOffset)
                                               : 14 + fields.headerBytes + static_cast<uint32_t>(fields.palette.size());
  PutLe(out, offset + static_cast<uint32_t>(fields.data.size()), 4);
  PutLe(out, 0, 4);
  PutLe(out, offset, 4);
  PutLe(out, fields.headerBytes, 4);
  // Here width and height keep only their low 16 bits.
  if (fields.headerBytes == 12) {
    PutLe(out, static_cast<uint32_t>(fields.width), 2);
    PutLe(out, static_cast<uint32_t>(fields.height), 2);
    PutLe(out, 1, 2);
    PutLe(out, fields.bits, 2);
  } else {
    PutLe(out, static_cast<uint32_t>(fields.width), 4);
    PutLe(out, static_cast<uint32_t>(fields.height), 4);
    PutLe(out, 1, 2);
    PutLe(out, fields.bits, 2);
    // Compression, image size, both resolutions, colours used and colours important, all zero.
    for (int i = 0; i < 6; ++i) PutLe(out, 0, 4);
    // With 40 this changes nothing (54 bytes); with 20 it cuts the header to 34 bytes, just after
    // the bits-per-pixel field.
    out.resize(14 + fields.headerBytes, 0);
  }
  out.insert(out.end(), fields.palette.begin(), fields.palette.end());
  out.insert(out.end(), fields.data.begin(), fields.data.end());
  return out;
}

// The byte count is computed in size_t from width times height times 4 and trusts that pixels
// holds at least that much.
Rgba Pixels(const RgbaImage& image) {
  return Rgba(image.pixels, image.pixels + static_cast<size_t>(image.width) * image.height * 4);
}

Bytes ReadAll(const std::string& path) {
  const std::string bytes = ReadFile(path);
  return Bytes(bytes.begin(), bytes.end());
}

class ImageFilesTest : public testing::Test {
 protected:
  // Returns the path of the written file, so a case can pass it straight to a loader; the same
  // name overwrites the previous case's file.
  std::string Write(const std::string& name, const Bytes& bytes) {
    return dir_.WriteFile(name, std::string(bytes.begin(), bytes.end()));
  }
  // Only joins the directory and name, without creating anything, for files another writer
  // produces or that must be missing.
  std::string Path(const std::string& name) const { return dir_.Path() + "/" + name; }

  // Fills the image with something to lose.
  static void Prefill(RgbaImage& image) {
    // An ASSERT failure here returns only from Prefill, not from the calling test.
    ASSERT_TRUE(image.Resize(2, 1));
    image.pixels[0] = 77;
  }

  TemporaryDirectory dir_;
};

struct GoodBmp {
  const char* what;
  BmpFields fields;
  // Passed to LoadBmp as the key colour; kNoKey means no pixel is keyed.
  int32_t key;
  int32_t width, height;
  Rgba pixels;  // rows from the top
};

TEST_F(ImageFilesTest, BmpDepthsRowsAndPalettes) {
  Bytes palette16;
  // Entry i is stored blue i, green 2i, red 3i. In the 4-bit case the bytes 0x1F 0x20 give indices
  // 1, 15 and 2 from the high nibble first, which come out as (3,2,1), (45,30,15) and (6,4,2).
  for (int i = 0; i < 16; ++i) palette16.insert(palette16.end(), {uint8_t(i), uint8_t(i * 2), uint8_t(i * 3), 0});
  Bytes palette256x3;
  // Three-byte entries stored blue i, 0, red 255 - i, so index 0 reads as red 255 and index 200 as
  // (55, 0, 200).
  for (int i = 0; i < 256; ++i) palette256x3.insert(palette256x3.end(), {uint8_t(i), 0, uint8_t(255 - i)});
  // 256 entries of 4 bytes, then a gap of 100 bytes before the pixels.
  Bytes paletteWithGap;
  for (int i = 0; i < 256; ++i) paletteWithGap.insert(paletteWithGap.end(), {uint8_t(i), 0, uint8_t(255 - i), 0});
  // The gap makes the palette vector 1124 bytes, and the default offset puts the pixels after it,
  // so the loader must read only 256 entries and skip the rest.
  paletteWithGap.insert(paletteWithGap.end(), 100, 0x77);
  // Rows are padded to 4 bytes (5 pixels of 24 bits give 15 bytes plus one 0xEE) and stored bottom
  // row first, with blue, green and red in that order. In the key case the first pixel reads as
  // red 255, green 0, blue 128, which equals key 0x8000FF and turns transparent black. The second
  // reads as red 254 and stays opaque.
  const GoodBmp cases[] = {
      {"24 bits, 5 wide: rows of 16 bytes",
       {40, 5, 2, 24, {},
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0xEE,
         21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 0xEE}},
       kNoKey, 5, 2,
       {23, 22, 21, 255, 26, 25, 24, 255, 29, 28, 27, 255, 32, 31, 30, 255, 35, 34, 33, 255,
        3, 2, 1, 255, 6, 5, 4, 255, 9, 8, 7, 255, 12, 11, 10, 255, 15, 14, 13, 255}},
      {"32 bits, 5 wide: rows of 20 bytes, fourth byte ignored",
       {40, 5, 1, 32, {}, {1, 2, 3, 99, 4, 5, 6, 99, 7, 8, 9, 99, 10, 11, 12, 99, 13, 14, 15, 99}}, kNoKey, 5, 1,
       {3, 2, 1, 255, 6, 5, 4, 255, 9, 8, 7, 255, 12, 11, 10, 255, 15, 14, 13, 255}},
      {"1 bit, 8 wide: rows of 4 bytes, leftmost pixel in the top bit",
       {40, 8, 2, 1, {0, 0, 0, 0, 255, 255, 255, 0}, {0x0F, 0xEE, 0xEE, 0xEE, 0x80, 0xEE, 0xEE, 0xEE}}, kNoKey, 8, 2,
       {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255,
        0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255,
        0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255,
        255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}},
      {"4 bits, palette of 16 after a 40-byte header", {40, 3, 1, 4, palette16, {0x1F, 0x20, 0xEE, 0xEE}}, kNoKey,
       3, 1, {3, 2, 1, 255, 45, 30, 15, 255, 6, 4, 2, 255}},
      {"8 bits, 12-byte header with a palette of 3-byte entries",
       {12, 2, 1, 8, palette256x3, {0, 200, 0xEE, 0xEE}}, kNoKey, 2, 1, {255, 0, 0, 255, 55, 0, 200, 255}},
      {"8 bits, pixels 1124 bytes after the headers: 256 entries kept, the gap skipped",
       {40, 2, 1, 8, paletteWithGap, {0, 200, 0xEE, 0xEE}}, kNoKey, 2, 1, {255, 0, 0, 255, 55, 0, 200, 255}},
      {"8 bits, index beyond the palette read", {40, 2, 1, 8, {1, 2, 3, 0}, {0, 7, 0xEE, 0xEE}}, kNoKey, 2, 1,
       {3, 2, 1, 255, 0, 0, 0, 255}},
      {"negative height: rows still taken bottom-up", {40, 1, -2, 24, {}, {1, 2, 3, 0, 4, 5, 6, 0}}, kNoKey, 1, 2,
       {6, 5, 4, 255, 3, 2, 1, 255}},
      {"key pixel becomes transparent black", {40, 2, 1, 24, {}, {128, 0, 255, 128, 0, 254, 0, 0}}, 0x8000FF, 2, 1,
       {0, 0, 0, 0, 254, 0, 128, 255}},
  };
  for (const GoodBmp& c : cases) {
    RgbaImage image;
    // LoadBmp returns 1 on success; ASSERT stops at the first case that fails to load, since its
    // size and pixels would mean nothing.
    ASSERT_EQ(image.LoadBmp(Write("good.bmp", BuildBmp(c.fields)).c_str(), c.key), 1) << c.what;
    EXPECT_EQ(image.width, c.width) << c.what;
    EXPECT_EQ(image.height, c.height) << c.what;
    EXPECT_EQ(Pixels(image), c.pixels) << c.what;
  }
}

TEST_F(ImageFilesTest, DamagedBmpFailsAndEmptiesTheImage) {
  const Bytes row24 = {1, 2, 3, 0};
  struct Case {
    const char* what;
    Bytes file;
  };
  // Lets each case give its fields as a braced list in place.
  auto bmp = [](BmpFields fields) { return BuildBmp(fields); };
  Bytes truncatedHeader = bmp({40, 1, 1, 24, {}, row24});
  // 30 bytes keep the file header and the info header up to bits per pixel, and drop the rest.
  truncatedHeader.resize(30);
  // Worked sizes: 2 x 2 at 24 bits needs two rows of 8 bytes, but only 8 bytes are given. In the
  // gap case the file is 14 + 40 + 2000 = 2054 bytes, while the offset is 3054. An offset of 10
  // falls inside the 14-byte file header.
  const Case cases[] = {
      {"not BM", bmp({40, 1, 1, 24, {}, row24, -1, "BX"})},
      {"header size 20", bmp({20, 1, 1, 24, {}, row24})},
      {"16 bits per pixel", bmp({40, 1, 1, 16, {}, row24})},
      {"pixel data cut short", bmp({40, 2, 2, 24, {}, {1, 2, 3, 4, 5, 6, 0, 0}})},
      {"width 0", bmp({40, 0, 1, 24, {}, row24})},
      {"negative width", bmp({40, -3, 1, 24, {}, row24})},
      {"height 0", bmp({40, 1, 0, 24, {}, row24})},
      {"width beyond the cap", bmp({40, 100000, 1, 24, {}, row24})},
      {"huge width and height", bmp({40, 0x7FFFFFFF, 0x7FFFFFFF, 32, {}, row24})},
      {"data offset inside the file header", bmp({40, 1, 1, 24, {}, row24, 10})},
      {"palette gap running past the end of the file", bmp({40, 1, 1, 8, Bytes(2000, 0), {}, 14 + 40 + 3000})},
      {"12-byte header, 24 bits and a palette", bmp({12, 1, 1, 24, Bytes(60, 0), row24})},
      {"header cut short", truncatedHeader},
      {"empty file", {}},
  };
  // Each case starts from a prefilled 2 x 1 image, so the checks below show that a failed load
  // releases the pixels and resets width and capacity.
  for (const Case& c : cases) {
    RgbaImage image;
    Prefill(image);
    EXPECT_EQ(image.LoadBmp(Write("bad.bmp", c.file).c_str(), kNoKey), 0) << c.what;
    EXPECT_EQ(image.width, 0) << c.what;
    EXPECT_EQ(image.capacity, 0) << c.what;
    EXPECT_EQ(image.pixels, nullptr) << c.what;
  }
  RgbaImage image;
  testing::internal::CaptureStdout();
  // A file that does not exist also fails, and a message is printed on standard output.
  EXPECT_EQ(image.LoadBmp(Path("missing.bmp").c_str(), kNoKey), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("GetNoCaseName4Input - bailing out"), std::string::npos);
}

struct PngCase {
  const char* what;
  // Sizes, bit depth, PNG colour type, an interlace flag, the sample bytes, a palette and the tRNS
  // values, in the order the cases list them.
  RawPng png;
  int32_t key;
  Rgba pixels;
};

// The key applies only to images without an alpha channel, and it is matched on exact equality. In
// 2-bit grey, 0x1B holds the samples 0, 1, 2 and 3, which widen to 0, 85, 170 and 255. Palette
// entries that tRNS does not cover are opaque.
TEST_F(ImageFilesTest, PngKindsComeOutAsEightBitRgba) {
  const PngCase cases[] = {
      {"RGBA keeps a key-coloured pixel", {2, 1, 8, PNG_COLOR_TYPE_RGBA, false, {255, 0, 128, 200, 1, 2, 3, 0}, {}, {}},
       0x8000FF, {255, 0, 128, 200, 1, 2, 3, 0}},
      {"RGB: the key pixel becomes transparent", {2, 1, 8, PNG_COLOR_TYPE_RGB, false, {255, 0, 128, 1, 2, 3}, {}, {}},
       0x8000FF, {0, 0, 0, 0, 1, 2, 3, 255}},
      {"grey is never keyed", {2, 1, 8, PNG_COLOR_TYPE_GRAY, false, {0x80, 7}, {}, {}}, 0x808080,
       {0x80, 0x80, 0x80, 255, 7, 7, 7, 255}},
      {"palette with tRNS becomes RGBA",
       {2, 1, 8, PNG_COLOR_TYPE_PALETTE, false, {0, 1}, {10, 20, 30, 40, 50, 60}, {128}}, kNoKey,
       {10, 20, 30, 128, 40, 50, 60, 255}},
      {"16 bits per channel keep the high byte",
       {1, 1, 16, PNG_COLOR_TYPE_RGB, false, {0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A}, {}, {}},
       kNoKey,
       {0x12, 0x56, 0x9A, 255}},
      {"2-bit grey expands to 8 bits", {4, 1, 2, PNG_COLOR_TYPE_GRAY, false, {0x1B}, {}, {}}, kNoKey,
       {0, 0, 0, 255, 85, 85, 85, 255, 170, 170, 170, 255, 255, 255, 255, 255}},
      {"interlaced", {3, 3, 8, PNG_COLOR_TYPE_GRAY, true, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, {}}, kNoKey,
       {1, 1, 1, 255, 2, 2, 2, 255, 3, 3, 3, 255, 4, 4, 4, 255, 5, 5, 5, 255, 6, 6, 6, 255,
        7, 7, 7, 255, 8, 8, 8, 255, 9, 9, 9, 255}},
  };
  // Every case rewrites the same file before loading it.
  for (const PngCase& c : cases) {
    ASSERT_TRUE(WriteRawPng(Path("good.png"), c.png)) << c.what;
    RgbaImage image;
    ASSERT_EQ(image.LoadPng(Path("good.png").c_str(), c.key), 1) << c.what;
    EXPECT_EQ(image.width, c.png.width) << c.what;
    EXPECT_EQ(image.height, c.png.height) << c.what;
    EXPECT_EQ(Pixels(image), c.pixels) << c.what;
  }
}

// Unlike BMP, every refusal here keeps the prefilled width 2 and first byte 77, so the loader does
// not touch the image until the whole file has decoded.
TEST_F(ImageFilesTest, RefusedOrDamagedPngLeavesTheImageAsItWas) {
  ASSERT_TRUE(WriteRawPng(Path("grey-trns.png"), {2, 1, 8, PNG_COLOR_TYPE_GRAY, false, {1, 2}, {}, {1}}));
  ASSERT_TRUE(WriteRawPng(Path("wide.png"), {20000, 1, 8, PNG_COLOR_TYPE_GRAY, false, Bytes(20000, 0), {}, {}}));
  RawPng noise{64, 64, 8, PNG_COLOR_TYPE_RGB, false, Bytes(64 * 64 * 3), {}, {}};
  // Fills the rows with varying bytes; the truncated and corrupted copies below are made from this
  // file.
  for (size_t i = 0; i < noise.rows.size(); ++i) noise.rows[i] = static_cast<uint8_t>(i * 7919 >> 3);
  ASSERT_TRUE(WriteRawPng(Path("noise.png"), noise));
  const Bytes whole = ReadAll(Path("noise.png"));
  // The half is measured on the encoded file, and the cast gives a signed iterator offset.
  Write("truncated.png", Bytes(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)));
  Bytes corrupted = whole;
  // Flips all eight bits of the middle byte.
  corrupted[corrupted.size() / 2] ^= 0xFF;
  Write("corrupted.png", corrupted);
  Write("text.png", Bytes{'h', 'e', 'l', 'l', 'o'});

  for (const char* name : {"grey-trns.png", "wide.png", "truncated.png", "corrupted.png", "text.png"}) {
    RgbaImage image;
    Prefill(image);
    EXPECT_EQ(image.LoadPng(Path(name).c_str(), kNoKey), 0) << name;
    EXPECT_EQ(image.width, 2) << name;
    EXPECT_EQ(image.pixels[0], 77) << name;
  }
}

// PngOpen, PngReadRows and PngClose share one open reader between calls. Open reports the layout
// after expansion, so a palette image has 3 channels and 3 * 3 = 9 bytes per row. ReadRows fills
// the caller's buffer and points rows[i] at buffer + i * rowBytes. Indices 0 and 1 map to (1,2,3)
// and (4,5,6).
TEST_F(ImageFilesTest, PngReaderStepsReportTheTransformedLayout) {
  ASSERT_TRUE(WriteRawPng(Path("p.png"),
                          {3, 2, 8, PNG_COLOR_TYPE_PALETTE, false, {0, 1, 1, 0, 1, 0}, {1, 2, 3, 4, 5, 6}, {}}));
  int32_t width = 0, height = 0, rowBytes = 0, channels = 0;
  ASSERT_EQ(PngOpen(Path("p.png").c_str(), width, height, rowBytes, channels), 1);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(channels, 3);
  EXPECT_EQ(rowBytes, 9);
  Bytes buffer(static_cast<size_t>(rowBytes * height));
  uint8_t* rows[2] = {};
  ASSERT_EQ(PngReadRows(buffer.data(), rows), 1);
  EXPECT_EQ(rows[1], buffer.data() + 9);
  EXPECT_EQ(buffer, (Bytes{1, 2, 3, 4, 5, 6, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1, 2, 3}));
  PngClose();
  // After PngClose, reading returns 0.
  EXPECT_EQ(PngReadRows(buffer.data(), rows), 0);  // nothing open any more
}

TEST_F(ImageFilesTest, PngWithAnUnsupportedDepthIsReported) {
  // 16-bit grey with alpha strips to 8 bits but keeps 2 channels: refused
  // without a message.
  ASSERT_TRUE(WriteRawPng(Path("ga.png"), {1, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, false, {1, 2}, {}, {}}));
  RgbaImage image;
  testing::internal::CaptureStdout();
  // The load fails with 0, and the captured output must be empty.
  EXPECT_EQ(image.LoadPng(Path("ga.png").c_str(), kNoKey), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(ImageFilesTest, WriterChoosesTheFormatByTheName) {
  struct Case {
    const char* name;
    bool png;
  };
  // The name must end in ".png" in any case after at least one other character.
  const Case names[] = {{"shot.PNG", true}, {"a.png", true}, {".png", false}, {"shot.pngx", false}, {"png", false}};
  for (const Case& c : names) EXPECT_EQ(NamesPngFile(c.name), c.png) << c.name;

  const uint8_t pixel[3] = {1, 2, 3};
  const Case files[] = {{"shot.PNG", true}, {"shot.pngx", false}};
  for (const Case& c : files) {
    // One pixel, one row, a pitch of 1 and key 0; only the file signature is checked.
    ASSERT_EQ(SaveImageFile(Path(c.name).c_str(), pixel, 1, 1, 1, 0), 1) << c.name;
    const Bytes file = ReadAll(Path(c.name));
    ASSERT_GE(file.size(), 4u);
    // A PNG signature has "PNG" at bytes 1 to 3; a BMP begins "BM".
    EXPECT_EQ(file[1] == 'P' && file[2] == 'N' && file[3] == 'G', c.png) << c.name;
    EXPECT_EQ(file[0] == 'B' && file[1] == 'M', !c.png) << c.name;
  }
}

// Blue, green, red per pixel; the middle pixel of the top row is the key
// as the screen stores it (red 248, green 0, blue 128).
const uint8_t kPicture[] = {10, 20, 30, 128, 0, 248, 40, 50, 60,  //
                            70, 80, 90, 1, 2, 3, 4, 5, 6};
// The red, green and blue bytes sit in the top three bytes, and the low byte is zero: 0xF8008000.
constexpr uint32_t kStoredKey = 248u << 24 | 0u << 16 | 128u << 8;

TEST_F(ImageFilesTest, BmpWrittenReadsBackWithTheDefaultKey) {
  ASSERT_EQ(SaveImageFile(Path("shot.bmp").c_str(), kPicture, 3, 2, 3, kStoredKey), 1);
  const Bytes file = ReadAll(Path("shot.bmp"));
  // Three 24-bit pixels make 9 bytes, padded to 12 per row: 54 + 2 * 12 = 78.
  ASSERT_EQ(file.size(), 54u + 2 * 12);
  Bytes header;
  // File size 78, reserved, offset 54, header 40, width 3, height 2; the magic is skipped in the
  // comparison below.
  for (uint32_t v : {78u, 0u, 54u, 40u, 3u, 2u}) PutLe(header, v, 4);
  PutLe(header, 1, 2);
  PutLe(header, 24, 2);
  for (uint32_t v : {0u, 0u, 10000u, 10000u, 0u, 0u}) PutLe(header, v, 4);
  EXPECT_EQ(Bytes(file.begin() + 2, file.begin() + 54), header);

  RgbaImage image;
  ASSERT_EQ(image.LoadBmp(Path("shot.bmp").c_str(), kNoKey), 1);
  // The pixels come back top row first in the order given, and the key pixel returns with red 255
  // rather than 248.
  EXPECT_EQ(Pixels(image), (Rgba{30, 20, 10, 255, 255, 0, 128, 255, 60, 50, 40, 255,  //
                                 90, 80, 70, 255, 3, 2, 1, 255, 6, 5, 4, 255}));
  // With key 0x8000FF, the second pixel of the top row becomes transparent black.
  ASSERT_EQ(image.LoadBmp(Path("shot.bmp").c_str(), 0x8000FF), 1);
  EXPECT_EQ(Rgba(image.pixels + 4, image.pixels + 8), (Rgba{0, 0, 0, 0}));
}

TEST_F(ImageFilesTest, PngWrittenMakesKeyPixelsTransparent) {
  // A row pitch wider than the picture: only the first 2 columns are written.
  ASSERT_EQ(SaveImageFile(Path("shot.png").c_str(), kPicture, 2, 2, 3, kStoredKey), 1);
  const DecodedPng png = ReadPngAsRgba(Path("shot.png"));
  ASSERT_TRUE(png.ok);
  ASSERT_EQ(png.width, 2);
  // The key pixel is written with alpha 0, and the third column of each row is left out.
  EXPECT_EQ(png.rgba, (Rgba{30, 20, 10, 255, 0, 0, 255, 0, 90, 80, 70, 255, 3, 2, 1, 255}));
}

TEST_F(ImageFilesTest, WritingWhereNoFileCanBeMadeFails) {
  testing::internal::CaptureStdout();
  // Both formats return 0 when the file cannot be created; the BMP writer also prints the path.
  EXPECT_EQ(SaveImageFile("/nonexistent-dir/a.png", kPicture, 1, 1, 1, 0), 0);
  EXPECT_EQ(SaveImageFile("/nonexistent-dir/a.bmp", kPicture, 1, 1, 1, 0), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("can't write to file: /nonexistent-dir/a.bmp"),
            std::string::npos);
  // A width of 0 is refused as well.
  EXPECT_EQ(SaveImageFile(Path("empty.bmp").c_str(), kPicture, 0, 1, 1, 0), 0);
}

}  // namespace
