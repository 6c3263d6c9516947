/*
 * Decode drops any earlier output and reads the 4-byte size. It allocates that many bytes and lets
 * LZO's checked decompressor fill them. The caller reads output, outputLength and intact, which
 * stay owned by the codec until the next Decode, Reset or destruction.
 */
#include "runtime/pack_codec.h"

#include <lzo/lzo1x.h>

#include <new>

#include "platform/byte_order.h"
#include "runtime/error_exit.h"

namespace {

constexpr int32_t kSizeFieldBytes = 4;

bool LzoReady() {
  // lzo_init runs once, at the first call.
  static const bool ready = lzo_init() == LZO_E_OK;
  return ready;
}

}  // namespace

void PackCodec::Reset() {
  delete[] output;
  output = nullptr;
  outputLength = 0;
  intact = false;
}

int PackCodec::Decode(const uint8_t* input, int32_t inputLength) {
  Reset();
  if (input == nullptr || inputLength < kSizeFieldBytes || !LzoReady()) return 0;
  const uint32_t unpackedSize = LoadLittleEndian(input, kSizeFieldBytes);
  if (unpackedSize > kMaxUnpackedSize) return 0;
  // A zero size still allocates one byte, so output is never null after this line.
  output = new (std::nothrow) uint8_t[unpackedSize == 0 ? 1 : unpackedSize];
  if (output == nullptr) AllocationFailed();
  lzo_uint written = unpackedSize;
  const int status = lzo1x_decompress_safe(input + kSizeFieldBytes, static_cast<lzo_uint>(inputLength - kSizeFieldBytes),
                                           output, &written, nullptr);
  // The count is kept even on failure, so the bytes decoded before the damage stay readable.
  outputLength = static_cast<int32_t>(written);
  intact = status == LZO_E_OK;
  return intact ? outputLength : 0;
}
