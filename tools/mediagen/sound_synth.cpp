/*
 * Mixes tones into clipped 16-bit samples: Synthesize sizes a buffer to the latest tone end,
 * AddTone adds each tone's enveloped, gliding waveform into it, and the sum is clamped and scaled.
 * One NoiseSource is shared by all tones in list order, so the same tones always give the same
 * output.
 */
#include "tools/mediagen/sound_synth.h"

#include <algorithm>
#include <cmath>

namespace mediagen {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kFadeOutSeconds = 0.004;

// A fixed-seed generator, so the same noise comes out of every build.
class NoiseSource {
 public:
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    // The top 24 bits of the state divided by 2^23 span [0, 2), so the result lies in [-1, 1).
    return (state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
  }

 private:
  uint32_t state_ = 0x2545F491u;
};

double Oscillator(Waveform waveform, double phase, double filteredNoise) {
  const double cycle = phase / kTwoPi - std::floor(phase / kTwoPi);
  switch (waveform) {
    case Waveform::kSine:
      return std::sin(phase);
    case Waveform::kTriangle:
      return 4.0 * std::fabs(cycle - 0.5) - 1.0;
    case Waveform::kSquare:
      return cycle < 0.5 ? 1.0 : -1.0;
    case Waveform::kNoise:
      return filteredNoise;
  }
  return 0.0;
}

void AddTone(std::vector<double>& mix, const Tone& tone, NoiseSource& noise) {
  const size_t first = static_cast<size_t>(std::lround(tone.start * kSampleRate));
  const size_t count = static_cast<size_t>(std::lround(tone.duration * kSampleRate));
  double phase = 0.0;
  double filtered = 0.0;
  for (size_t n = 0; n < count; ++n) {
    const double t = static_cast<double>(n) / kSampleRate;
    // Exponential glide: 200 to 800 Hz over one second gives 400 Hz at 0.5 s, and accumulating the
    // phase avoids jumps as the frequency changes.
    const double hz = tone.startHz * std::pow(tone.endHz / tone.startHz, t / tone.duration);
    phase += kTwoPi * hz / kSampleRate;
    if (tone.waveform == Waveform::kNoise) {
      // One-pole low-pass: the cutoff gives the noise its colour.
      const double smoothing = 1.0 - std::exp(-kTwoPi * hz / kSampleRate);
      filtered += smoothing * (noise.Next() - filtered);
    }
    const double rise = tone.attack > 0.0 ? std::min(1.0, t / tone.attack) : 1.0;
    const double fall = std::exp(-t / tone.decay);
    // Linear ramp over the last 4 ms: 2 ms before the end the factor is 0.5.
    const double fadeOut = std::min(1.0, (tone.duration - t) / kFadeOutSeconds);
    mix[first + n] += tone.amplitude * rise * fall * fadeOut * Oscillator(tone.waveform, phase, filtered);
  }
}

}  // namespace

std::vector<int16_t> Synthesize(const std::vector<Tone>& tones) {
  double length = 0.0;
  for (const Tone& tone : tones) length = std::max(length, tone.start + tone.duration);
  // The extra sample covers start and duration being rounded separately, since their sum can
  // exceed the rounded end by one.
  std::vector<double> mix(static_cast<size_t>(std::lround(length * kSampleRate)) + 1, 0.0);
  NoiseSource noise;
  for (const Tone& tone : tones) AddTone(mix, tone, noise);
  std::vector<int16_t> samples(mix.size());
  std::transform(mix.begin(), mix.end(), samples.begin(), [](double value) {
    // 0.5 maps to 16384, because lround rounds 16383.5 away from zero.
    return static_cast<int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
  });
  return samples;
}

}  // namespace mediagen
