#include "devices/sound_commands.h"


#include "devices/sound_sample.h"
#include "platform/number_convert.h"
#include "platform/trace.h"
#include "runtime/archive_source.h"
#include "runtime/runtime_state.h"

namespace {

constexpr int kLastCommandSlot = kSoundCommandSlots - 1;

// The slot for a sound number: larger numbers mean the last slot; negative
// numbers name no slot (-1).
int CommandSlot(double n) {
  const int32_t slot = ToInt32(n);
  if (slot < 0) return -1;
  return slot < kLastCommandSlot ? slot : kLastCommandSlot;
}

int VolumePercent(double volume) {
  const double percent = volume * 100.0;
  if (percent >= 100.0) return 100;
  if (percent < 0.0) return 0;
  return ToInt32(percent);
}

}  // namespace

void SOUNDLOAD(BasicString& name, double n, double) {
  const int slot = CommandSlot(n);
  if (slot < 0 || gRuntime.soundSlots == nullptr) return;
  ResolveDataFileInPlace(name);
  gRuntime.soundSlots[slot].Load(name.CStr());
}

double SOUNDSTART(double n, double, double volume) {
  const int slot = CommandSlot(n);
  if (slot < 0 || gRuntime.soundSlots == nullptr) return -1.0;
  SoundSample& sample = gRuntime.soundSlots[slot];
  if (sample.IsEmpty()) return -1.0;
  const int percent = VolumePercent(volume);
  // Traced as the program starts it, free channel or not: on the virtual
  // clock the frames race ahead of the PC's mixer, which plays in real
  // time, so its busy channels say nothing about the handheld's.
  PlatformTraceSoundStarted(slot, ChunkVolumeOfPercent(percent), sample.FileName().c_str());
  const int channel = sample.Play(percent);
  if (channel < 0) return channel;
  return slot * 256.0 + channel;
}

double SOUNDBUSY(double id) {
  if (id < 0.0) return 0.0;
  const int32_t sound = ToInt32(id);
  return SoundSample::IsPlaying(sound & 255) != 0 ? 1.0 : 0.0;
}

void SOUNDSTOPALL() { SoundSample::StopAll(); }

// The flag byte it would set is read by nothing on this device.
void SPAREFLAG(double) {}
