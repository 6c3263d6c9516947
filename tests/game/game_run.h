// Plays the game as a child process through the handheld stand-in: in a
// directory of its own holding a copy of the executable and a link to the
// game's media, on the virtual clock, with a pad script for the buttons
// and a trace of the frames and sounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/png_file.h"
#include "tests/support/subprocess.h"

// The game's sound slots.
enum GameSound {
  kTick = 0,
  kType = 1,
  kClick = 2,
  kLetter = 3,
  kBell = 4,
  kWin = 5,
  kLose = 6,
  kMiss = 7,
  kTinTick = 8,
  kPlankOut = 9,
  kSmallTap = 10,
};

struct TracedSound {
  uint64_t tick;
  int slot;
  int volume;  // 0..128
};

class GameRun {
 public:
  // The executable is the game, or a program built on its library.
  explicit GameRun(const std::string& executable);

  void WriteFile(const std::string& name, const std::string& content) const;
  std::string ReadFile(const std::string& name) const;
  bool Exists(const std::string& name) const;

  // Runs the program to its end with the pad script; its screenshots
  // named without a folder are kept in the run's directory.
  ProcessResult Play(const std::string& padScript) const;

  std::vector<TracedSound> Sounds() const;
  // The sound slots in the order they were started.
  std::vector<int> SoundSlots() const;
  // The same without the cursor's taps.
  std::vector<int> SoundSlotsBesideTaps() const;
  // The ticks of the frames presented.
  std::vector<uint64_t> FrameTicks() const;
  // A screenshot that the pad script took.
  DecodedPng Shot(const std::string& name) const;

 private:
  TemporaryDirectory directory_;
  std::string program_;
};
