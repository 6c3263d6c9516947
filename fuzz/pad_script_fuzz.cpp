// Pad scripts: a script either parses, with buttons for every tick and its
// screenshots in tick order, or is refused with a message.
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/pad_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PadScript script;
  std::string error;
  if (!script.Parse(std::string(reinterpret_cast<const char*>(data), size), error)) {
    FuzzRequire(!error.empty(), "a refused script gives no message");
    FuzzRequire(script.Shots().empty(), "a refused script keeps its screenshots");
    return 0;
  }
  uint64_t previous = 0;
  for (const PadScript::Shot& shot : script.Shots()) {
    FuzzRequire(shot.tick >= previous, "screenshots out of tick order");
    previous = shot.tick;
    script.ButtonsAt(shot.tick);
  }
  for (uint64_t tick : {uint64_t{0}, uint64_t{1}, previous, ~uint64_t{0}}) script.ButtonsAt(tick);
  return 0;
}
