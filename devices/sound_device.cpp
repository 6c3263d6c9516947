#include "devices/sound_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 256;

}  // namespace

SoundDevice::SoundDevice() {
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16LSB, kChannels, kChunkFrames) != 0) {
    // SDL can leave its audio subsystem started without a driver after a
    // failed open, and every later open would then fail too.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_Volume(-1, MIX_MAX_VOLUME);
  Mix_VolumeMusic(MIX_MAX_VOLUME / 2);
}

// Closing a mixer that never opened does nothing.
SoundDevice::~SoundDevice() { Mix_CloseAudio(); }
