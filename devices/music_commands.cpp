#include "devices/music_commands.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <string>

#include "platform/number_convert.h"
#include "runtime/archive_source.h"
#include "runtime/file_lookup.h"
#include "runtime/runtime_state.h"

namespace {

Mix_Music* gCurrentMusic = nullptr;
// The level last set, so that setting it again does nothing; -1 when the
// music changed since.
double gMusicVolumeMemory = -1.0;

}  // namespace

void MUSICSTOP() {
  gMusicVolumeMemory = -1.0;
  Mix_FreeMusic(gCurrentMusic);
  gCurrentMusic = nullptr;
}

void PLAYMUSIC(const BasicString& name) {
  MUSICSTOP();
  std::string resolved;
  if (gRuntime.musicSource == nullptr || ResolveDataFile(*gRuntime.musicSource, name.CStr(), resolved) == 0) return;
  std::string found;
  if (GetNoCaseName4Input(resolved.c_str(), found) != 0) gCurrentMusic = Mix_LoadMUS(found.c_str());
  if (gCurrentMusic != nullptr) {
    Mix_PlayMusic(gCurrentMusic, -1);
  } else {
    std::puts("PLAYMUSIC:");
    std::puts(SDL_GetError());
  }
  // Every PLAYMUSIC, also one whose file would not load, leaves the music
  // at full volume with that level remembered.
  gMusicVolumeMemory = 1.0;
  Mix_VolumeMusic(MIX_MAX_VOLUME);
}

void MUSICLEVEL(double v) {
  if (v == gMusicVolumeMemory) return;
  gMusicVolumeMemory = v;
  // The mixer caps a level above full volume and ignores a negative one;
  // only a product beyond the integer's range needs bounding here.
  Mix_VolumeMusic(ToInt32(v * MIX_MAX_VOLUME));
}
