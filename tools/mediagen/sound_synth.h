// A small synthesiser: a sound is a list of tones, each a waveform gliding
// from one frequency to another under an attack and an exponential decay,
// mixed into 44.1 kHz mono samples.
#pragma once

#include <cstdint>
#include <vector>

namespace mediagen {

constexpr int kSampleRate = 44100;

enum class Waveform { kSine, kTriangle, kSquare, kNoise };

struct Tone {
  double start;      // seconds from the beginning of the sound
  double duration;   // seconds
  double startHz;    // frequency at the start (for noise: the low-pass cutoff)
  double endHz;      // frequency at the end, reached by an exponential glide
  Waveform waveform;
  double amplitude;  // peak level, 1.0 is full scale
  double attack;     // seconds to rise to the peak
  double decay;      // time constant of the exponential fall, seconds
};

// Mixes the tones into signed 16-bit samples; the mix is clipped to full
// scale and every tone fades out over its last milliseconds so that nothing
// clicks.
std::vector<int16_t> Synthesize(const std::vector<Tone>& tones);

}  // namespace mediagen
