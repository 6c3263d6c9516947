// Small WAV files for the sound tests.
#pragma once

#include <cstdint>
#include <string>

// A 16-bit PCM WAV file holding frames frames of one constant value on
// every channel.
std::string ConstantWav(int rate, int channels, int frames, int16_t value);
