/*
 * Builds in memory a 16-bit PCM WAV with a 44-byte header and every sample equal. Each header
 * field and sample is written little-endian with AppendLittle.
 */
#include "tests/devices/wav_fixture.h"

namespace {

void AppendLittle(std::string& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string ConstantWav(int rate, int channels, int frames, int16_t value) {
  const uint32_t dataSize = static_cast<uint32_t>(frames * channels * 2);
  std::string bytes = "RIFF";
  // The RIFF size counts everything after itself: 36 header bytes plus the samples, so 100 stereo
  // frames give 36 + 400 = 436.
  AppendLittle(bytes, 36 + dataSize, 4);
  bytes += "WAVEfmt ";
  AppendLittle(bytes, 16, 4);
  AppendLittle(bytes, 1, 2);  // PCM
  AppendLittle(bytes, static_cast<uint32_t>(channels), 2);
  AppendLittle(bytes, static_cast<uint32_t>(rate), 4);
  AppendLittle(bytes, static_cast<uint32_t>(rate * channels * 2), 4);
  AppendLittle(bytes, static_cast<uint32_t>(channels * 2), 2);
  AppendLittle(bytes, 16, 2);
  bytes += "data";
  AppendLittle(bytes, dataSize, 4);
  for (int i = 0; i < frames * channels; ++i) AppendLittle(bytes, static_cast<uint16_t>(value), 2);
  return bytes;
}
