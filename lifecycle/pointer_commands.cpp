/*
 * Maps the pointer commands onto the pad's touch reading and keeps the pointer clamped to the
 * screen whenever its position is read. Without a pad, each command returns without effect, and
 * POINTERSTATE then leaves its outputs as the caller passed them.
 */
#include "lifecycle/pointer_commands.h"

#include "devices/gp2x_pad.h"
#include "lifecycle/input_wait.h"
#include "platform/clock.h"
#include "platform/number_convert.h"
#include "runtime/runtime_state.h"

namespace {

enum PointerAxis { kDeltaX, kDeltaY, kDeltaZ, kPressed, kButton2, kButton3 };

// How far the clock may move on while the release wait spins: the
// touchscreen is read again only every so many milliseconds.
constexpr double kReleasePollMs = 1.0;

}  // namespace

void POINTERSTATE(double& x, double& y, double& button1, double& button2) {
  Gp2xPad* pad = gRuntime.pad;
  if (pad == nullptr) return;
  PointerState state;
  pad->ReadTouch(state);
  // POINTERSET may place the pointer anywhere. This clamp brings it back before x and y are read,
  // so a set x beyond the screen's width reads back within it.
  ClampPointerToScreen(*pad);
  button1 = state.pressed != 0 ? 1.0 : 0.0;
  button2 = state.button2 != 0 ? 1.0 : 0.0;
  x = pad->PointerX();
  y = pad->PointerY();
}

double POINTERAXIS(double n) {
  Gp2xPad* pad = gRuntime.pad;
  PointerState state;
  if (pad == nullptr || pad->ReadTouch(state) == 0) return 0.0;
  // n is truncated first, so 1.9 asks for dy.
  switch (ToInt32(n)) {
    case kDeltaX:
      return state.dx;
    case kDeltaY:
      return state.dy;
    case kDeltaZ:
      return state.dz;
    case kPressed:
      return state.pressed != 0 ? 1.0 : 0.0;
    case kButton2:
      return state.button2 != 0 ? 1.0 : 0.0;
    case kButton3:
      return state.button3 != 0 ? 1.0 : 0.0;
    default:
      return 0.0;
  }
}

void POINTERSET(double x, double y) {
  if (gRuntime.pad != nullptr) gRuntime.pad->SetPointer(ToInt32(x), ToInt32(y));
}

void POINTERFLAG(double) {}

void WAITPOINTER() {
  Gp2xPad* pad = gRuntime.pad;
  if (pad == nullptr) return;
  while (pad->AnyTouch() != 0) PlatformBusyWaitRound(kReleasePollMs);
  while (pad->AnyTouch() == 0) WaitForAnyInput();
}
