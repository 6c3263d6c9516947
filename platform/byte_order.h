// Integers and doubles as the engine stores them in files and frames:
// integers little-endian and unaligned; a raw double as its high 32-bit word
// first, then its low word, each word little-endian.
#pragma once

#include <cstdint>
#include <cstring>

inline uint32_t LoadLittleEndian(const uint8_t* bytes, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

inline void StoreLittleEndian(uint32_t value, uint8_t* bytes, int count) {
  for (int i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

constexpr int kRawDoubleSize = 8;

inline void StoreRawDouble(double value, uint8_t* bytes) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  StoreLittleEndian(static_cast<uint32_t>(bits >> 32), bytes, 4);
  StoreLittleEndian(static_cast<uint32_t>(bits), bytes + 4, 4);
}

inline double LoadRawDouble(const uint8_t* bytes) {
  const uint64_t bits = uint64_t{LoadLittleEndian(bytes, 4)} << 32 | LoadLittleEndian(bytes + 4, 4);
  double value = 0.0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
