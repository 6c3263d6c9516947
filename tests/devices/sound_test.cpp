/*
 * Drives the runtime's sound, music and movie commands through gRuntime, reading back the mixer's
 * state with SDL_mixer's own calls. Each test gets a SoundDevice and slot array on a named SDL
 * audio driver, empty archive sources, and a trace file named by GP2X_TRACE. Starting a loaded
 * sound writes a trace line with tick, slot, chunk volume and path. SOUNDLOAD fills a numbered
 * slot and SOUNDSTART plays it, returning an id that packs the slot times 256 plus the mixer
 * channel. StartAudio overwrites the gRuntime pointers without releasing them, so StopAudio has to
 * come first.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "devices/music_commands.h"
#include "devices/movie_commands.h"
#include "devices/sound_commands.h"
#include "devices/sound_device.h"
#include "devices/sound_sample.h"
#include "platform/ticks.h"
#include "runtime/archive_source.h"
#include "runtime/runtime_state.h"
#include "tests/devices/wav_fixture.h"
#include "tests/runtime/archive_builder.h"
#include "tests/support/file_contents.h"
#include "tests/support/subprocess.h"

namespace {

// The low byte of an id is the channel and the rest is slot times 256, so slot 3 on channel 2
// gives 770.
int Channel(double id) { return static_cast<int>(id) & 255; }

// The runtime's audio device, sound slots and archive sources, as start-up
// makes them, on the audio driver the test names.
class SoundTest : public testing::Test {
 protected:
  void SetUp() override {
    // Each test's starts go to its own trace file inside the temporary directory.
    setenv("GP2X_TRACE", tracePath_.c_str(), 1);
    StartAudio("dummy");
    gRuntime.dataSource = new ArchiveSource;
    gRuntime.musicSource = new ArchiveSource;
    // Twenty seconds: it keeps playing for as long as a test looks at it.
    longSound_ = directory_.WriteFile("long.wav", ConstantWav(8000, 1, 8000 * 20, 1000));
  }
  void TearDown() override {
    StopAudio();
    ReleaseArchiveSource(gRuntime.dataSource);
    ReleaseArchiveSource(gRuntime.musicSource);
    unsetenv("GP2X_TRACE");
  }

  void StartAudio(const char* driver) {
    // The driver is chosen through the environment, so it has to be set before SoundDevice is
    // built.
    setenv("SDL_AUDIODRIVER", driver, 1);
    gRuntime.audio = new SoundDevice;
    gRuntime.soundSlots = new SoundSample[kSoundSlotCount];
  }
  void StopAudio() {
    // Music stops while the device still exists. The pointers are nulled so that TearDown, after a
    // test's own StopAudio, deletes nothing twice.
    MUSICSTOP();
    delete[] gRuntime.soundSlots;
    gRuntime.soundSlots = nullptr;
    delete gRuntime.audio;
    gRuntime.audio = nullptr;
  }

  void Load(const std::string& path, double n) {
    BasicString name(path.c_str());
    SOUNDLOAD(name, n, 0);
  }

  std::string Trace() const { return ReadFile(tracePath_); }

  TemporaryDirectory directory_;
  // Declared after directory_, so the directory exists when this initializer asks for its path.
  std::string tracePath_ = directory_.Path() + "/trace.txt";
  std::string longSound_;
};

// The slot is the number truncated and capped at 127: 200 and 127 both give 127, and 5.7 gives 5.
// Chunk volume is the level on 0..128, clamped at both ends: 2 gives 128 and -1 gives 0.
TEST_F(SoundTest, StartedSoundsGiveTheirIdAndAreTracedWithSlotAndVolume) {
  struct Case {
    double n;
    double volume;
    int slot;
    int chunkVolume;
  };
  const Case cases[] = {
      {3, 0.5, 3, 64}, {200, 1, 127, 128}, {127, 0.25, 127, 32}, {2, 2, 2, 128}, {4, -1, 4, 0}, {5.7, 0.999, 5, 126},
  };
  for (const Case& c : cases) {
    Load(longSound_, c.n);
    // Read just before the start, so the expected line carries the tick the trace records.
    const uint64_t tick = PlatformCurrentTick();
    const double id = SOUNDSTART(c.n, 0, c.volume);
    ASSERT_GE(id, 0) << c.n;
    EXPECT_EQ(id - Channel(id), c.slot * 256.0) << c.n;
    EXPECT_EQ(SOUNDBUSY(id), 1.0) << "a silent sound plays all the same";
    const std::string line = std::to_string(tick) + " sound " + std::to_string(c.slot) + " " +
                             std::to_string(c.chunkVolume) + " " + longSound_ + "\n";
    // A search rather than equality, since the trace keeps the lines of earlier cases.
    EXPECT_NE(Trace().find(line), std::string::npos) << line;
    SOUNDSTOPALL();
    EXPECT_EQ(SOUNDBUSY(id), 0.0);
  }
}

// Loading into -1 leaves slot 0 empty, so its start fails. Once slot 0 is loaded, -0.5 truncates
// to it while -1 is still refused. Ids of -1 or far past any slot are never busy.
TEST_F(SoundTest, NothingPlaysFromAnEmptySlotOrANumberBelowZero) {
  EXPECT_EQ(SOUNDSTART(9, 0, 1), -1.0);
  Load(longSound_, -1);
  EXPECT_EQ(SOUNDSTART(0, 0, 1), -1.0) << "a negative number loads no slot";
  Load(longSound_, 0);
  EXPECT_EQ(SOUNDSTART(-1, 0, 1), -1.0);
  EXPECT_EQ(SOUNDSTART(-0.5, 0, 1) >= 0, true) << "-0.5 is slot 0";
  EXPECT_EQ(Trace().find(" sound 9 "), std::string::npos);
  EXPECT_EQ(SOUNDBUSY(-1), 0.0);
  EXPECT_EQ(SOUNDBUSY(1e30), 0.0);
}

TEST_F(SoundTest, AFileThatIsMissingOrNotSoundEmptiesTheSlot) {
  const std::string noise = directory_.WriteFile("noise.wav", "not a sound file at all");
  const std::string missing = directory_.Path() + "/missing.wav";
  // Each bad path follows a good load into slot 6, so a failing start shows that the failed load
  // cleared the slot.
  for (const std::string& path : {noise, missing}) {
    Load(longSound_, 6);
    ASSERT_GE(SOUNDSTART(6, 0, 1), 0);
    Load(path, 6);
    EXPECT_EQ(SOUNDSTART(6, 0, 1), -1.0) << path;
  }
}

// The lookup accepts a name whose case differs from the file on disk, but
// the mixer opens the name as given.
TEST_F(SoundTest, ANameInAnotherCaseFindsTheFileButDoesNotLoadIt) {
  directory_.WriteFile("Bell.wav", ConstantWav(8000, 1, 800, 1000));
  BasicString name((directory_.Path() + "/bell.wav").c_str());
  SOUNDLOAD(name, 1, 0);
  EXPECT_STREQ(name.CStr(), (directory_.Path() + "/bell.wav").c_str());
  EXPECT_EQ(SOUNDSTART(1, 0, 1), -1.0);
}

// A sound from the archive is loaded from its unpacked file, whose path the
// name then holds, length and all.
TEST_F(SoundTest, ASoundFromTheArchiveLoadsAndTheNameHoldsItsPath) {
  // The archive begins with host bytes before its entries. The entry is stored as bell.wav and is
  // still found for the name media/sounds/bell.wav.
  const std::string archive = directory_.WriteFile(
      "game.gpe", ArchiveBuilder("host bytes").Add("bell.wav", ConstantWav(8000, 1, 80000, 1000))
                      .Build(DirectoryPlacement::kFromStart));
  gRuntime.dataSource->archivePath = archive;
  BasicString name("media/sounds/bell.wav");
  SOUNDLOAD(name, 2, 0);
  const std::string path = name.CStr();
  EXPECT_NE(path, "media/sounds/bell.wav");
  EXPECT_EQ(path.substr(path.size() - 8), "bell.wav");
  EXPECT_EQ(name.Length(), path.size());
  EXPECT_GE(SOUNDSTART(2, 0, 1), 0);
  // Slot 2 at full volume 128, traced with the unpacked path.
  EXPECT_NE(Trace().find(" sound 2 128 " + path + "\n"), std::string::npos);
}

TEST_F(SoundTest, WhenEveryChannelPlaysNoSoundStarts) {
  Load(longSound_, 0);
  std::vector<int> channels;
  // The long sound keeps each channel busy, so every start takes the next channel, 0 up to
  // MIX_CHANNELS - 1.
  for (int i = 0; i < MIX_CHANNELS; ++i) {
    const double id = SOUNDSTART(0, 0, 1);
    ASSERT_GE(id, 0);
    channels.push_back(Channel(id));
  }
  EXPECT_EQ(SOUNDSTART(0, 0, 1), -1.0);
  for (int i = 0; i < MIX_CHANNELS; ++i) EXPECT_EQ(channels[i], i);
  // The trace tells what the program started, busy channels or not: on the
  // virtual clock the PC's mixer lags behind the frames.
  const std::string trace = Trace();
  int traced = 0;
  // The refused start is traced too, giving MIX_CHANNELS + 1 lines for slot 0.
  for (size_t at = trace.find(" sound 0 "); at != std::string::npos; at = trace.find(" sound 0 ", at + 1)) ++traced;
  EXPECT_EQ(traced, MIX_CHANNELS + 1);
}

TEST_F(SoundTest, WithoutAnAudioDeviceTheProgramRunsSilent) {
  StopAudio();
  // An unknown driver leaves no working device: starts return -1 and PLAYMUSIC leaves the mixer
  // idle.
  StartAudio("no-such-driver");
  Load(longSound_, 0);
  EXPECT_EQ(SOUNDSTART(0, 0, 1), -1.0);
  PLAYMUSIC(BasicString(longSound_.c_str()));
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// SDL's disk driver writes what the mixer plays: the sound comes out at the
// chunk volume, the same on both sides whatever the pan.
TEST_F(SoundTest, TheMixerPlaysTheSoundAtItsVolumeAndIgnoresThePan) {
  StopAudio();
  const std::string output = directory_.Path() + "/mixed.raw";
  // The disk driver writes the raw mix to SDL_DISKAUDIOFILE. Both variables are set before
  // StartAudio so the new device uses them.
  setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "1", 1);
  StartAudio("disk");
  const int frames = 4410;
  // A stereo tone of 4410 frames at 16000 plays at volume 0.5 with pan 0.9. Every output sample
  // should be 8000, over 4410 * 2 = 8820 interleaved samples.
  Load(directory_.WriteFile("tone.wav", ConstantWav(44100, 2, frames, 16000)), 1);
  ASSERT_GE(SOUNDSTART(1, 0.9, 0.5), 0);
  // The audio thread writes the mix as it goes; wait until the sound has
  // ended on disk.
  std::vector<int16_t> samples;
  size_t first = 0;
  size_t end = 0;
  // Polls every 10 ms, up to 2000 times. first skips the silence before the sound. end is the
  // first zero after it with more than 2000 samples following, so the tail of a half-written file
  // is not taken for the end.
  for (int attempt = 0; attempt < 2000 && end == 0; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string bytes = ReadFile(output);
    samples.assign(bytes.size() / 2, 0);
    // The audio thread may not have written anything yet.
    if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    while (first < samples.size() && samples[first] == 0) ++first;
    for (size_t i = first; i < samples.size(); ++i) {
      if (samples[i] == 0 && samples.size() - i > 2000) {
        end = i;
        break;
      }
    }
  }
  StopAudio();
  // Cleared so later devices do not write to disk.
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_DISKAUDIODELAY");
  ASSERT_NE(end, 0u) << "the mix never showed the sound";
  EXPECT_EQ(end - first, static_cast<size_t>(frames * 2));
  for (size_t i = first; i < end; ++i) ASSERT_EQ(samples[i], 8000) << "sample " << i - first;
}

TEST_F(SoundTest, MusicPlaysAtFullVolumeAndItsLevelIsRememberedAndClamped) {
  const BasicString music(longSound_.c_str());
  PLAYMUSIC(music);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), 128);
  struct Step {
    double level;
    int volumeBefore;
    int volumeAfter;
  };
  // A level is truncated to an integer on 0..128 and clamped above, and only a negative integer
  // leaves the mixer alone. So -0.005 becomes 0 and sets volume 0, while -1e12 stays negative. A
  // level equal to the remembered one is skipped, which is why 10 survives the second 0.5.
  const Step steps[] = {
      {0.5, 128, 64},
      {0.5, 10, 10},     // the same level again does nothing
      {2.0, 10, 128},    // clamped
      {-0.5, 128, 128},  // a negative volume leaves the mixer's as it was
      {-0.005, 128, 0},  // truncated toward zero: volume 0
      {-1e12, 10, 10},   // beyond the integer's range, still negative
      {1e12, 10, 128},   // beyond the integer's range: full volume
      {0.25, 0, 32},
      {std::nan(""), 32, 0},
  };
  for (const Step& step : steps) {
    Mix_VolumeMusic(step.volumeBefore);
    MUSICLEVEL(step.level);
    EXPECT_EQ(Mix_VolumeMusic(-1), step.volumeAfter) << step.level;
  }
  // PLAYMUSIC resets the mixer to 128 and remembers level 1. MUSICSTOP clears the memory, so a
  // later 1.0 is applied again.
  PLAYMUSIC(music);
  EXPECT_EQ(Mix_VolumeMusic(-1), 128);
  Mix_VolumeMusic(10);
  MUSICLEVEL(1.0);
  EXPECT_EQ(Mix_VolumeMusic(-1), 10) << "PLAYMUSIC remembers level 1";
  MUSICSTOP();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  MUSICLEVEL(1.0);
  EXPECT_EQ(Mix_VolumeMusic(-1), 128) << "MUSICSTOP forgets the level";
}

TEST_F(SoundTest, MusicThatIsMissingStaysSilentAndMusicThatWillNotLoadSaysWhy) {
  Mix_VolumeMusic(20);
  testing::internal::CaptureStdout();
  // A file that does not exist is skipped without a message, and the volume keeps its 20.
  PLAYMUSIC(BasicString((directory_.Path() + "/missing.ogg").c_str()));
  std::string output = testing::internal::GetCapturedStdout();
  EXPECT_EQ(output.find("PLAYMUSIC:"), std::string::npos) << output;
  EXPECT_EQ(Mix_VolumeMusic(-1), 20);

  const std::string noise = directory_.WriteFile("noise.ogg", "not music");
  testing::internal::CaptureStdout();
  // A file that exists but will not decode prints PLAYMUSIC: and the mixer's error, and the volume
  // is still set to 128.
  PLAYMUSIC(BasicString(noise.c_str()));
  output = testing::internal::GetCapturedStdout();
  const std::string expected = std::string("PLAYMUSIC:\n") + Mix_GetError() + "\n";
  EXPECT_EQ(output, expected);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(Mix_VolumeMusic(-1), 128);
}

TEST(MovieTest, MoviesAreNotAvailable) {
  // Each of the three calls prints the same line, MOVIESTOP included, and MOVIESTOP returns 0.
  testing::internal::CaptureStdout();
  PLAYMOVIE(BasicString("intro.mpg"));
  LOOPMOVIE(BasicString("intro.mpg"));
  EXPECT_EQ(MOVIESTOP(), 0.0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "PLAYMOVIE + LOOPMOVIE only on Win32\n"
                                                    "PLAYMOVIE + LOOPMOVIE only on Win32\n"
                                                    "PLAYMOVIE + LOOPMOVIE only on Win32\n");
}

}  // namespace
