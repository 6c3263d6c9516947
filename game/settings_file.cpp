/*
 * Keeps the sound volume and the key codes in a text file of alternating comment and value lines.
 * One table, kSettingsLines, drives both reading and writing, so the lines are read back in the
 * same order they were written. Writing passes WriteSettingsLines to ReplaceFileContents.
 */
#include "game/settings_file.h"

#include <cstdio>

#include "game/game_globals.h"
#include "runtime/channel_commands.h"
#include "runtime/concat.h"
#include "runtime/file_replace.h"
#include "runtime/whole_file_commands.h"

namespace {

const char kSettingsFileName[] = "settings.txt";
constexpr double kSettingsChannel = 2.0;

// One line of the file: a fixed text, or the value of a setting.
struct SettingsLine {
  const char* text;
  double* value;
};

// Entries with a value pointer are number lines and the rest are fixed text. Adding a setting here
// changes both the file that is written and the order in which it is read.
const SettingsLine kSettingsLines[] = {
    {"# Sound volume (0=silent, 20=loudest)", nullptr},
    {nullptr, &soundVolume},
    {" ", nullptr},
    {"# Movement up", nullptr},
    {nullptr, &keyUp},
    {"# Movement down", nullptr},
    {nullptr, &keyDown},
    {"# Movement right", nullptr},
    {nullptr, &keyRight},
    {"# Movement left", nullptr},
    {nullptr, &keyLeft},
    {"# Select button", nullptr},
    {nullptr, &keySelect},
    {"# Menu button", nullptr},
    {nullptr, &keyMenu},
};

bool WriteLine(FILE* file, const BasicString& text) {
  // Returns false as soon as either write fails, and WriteSettingsLines passes that on.
  return std::fputs(text.CStr(), file) >= 0 && std::fputs("\r\n", file) >= 0;
}

bool WriteSettingsLines(FILE* file) {
  for (const SettingsLine& line : kSettingsLines) {
    const BasicString text = line.value != nullptr ? NumberToString(*line.value) : BasicString(line.text);
    if (!WriteLine(file, text)) return false;
  }
  return true;
}

}  // namespace

void SetDefaultSettings() {
  keyUp = 200.0;
  keyRight = 205.0;
  keyDown = 208.0;
  keyLeft = 203.0;
  keySelect = 28.0;
  soundVolume = kLoudestVolume;
  keyMenu = 15.0;
}

void ReadSettingsFile() {
  const BasicString name(kSettingsFileName);
  if (FILEPRESENT(name) != 0.0 && OPENCHANNEL(kSettingsChannel, name, 1.0) != 0.0) {
    lineBuffer = "";
    for (const SettingsLine& line : kSettingsLines) {
      if (FILEATEND(kSettingsChannel) != 0.0) break;
      if (line.value != nullptr) {
        *line.value = FILEREADNUMBER(kSettingsChannel);
      } else {
        // Comment lines are read only to move past them; the content of lineBuffer is not used.
        lineBuffer = FILEREADTEXTLINE(kSettingsChannel);
      }
    }
    CLOSECHANNEL(kSettingsChannel);
  }
  // The clamp comes after reading because the file may hold any number.
  if (soundVolume > kLoudestVolume) soundVolume = kLoudestVolume;
  if (soundVolume < 0.0) soundVolume = 0.0;
}

void WriteSettingsFile() { ReplaceFileContents(kSettingsFileName, WriteSettingsLines); }
