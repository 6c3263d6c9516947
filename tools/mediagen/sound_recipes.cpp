#include "tools/mediagen/sound_recipes.h"

namespace mediagen {

namespace {

using W = Waveform;

// Notes of the win and lose tunes, in hertz.
constexpr double kC5 = 523.25;
constexpr double kE5 = 659.25;
constexpr double kG5 = 783.99;
constexpr double kC6 = 1046.50;
constexpr double kG6 = 1567.98;
constexpr double kG4 = 392.00;
constexpr double kEb4 = 311.13;
constexpr double kC4 = 261.63;
constexpr double kG3 = 196.00;

// A bell: a few inharmonic partials that die away at different speeds.
std::vector<Tone> Bell(double hz) {
  return {
      {0.0, 0.9, hz, hz, W::kSine, 0.45, 0.002, 0.30},
      {0.0, 0.6, hz * 2.0, hz * 2.0, W::kSine, 0.20, 0.002, 0.18},
      {0.0, 0.4, hz * 2.76, hz * 2.76, W::kSine, 0.14, 0.001, 0.10},
      {0.0, 0.2, hz * 5.4, hz * 5.4, W::kSine, 0.08, 0.001, 0.05},
  };
}

}  // namespace

const std::vector<SoundRecipe>& SoundRecipes() {
  // start, duration, start Hz, end Hz, waveform, amplitude, attack, decay
  static const std::vector<SoundRecipe> recipes = {
      // The volume changes in the menu: a clear short blip.
      {"tick.wav", {{0.0, 0.05, 1760, 1760, W::kSine, 0.55, 0.001, 0.012}}},
      // The menu opens or an entry is chosen: a typewriter strike.
      {"type.wav",
       {{0.0, 0.06, 3500, 3500, W::kNoise, 0.60, 0.0005, 0.008},
        {0.0, 0.06, 1100, 900, W::kSquare, 0.12, 0.001, 0.012}}},
      // The menu highlight moves: a dry click.
      {"click.wav", {{0.0, 0.03, 2400, 2200, W::kSquare, 0.22, 0.0005, 0.005}}},
      // A letter is typed or deleted, a guess entered: a wooden knock.
      {"letter.wav",
       {{0.0, 0.10, 680, 620, W::kSine, 0.60, 0.002, 0.025},
        {0.0, 0.06, 1360, 1240, W::kSine, 0.20, 0.002, 0.012},
        {0.0, 0.02, 5000, 5000, W::kNoise, 0.20, 0.0005, 0.003}}},
      {"bell.wav", Bell(kC6)},
      // The word is guessed: a rising major arpeggio that rings out.
      {"win.wav",
       {{0.00, 0.14, kC5, kC5, W::kTriangle, 0.45, 0.004, 0.12},
        {0.12, 0.14, kE5, kE5, W::kTriangle, 0.45, 0.004, 0.12},
        {0.24, 0.14, kG5, kG5, W::kTriangle, 0.45, 0.004, 0.12},
        {0.36, 0.80, kC6, kC6, W::kTriangle, 0.45, 0.004, 0.35},
        {0.36, 0.80, kG6, kG6, W::kSine, 0.15, 0.004, 0.30}}},
      // The seventh guess fails: a falling minor line that sags at the end.
      {"lose.wav",
       {{0.00, 0.24, kG4, kG4, W::kTriangle, 0.45, 0.005, 0.25},
        {0.22, 0.24, kEb4, kEb4, W::kTriangle, 0.45, 0.005, 0.25},
        {0.44, 0.24, kC4, kC4, W::kTriangle, 0.45, 0.005, 0.25},
        {0.66, 0.70, kC4, kG3, W::kTriangle, 0.50, 0.005, 0.40}}},
      // A guess earns no marker: a low falling buzz.
      {"miss.wav",
       {{0.0, 0.30, 180, 110, W::kSquare, 0.18, 0.005, 0.12},
        {0.0, 0.30, 180, 110, W::kSine, 0.40, 0.005, 0.12}}},
      // Each frame of a guess moving onto its plank: a small metallic tick.
      {"tintick.wav",
       {{0.0, 0.05, 3150, 3150, W::kSine, 0.30, 0.0005, 0.012},
        {0.0, 0.05, 4730, 4730, W::kSine, 0.20, 0.0005, 0.008}}},
      // A plank slides out: a soft scrape that swells and fades, over a thump.
      {"plankout.wav",
       {{0.0, 0.32, 400, 1600, W::kNoise, 0.70, 0.12, 0.15},
        {0.0, 0.15, 90, 60, W::kSine, 0.50, 0.003, 0.05}}},
      // The cursor moves on the alphabet: a very short soft tap.
      {"smalltap.wav", {{0.0, 0.03, 1500, 1400, W::kSine, 0.35, 0.0005, 0.006}}},
  };
  return recipes;
}

}  // namespace mediagen
