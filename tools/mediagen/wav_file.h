// Writes 44.1 kHz mono 16-bit PCM WAV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mediagen {

// Returns false (and leaves no file behind) when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<int16_t>& samples);

}  // namespace mediagen
