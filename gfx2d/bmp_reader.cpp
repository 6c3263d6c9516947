// Reading BMP files: the 12- and 40-byte headers, palettes for 1, 4 and 8
// bits per pixel, direct colour at 24 and 32 bits. Every header field is
// checked before it sizes anything, so a damaged file fails to load
// instead of reading or allocating beyond reason.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "gfx2d/rgba_image.h"
#include "platform/byte_order.h"
#include "runtime/file_lookup.h"
#include "runtime/file_size.h"

namespace {

constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kCoreHeaderBytes = 12;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kPaletteEntries = 256;

struct BmpHeader {
  uint32_t dataOffset = 0;
  uint32_t headerBytes = 0;
  int64_t width = 0;
  int64_t height = 0;
  uint32_t bitsPerPixel = 0;
};

class FileReader {
 public:
  explicit FileReader(FILE* file) : file_(file) {}
  bool Bytes(void* out, size_t count) { return std::fread(out, 1, count, file_) == count; }
  bool U16(uint32_t& value) { return LittleEndian(value, 2); }
  bool U32(uint32_t& value) { return LittleEndian(value, 4); }
  // Moves past count bytes; false when the file ends before them, as a
  // short read would.
  bool Skip(int64_t count) { return Remaining() >= count && fseeko(file_, static_cast<off_t>(count), SEEK_CUR) == 0; }
  // The bytes from the current position to the end of the file.
  int64_t Remaining() {
    const long here = std::ftell(file_);
    const int64_t size = SizeOfOpenFile(file_);
    return here < 0 || size < 0 ? -1 : size - here;
  }

 private:
  bool LittleEndian(uint32_t& value, int count) {
    uint8_t b[4];
    if (!Bytes(b, static_cast<size_t>(count))) return false;
    value = LoadLittleEndian(b, count);
    return true;
  }

  FILE* file_;
};

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

bool ReadHeader(FileReader& in, BmpHeader& header) {
  uint8_t magic[2];
  uint32_t ignored = 0;
  if (!in.Bytes(magic, 1) || magic[0] != 'B' || !in.Bytes(magic + 1, 1) || magic[1] != 'M') return false;
  if (!in.U32(ignored) || !in.U16(ignored) || !in.U16(ignored)) return false;
  if (!in.U32(header.dataOffset) || !in.U32(header.headerBytes)) return false;
  uint32_t planes = 0;
  if (header.headerBytes == kCoreHeaderBytes) {
    uint32_t w = 0, h = 0;
    if (!in.U16(w) || !in.U16(h) || !in.U16(planes) || !in.U16(header.bitsPerPixel)) return false;
    header.width = w;
    header.height = h;
    return true;
  }
  if (header.headerBytes != kInfoHeaderBytes) return false;
  uint32_t w = 0, h = 0;
  if (!in.U32(w) || !in.U32(h) || !in.U16(planes) || !in.U16(header.bitsPerPixel)) return false;
  header.width = static_cast<int32_t>(w);
  header.height = static_cast<int32_t>(h);
  for (int i = 0; i < 6; ++i) {
    if (!in.U32(ignored)) return false;
  }
  return true;
}

bool SupportedDepth(uint32_t bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32; }

// Reads the palette, when the data offset leaves room for one, into 256
// entries of blue, green, red, 0; entries the file does not give stay 0.
// After a 40-byte header everything up to the data offset counts as
// palette: the 256 entries an index can reach are kept and the rest of
// that gap is skipped, so the pixels are read from the data offset.
bool ReadPalette(FileReader& in, const BmpHeader& header, uint8_t (&palette)[kPaletteEntries][4]) {
  std::memset(palette, 0, sizeof palette);
  // Compared unsigned as the format has it: an offset inside the file
  // header wraps round and counts as a palette, which is refused below.
  if (header.dataOffset - kFileHeaderBytes <= kInfoHeaderBytes) return true;
  if (header.dataOffset < kFileHeaderBytes) return false;
  if (header.headerBytes == kCoreHeaderBytes) {
    if (header.bitsPerPixel > 8) return false;
    for (uint32_t i = 0; i < (1u << header.bitsPerPixel); ++i) {
      if (!in.Bytes(palette[i], 3)) return false;
    }
    return true;
  }
  const uint32_t bytes = header.dataOffset - kFileHeaderBytes - kInfoHeaderBytes;
  const uint32_t kept = std::min<uint32_t>(bytes, sizeof palette);
  return in.Bytes(palette, kept) && in.Skip(bytes - kept);
}

// The colour index of pixel x in a row of 1, 4 or 8 bits per pixel; the
// leftmost pixel is the most significant part of a byte.
uint32_t PaletteIndex(const uint8_t* row, int64_t x, uint32_t bits) {
  if (bits == 8) return row[x];
  if (bits == 4) return (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F;
  return (row[x / 8] >> (7 - x % 8)) & 1;
}

void DecodeRows(RgbaImage& image, const uint8_t* data, int64_t rowBytes, uint32_t bits,
                const uint8_t (&palette)[kPaletteEntries][4], int32_t key) {
  for (int32_t y = 0; y < image.height; ++y) {
    const uint8_t* row = data + (image.height - 1 - y) * rowBytes;  // the bottom row comes first
    for (int32_t x = 0; x < image.width; ++x) {
      uint8_t red, green, blue;
      if (bits <= 8) {
        const uint8_t* entry = palette[PaletteIndex(row, x, bits)];
        red = entry[2];
        green = entry[1];
        blue = entry[0];
      } else {
        const uint8_t* pixel = row + static_cast<int64_t>(x) * (bits / 8);
        red = pixel[2];
        green = pixel[1];
        blue = pixel[0];
      }
      uint8_t* out = image.PixelAt(x, y);
      if (IsKeyPixel(red, green, blue, key)) continue;  // stays (0, 0, 0, 0)
      out[0] = red;
      out[1] = green;
      out[2] = blue;
      out[3] = 255;
    }
  }
}

bool ReadBmp(RgbaImage& image, FILE* file, int32_t key) {
  FileReader in(file);
  BmpHeader header;
  if (!ReadHeader(in, header) || !SupportedDepth(header.bitsPerPixel)) return false;
  uint8_t palette[kPaletteEntries][4];
  if (!ReadPalette(in, header, palette)) return false;
  const int64_t rows = std::llabs(header.height);
  if (!ImageSizeAllowed(header.width, rows)) return false;
  const int64_t rowBytes = (header.bitsPerPixel * header.width + 31) / 32 * 4;
  const int64_t dataBytes = rows * rowBytes;
  if (in.Remaining() < dataBytes) return false;
  std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[static_cast<size_t>(dataBytes)]);
  if (data == nullptr || !in.Bytes(data.get(), static_cast<size_t>(dataBytes))) return false;
  if (!image.Resize(static_cast<int32_t>(header.width), static_cast<int32_t>(rows))) return false;
  DecodeRows(image, data.get(), rowBytes, header.bitsPerPixel, palette, key);
  return true;
}

}  // namespace

int RgbaImage::LoadBmp(const char* name, int32_t key) {
  std::unique_ptr<FILE, FileCloser> file(name != nullptr ? OpenLookedUp(name) : nullptr);
  if (file == nullptr || !ReadBmp(*this, file.get(), key)) {
    Release();
    return 0;
  }
  return 1;
}
