// The opened audio device: SDL_mixer at 44100 Hz, signed 16-bit stereo, in
// chunks of 256 sample frames. When the device will not open the program
// runs silent: sounds then fail to load and music does not play.
#pragma once

class SoundDevice {
 public:
  SoundDevice();
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;
};
