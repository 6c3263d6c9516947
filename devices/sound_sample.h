// One sound slot: a sound file loaded into SDL_mixer, played on the first
// free mixer channel.
#pragma once

#include <string>

struct Mix_Chunk;

constexpr int kSoundCommandSlots = 128;  // the commands use slots 0..127

// The mixer's chunk volume (0..128) for a volume in percent (0..100).
constexpr int ChunkVolumeOfPercent(int percent) { return percent * 128 / 100; }

class SoundSample {
 public:
  SoundSample() = default;
  ~SoundSample();
  SoundSample(const SoundSample&) = delete;
  SoundSample& operator=(const SoundSample&) = delete;

  // Replaces the sample by the file's; a file that does not open or that
  // the mixer cannot read leaves the slot empty.
  void Load(const char* path);
  // Plays the sample once at the volume; the channel, or -1 when the slot
  // is empty or no channel is free.
  int Play(int percent);
  bool IsEmpty() const { return chunk_ == nullptr; }
  // The file the sample came from.
  const std::string& FileName() const { return fileName_; }

  // 0 for channel -1, else whether the channel plays.
  static int IsPlaying(int channel);
  static void StopAll();

 private:
  Mix_Chunk* chunk_ = nullptr;
  std::string fileName_;
};
