/*
 * Holds at most one SDL_mixer chunk: Load frees the old one first, and Play sets the chunk's
 * volume before each play.
 */
#include "devices/sound_sample.h"

#include <SDL_mixer.h>

SoundSample::~SoundSample() { Mix_FreeChunk(chunk_); }

void SoundSample::Load(const char* path) {
  Mix_FreeChunk(chunk_);
  chunk_ = Mix_LoadWAV_RW(SDL_RWFromFile(path, "rb"), 1);
  fileName_ = chunk_ != nullptr ? path : "";
}

int SoundSample::Play(int percent) {
  if (chunk_ == nullptr) return -1;
  Mix_VolumeChunk(chunk_, ChunkVolumeOfPercent(percent));
  // Channel -1 picks the first free channel, loops 0 plays it once, and ticks -1 sets no time
  // limit.
  return Mix_PlayChannelTimed(-1, chunk_, 0, -1);
}

int SoundSample::IsPlaying(int channel) { return channel == -1 ? 0 : Mix_Playing(channel); }

void SoundSample::StopAll() { Mix_HaltChannel(-1); }
