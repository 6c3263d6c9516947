// The game's eleven sound effects as synthesiser recipes.
#pragma once

#include <string>
#include <vector>

#include "tools/mediagen/sound_synth.h"

namespace mediagen {

struct SoundRecipe {
  std::string fileName;  // below media/sounds/
  std::vector<Tone> tones;
};

const std::vector<SoundRecipe>& SoundRecipes();

}  // namespace mediagen
