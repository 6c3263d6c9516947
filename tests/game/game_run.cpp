/*
 * Runs the game in a private temporary directory and reads back what it leaves there. The
 * constructor copies the executable in and links the media folder beside it, and WriteFile seeds
 * input files. Play writes the pad script and starts the program with a virtual clock, a trace
 * file and no display. Sounds, FrameTicks and Shot then read the trace and the screenshots from
 * that same directory.
 */
#include "tests/game/game_run.h"

#include "tests/support/file_contents.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace {

const char kTraceFile[] = "trace.txt";
const char kPadScriptFile[] = "pad.txt";

}  // namespace

GameRun::GameRun(const std::string& executable) {
  const std::filesystem::path source(executable);
  const std::filesystem::path directory(directory_.Path());
  // A copy, not a link: the program finds its own directory through the
  // path of the file it runs from.
  program_ = (directory / source.filename()).string();
  std::filesystem::copy_file(source, program_);
  std::filesystem::create_directory_symlink(TILVARO_MEDIA_DIR, directory / "media");
}

void GameRun::WriteFile(const std::string& name, const std::string& content) const {
  directory_.WriteFile(name, content);
}

std::string GameRun::ReadFile(const std::string& name) const { return ::ReadFile(directory_.Path() + "/" + name); }

bool GameRun::Exists(const std::string& name) const {
  return std::filesystem::exists(directory_.Path() + "/" + name);
}

ProcessResult GameRun::Play(const std::string& padScript) const {
  // Screenshots named without a folder are kept in the run's directory.
  std::string script;
  std::istringstream lines(padScript);
  for (std::string line; std::getline(lines, line);) {
    // A bare name such as "shot a.png" becomes "shot <dir>/a.png" by inserting at 5, just after
    // "shot "; a name with a slash is kept as given.
    if (line.rfind("shot ", 0) == 0 && line.find('/') == std::string::npos) line.insert(5, directory_.Path() + "/");
    script += line + "\n";
  }
  const std::string scriptPath = directory_.WriteFile(kPadScriptFile, script);
  return RunProcess(program_, {},
                    {"GP2X_PAD_SCRIPT=" + scriptPath, "GP2X_CLOCK=virtual",
                     "GP2X_TRACE=" + directory_.Path() + "/" + kTraceFile, "GP2X_DISPLAY=none"});
}

std::vector<TracedSound> GameRun::Sounds() const {
  std::vector<TracedSound> sounds;
  std::istringstream trace(ReadFile(kTraceFile));
  for (std::string line; std::getline(trace, line);) {
    std::istringstream fields(line);
    TracedSound sound{};
    std::string kind;
    // A line such as "120 sound 3 128" gives tick 120, slot 3 and volume 128; lines of any other
    // kind, or that fail to parse, are skipped.
    if (fields >> sound.tick >> kind >> sound.slot >> sound.volume && kind == "sound") sounds.push_back(sound);
  }
  return sounds;
}

std::vector<int> GameRun::SoundSlots() const {
  std::vector<int> slots;
  for (const TracedSound& sound : Sounds()) slots.push_back(sound.slot);
  return slots;
}

std::vector<int> GameRun::SoundSlotsBesideTaps() const {
  std::vector<int> slots = SoundSlots();
  // Cursor-move taps are dropped so the tests' expected lists follow only the game's other sounds.
  slots.erase(std::remove(slots.begin(), slots.end(), static_cast<int>(kSmallTap)), slots.end());
  return slots;
}

std::vector<uint64_t> GameRun::FrameTicks() const {
  std::vector<uint64_t> ticks;
  std::istringstream trace(ReadFile(kTraceFile));
  for (std::string line; std::getline(trace, line);) {
    std::istringstream fields(line);
    uint64_t tick = 0;
    std::string kind;
    // Frame lines carry only a tick and the kind "frame"; every other line is skipped.
    if (fields >> tick >> kind && kind == "frame") ticks.push_back(tick);
  }
  return ticks;
}

DecodedPng GameRun::Shot(const std::string& name) const { return ReadPngAsRgba(directory_.Path() + "/" + name); }
