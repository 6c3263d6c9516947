/*
 * Builds a whole mono 16-bit PCM WAV image in memory, a RIFF header, a 16-byte fmt chunk and a
 * data chunk, all little-endian, then writes it with one fwrite.
 */
#include "tools/mediagen/wav_file.h"

#include <cstdio>

#include "tools/mediagen/sound_synth.h"

namespace mediagen {

namespace {

void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<uint8_t>& bytes, const char* tag) {
  bytes.insert(bytes.end(), tag, tag + 4);
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples) {
  constexpr uint32_t kChannels = 1;
  constexpr uint32_t kBytesPerSample = 2;
  const uint32_t dataSize = static_cast<uint32_t>(samples.size() * kBytesPerSample);
  std::vector<uint8_t> bytes;
  PutTag(bytes, "RIFF");
  // The RIFF size is the file size minus 8: the 44-byte header less 8 gives 36, plus the sample
  // bytes.
  PutLittleEndian(bytes, 36 + dataSize, 4);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  PutLittleEndian(bytes, 16, 4);
  PutLittleEndian(bytes, 1, 2);  // PCM
  PutLittleEndian(bytes, kChannels, 2);
  PutLittleEndian(bytes, kSampleRate, 4);
  // Byte rate 44100 × 1 × 2 = 88200, then block align 2 and 16 bits per sample.
  PutLittleEndian(bytes, kSampleRate * kChannels * kBytesPerSample, 4);
  PutLittleEndian(bytes, kChannels * kBytesPerSample, 2);
  PutLittleEndian(bytes, 8 * kBytesPerSample, 2);
  PutTag(bytes, "data");
  PutLittleEndian(bytes, dataSize, 4);
  // The cast keeps the two's-complement bits, so -1 is written as FF FF.
  for (int16_t sample : samples) PutLittleEndian(bytes, static_cast<uint16_t>(sample), 2);

  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // A partial file from a failed write or close is deleted.
  if (std::fclose(file) != 0 || !written) {
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace mediagen
