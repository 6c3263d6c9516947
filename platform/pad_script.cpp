/*
 * Turns a pad script's text into steps, each holding its buttons until a running tick total, plus
 * screenshot entries stamped with the total reached before them. Parse checks every line first and
 * replaces the stored script only when all of them parse. ButtonsAt then finds a tick's step by
 * binary search over those rising totals, and LoadPadScript reads a whole file and hands it to
 * Parse.
 */
#include "platform/pad_script.h"

#include <strings.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include "platform/gpio_bits.h"

namespace {

struct ButtonName {
  const char* name;
  GpioBit bit;
};

// Searched linearly with strcasecmp, so "start" and "Start" both match START.
constexpr ButtonName kButtonNames[] = {
    {"UP", kGpioUp},         {"DOWN", kGpioDown},           {"LEFT", kGpioLeft},
    {"RIGHT", kGpioRight},   {"UPLEFT", kGpioUpLeft},       {"UPRIGHT", kGpioUpRight},
    {"DOWNLEFT", kGpioDownLeft}, {"DOWNRIGHT", kGpioDownRight}, {"CLICK", kGpioClick},
    {"START", kGpioStart},   {"SELECT", kGpioSelect},       {"A", kGpioA},
    {"B", kGpioB},           {"X", kGpioX},                 {"Y", kGpioY},
    {"L", kGpioL},           {"R", kGpioR},                 {"VOLUP", kGpioVolumeUp},
    {"VOLDOWN", kGpioVolumeDown},
};

// Expects a non-empty text. "a+start" gives A's mask ORed with START's. getline yields no empty
// field after a final '+', so "A+" is rejected by hand; "A++B" yields an empty name, which no
// entry matches.
bool ParseButtons(const std::string& text, uint32_t& buttons, std::string& problem) {
  buttons = 0;
  if (text == "-") return true;
  if (text.back() == '+') {
    problem = "a button name is missing after \"+\"";
    return false;
  }
  std::istringstream names(text);
  std::string name;
  while (std::getline(names, name, '+')) {
    const auto* found = std::find_if(std::begin(kButtonNames), std::end(kButtonNames),
                                     [&](const ButtonName& entry) { return strcasecmp(entry.name, name.c_str()) == 0; });
    if (found == std::end(kButtonNames)) {
      problem = "unknown button \"" + name + "\"";
      return false;
    }
    buttons |= GpioMask(found->bit);
  }
  return true;
}

// Decimal digits only, within 64 bits.
bool ParseTickCount(const std::string& text, uint64_t& ticks) {
  const char* end = text.data() + text.size();
  // Rejects a sign, trailing characters ("12x") and values past 64 bits, since from_chars reports
  // a range error for those.
  const std::from_chars_result parsed = std::from_chars(text.data(), end, ticks);
  return parsed.ec == std::errc() && parsed.ptr == end;
}

struct ScriptLine {
  bool blank;
  uint64_t ticks;
  uint32_t buttons;
  std::string shotFile;  // not empty for a screenshot line
};

constexpr char kWhitespace[] = " \t\r\n\f\v";

// The rest of a "shot" line, blanks around it dropped, names the file.
bool ParseShot(std::istringstream& words, ScriptLine& parsed, std::string& problem) {
  std::string file;
  std::getline(words, file);
  const size_t first = file.find_first_not_of(kWhitespace);
  if (first == std::string::npos) {
    problem = "the screenshot's file name is missing";
    return false;
  }
  // Trims both ends, so "  out.png \r" becomes "out.png".
  file = file.substr(first, file.find_last_not_of(kWhitespace) - first + 1);
  parsed.shotFile = file;
  return true;
}

// One line, its comment dropped; false with a problem when it does not
// parse.
bool ParseLine(const std::string& line, ScriptLine& parsed, std::string& problem) {
  parsed = ScriptLine{true, 0, 0, {}};
  // The comment is cut before splitting into words, so a '#' inside a screenshot's file name ends
  // the name.
  std::istringstream words(line.substr(0, line.find('#')));
  std::string count;
  std::string buttons;
  std::string extra;
  if (!(words >> count)) return true;
  parsed.blank = false;
  // "shot" is checked before the tick count, so it can never be mistaken for a number.
  if (strcasecmp(count.c_str(), "shot") == 0) return ParseShot(words, parsed, problem);
  if (!ParseTickCount(count, parsed.ticks)) {
    problem = "\"" + count + "\" is not a tick count";
    return false;
  }
  if (!(words >> buttons)) {
    problem = "buttons missing";
    return false;
  }
  if (words >> extra) {
    problem = "unexpected \"" + extra + "\"";
    return false;
  }
  return ParseButtons(buttons, parsed.buttons, problem);
}

}  // namespace

bool PadScript::Parse(const std::string& text, std::string& error) {
  std::vector<Step> steps;
  std::vector<Shot> shots;
  uint64_t endTick = 0;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    ScriptLine parsed{};
    std::string problem;
    // Blocks the running total from wrapping past 64 bits. Blank and shot lines carry zero ticks,
    // so they never trip it.
    if (ParseLine(line, parsed, problem) && parsed.ticks > std::numeric_limits<uint64_t>::max() - endTick) {
      problem = "the script is too long";
    }
    if (!problem.empty()) {
      error = "line " + std::to_string(number) + ": " + problem;
      return false;
    }
    if (parsed.blank) continue;
    if (!parsed.shotFile.empty()) {
      // A shot before any step gets tick 0.
      shots.push_back(Shot{endTick, parsed.shotFile});
      continue;
    }
    endTick += parsed.ticks;
    // For "10 A" then "5 -", the steps are {10, A} and {15, none}.
    steps.push_back(Step{endTick, parsed.buttons});
  }
  steps_ = std::move(steps);
  shots_ = std::move(shots);
  return true;
}

uint32_t PadScript::ButtonsAt(uint64_t tick) const {
  // Finds the first step ending after the tick. With the steps above, tick 9 gives A, tick 10
  // gives none, and tick 15 runs past the end.
  const auto step = std::upper_bound(steps_.begin(), steps_.end(), tick,
                                     [](uint64_t t, const Step& s) { return t < s.endTick; });
  // Past the last step, or for an empty script, both volume buttons are held.
  return step == steps_.end() ? kGpioQuitCombination : step->buttons;
}

bool LoadPadScript(const char* path, PadScript& script, std::string& error) {
  // Binary mode keeps "\r" in the text; the whitespace trimming and word splitting drop it.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot be read";
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return script.Parse(text.str(), error);
}
