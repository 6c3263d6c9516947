/*
 * Polls the pad in short rounds until it sees input or the rounds run out, and holds the screen
 * and quit checks that the frame and key commands also use. Each round lets the platform do its
 * round's work, checks that the screen is still open and reads the buttons again, so the quit
 * check and the scan-code test see fresh state. Pointer change is judged against one reading taken
 * before the first round, so a pointer that stays as it was never ends the wait.
 */
#include "lifecycle/input_wait.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "devices/button_decoding.h"
#include "devices/gp2x_pad.h"
#include "devices/scan_codes.h"
#include "gfx2d/open_gl_velloris.h"
#include "lifecycle/exit_path.h"
#include "platform/clock.h"
#include "platform/ticks.h"
#include "runtime/runtime_state.h"

namespace {

constexpr int kRounds = 15;
// 5000 ns each, so the 15 rounds sleep about 75 microseconds in all, plus the time the rounds
// themselves take.
constexpr int64_t kRoundSleepNs = 5000;
// An axis counts only when AxisPosition gives more than 0.2 either way: -0.25 counts, 0.15 does
// not.
constexpr double kAxisThreshold = 0.2;
constexpr int kJoystickAxesWatched = 3;

struct PointerReading {
  int32_t x;
  int32_t y;
  int16_t pressed;
  int16_t button2;

  // All four fields are compared, so a press or release with no movement still counts as a change.
  bool operator!=(const PointerReading& other) const {
    return x != other.x || y != other.y || pressed != other.pressed || button2 != other.button2;
  }
};

PointerReading ReadPointer(Gp2xPad& pad) {
  PointerState state;
  pad.ReadTouch(state);
  ClampPointerToScreen(pad);
  return PointerReading{pad.PointerX(), pad.PointerY(), state.pressed, state.button2};
}

bool AnyScanCodeHeld(Gp2xPad& pad) {
  for (uint32_t code = 0; code < kScanCodeCount - 1; ++code) {
    pad.ReadButtons();
    JoystickState state;
    pad.ReadJoystick(state, 0);
    if (ScanCodePressed(state, code)) return true;
  }
  return false;
}

bool AxisDeflected(int32_t axis) {
  return std::fabs(AxisPosition(axis)) > kAxisThreshold;
}

bool JoystickShowsInput(const Gp2xPad& pad, int joystick) {
  JoystickState state;
  pad.ReadJoystick(state, joystick);
  if (std::any_of(std::begin(state.buttons), std::end(state.buttons), [](uint8_t b) { return b != 0; })) return true;
  for (int axis = 0; axis < kJoystickAxesWatched; ++axis) {
    if (AxisDeflected(state.axes[axis])) return true;
  }
  // Only the first hat is read, and only its four straight directions count; any other value,
  // centred included, is no input.
  const int32_t hat = state.hats[0];
  return hat == kHatUp || hat == kHatRight || hat == kHatDown || hat == kHatLeft;
}

}  // namespace

bool QuitCombinationRequested(const Gp2xPad& pad) {
  if (gRuntime.quitFlag == 0) return false;
  JoystickState state;
  pad.ReadJoystick(state, 0);
  return QuitCombinationHeld(state);
}

void LeaveWhenScreenClosed() {
  // A missing screen object, as after RuntimeShutdown sets it to null, counts as a closed screen.
  if (gRuntime.screen == nullptr || gRuntime.screen->IsOpen() == 0) FailWithError(kErrorNone);
}

void ClampPointerToScreen(Gp2xPad& pad) {
  // Without a screen, the pointer is left where it is.
  if (gRuntime.screen != nullptr) pad.ClampPointer(gRuntime.screen->width, gRuntime.screen->height);
}

void WaitForAnyInput() {
  Gp2xPad* pad = gRuntime.pad;
  if (pad == nullptr) return;
  const PointerReading start = ReadPointer(*pad);
  for (int round = 0; round < kRounds; ++round) {
    PlatformInputWaitRound();
    LeaveWhenScreenClosed();
    pad->ReadButtons();
    // The wait leaves without an error code of its own, so the exit report
    // keeps whatever error was recorded before.
    if (QuitCombinationRequested(*pad)) ExitToMenu();
    if (AnyScanCodeHeld(*pad)) return;
    if (ReadPointer(*pad) != start) return;
    // Joysticks are checked from the last to the first, and the first that shows input ends the
    // wait.
    for (int joystick = pad->JoystickCount() - 1; joystick >= 0; --joystick) {
      if (JoystickShowsInput(*pad, joystick)) return;
    }
    PlatformSleep(0, kRoundSleepNs);
  }
}
