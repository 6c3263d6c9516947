/*
 * Answers the dialect's keyboard queries from the pad. A scan-code query reads the buttons again
 * so that it reflects the moment of the call. Without a pad, every command returns at once with 0,
 * an empty string or nothing.
 */
#include "lifecycle/key_commands.h"

#include "devices/gp2x_pad.h"
#include "devices/scan_codes.h"
#include "lifecycle/input_wait.h"
#include "platform/number_convert.h"
#include "runtime/runtime_state.h"

double SCANCODESTATE(double code) {
  Gp2xPad* pad = gRuntime.pad;
  if (pad == nullptr) return 0.0;
  pad->ReadButtons();
  JoystickState state;
  pad->ReadJoystick(state, 0);
  return ScanCodePressed(state, ToUInt32(code)) ? 1.0 : 0.0;
}

BasicString LASTCHAR_S() {
  Gp2xPad* pad = gRuntime.pad;
  if (pad == nullptr) return BasicString();
  const char text[2] = {static_cast<char>(pad->ReadKeyChar()), 0};
  return BasicString(text);
}

void WAITFORKEY() {
  Gp2xPad* pad = gRuntime.pad;
  if (pad == nullptr) return;
  // Each pass is one bounded input wait, so the screen-closed check runs between waits.
  while (pad->AnyKey() == 0) {
    LeaveWhenScreenClosed();
    WaitForAnyInput();
  }
  while (pad->AnyKey() != 0) {
  }
}

// Any nonzero value, 0.5 for example, turns the quit combination on.
void QUITONVOLUME(double on) { gRuntime.quitFlag = on != 0.0 ? 1 : 0; }
