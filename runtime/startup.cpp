/*
 * RuntimeStartup creates the pad, the sound device and 256 sound slots, and seeds the random
 * generator from the clock. It moves into the executable's directory, creates the two archive
 * sources and passes the executable's path to SetArchivePath. The frame clocks start last, so
 * ELAPSEDMS counts from the end of start-up.
 */
#include "runtime/startup.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "devices/gp2x_pad.h"
#include "devices/sound_device.h"
#include "devices/sound_sample.h"
#include "runtime/archive_source.h"
#include "runtime/exit_path.h"
#include "runtime/frame_clock.h"
#include "runtime/number_convert.h"
#include "runtime/own_path.h"
#include "runtime/runtime_state.h"

namespace {

void StartFrameClocks() {
  const double now = FrameClockNow();
  gRuntime.frameTime = now;
  gRuntime.previousFrameTime = now;
  gRuntime.startTime = now;
}

// The clock's low 32 bits: they change from one start to the next, where
// the whole millisecond count saturated to 32 bits would not.
uint32_t RandomSeedFromClock() { return static_cast<uint32_t>(ToInt64(FrameClockNow())); }

}  // namespace

int RuntimeStartup(const char* title) {
  // Registered first, so an exit from any later step runs it.
  std::atexit(ExitToMenuAtExit);
  gRuntime.title.AssignCStr(title);
  gRuntime.pad = new Gp2xPad;
  gRuntime.audio = new SoundDevice;
  gRuntime.soundSlots = new SoundSample[kSoundSlotCount];
  IsaacSeed(gRuntime.random, RandomSeedFromClock());
  gRuntime.pad->Open();
  gRuntime.currentFont = 0;
  const std::string ownPath = FindOwnPath();
  // A failed chdir is only reported; start-up goes on.
  ChangeDirectoryReported(DirectoryOf(ownPath));
  gRuntime.musicSource = new ArchiveSource;
  gRuntime.dataSource = new ArchiveSource;
  SetArchivePath(ownPath.c_str(), ownPath.c_str());
  StartFrameClocks();
  std::puts("Init OK");
  return 0;
}
