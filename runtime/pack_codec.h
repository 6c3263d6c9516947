// Unpacks one entry of the archive appended to the executable: a 32-bit
// little-endian unpacked size, then an LZO1X stream.
#pragma once

#include <cstdint>

class PackCodec {
 public:
  PackCodec() = default;
  PackCodec(const PackCodec&) = delete;
  PackCodec& operator=(const PackCodec&) = delete;
  ~PackCodec() { Reset(); }

  void Reset();
  // Decodes a stored entry; returns the number of bytes produced, 0 when
  // the stream is damaged. output keeps what was decoded before a damage.
  int Decode(const uint8_t* input, int32_t inputLength);

  uint8_t* output = nullptr;
  int32_t outputLength = 0;
  // Whether the last Decode read a complete, undamaged stream (an empty
  // entry decodes to 0 bytes and is intact all the same).
  bool intact = false;
};

// Entries that claim to unpack to more than this are treated as damaged:
// no data file of the handheld comes near it.
constexpr uint32_t kMaxUnpackedSize = 64u << 20;
