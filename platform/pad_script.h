// GP2X_PAD_SCRIPT: a text file that plays the pad. Each line "N BUTTONS"
// holds BUTTONS for N ticks (platform/ticks.h); BUTTONS is "-" for none or
// button names joined by "+": UP DOWN LEFT RIGHT UPLEFT UPRIGHT DOWNLEFT
// DOWNRIGHT CLICK START SELECT A B X Y L R VOLUP VOLDOWN (in any case).
// A line "shot FILE.png" takes no ticks: when the ticks before it have
// passed, the page then shown is saved to FILE.png. "#" starts a comment.
// After the last line both volume buttons are held, so a scripted run
// always ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PadScript {
 public:
  struct Shot {
    uint64_t tick;     // taken once this many ticks have passed
    std::string file;  // as the script names it
  };

  // Replaces the script by the one in text. On a line that does not parse
  // it returns false, keeps nothing and puts a message naming the line into
  // error.
  bool Parse(const std::string& text, std::string& error);
  // The button word at a tick counted from the script's start.
  uint32_t ButtonsAt(uint64_t tick) const;
  // The screenshots in the order the script takes them.
  const std::vector<Shot>& Shots() const { return shots_; }

 private:
  struct Step {
    uint64_t endTick;  // the first tick after this line
    uint32_t buttons;
  };
  std::vector<Step> steps_;
  std::vector<Shot> shots_;
};

// Reads and parses a script file; false with a message when it cannot.
bool LoadPadScript(const char* path, PadScript& script, std::string& error);
