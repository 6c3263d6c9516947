/*
 * Implements the joystick commands: every call takes a fresh JoystickState from gRuntime.pad,
 * decoded from the pad's stored button word, so values change only after the pad reads its device
 * again. Without a pad every command sees the neutral record: zero axes, centred hats and no
 * buttons.
 */
#include "devices/joystick_commands.h"

#include "devices/gp2x_pad.h"
#include "platform/number_convert.h"
#include "runtime/runtime_state.h"

namespace {

// JOYSTATE divides raw axis values by this before ToInt32; e.g. 32767 / 30000 is about 1.09, which
// becomes 1.
constexpr double kJoystateFull = 30000.0;

// The order matches JoystickState::axes, so each enumerator indexes that array.
enum Axis { kAxisX, kAxisY, kAxisZ, kRotationX, kRotationY, kRotationZ };

// The joystick record of the pad's last read; neutral without a pad.
JoystickState CurrentJoystick(double joystick) {
  JoystickState state;
  if (gRuntime.pad != nullptr) gRuntime.pad->ReadJoystick(state, ToInt32(joystick));
  return state;
}

double AxisValue(double joystick, Axis axis) {
  return AxisPosition(CurrentJoystick(joystick).axes[axis]);
}

// -1.0 for the hat value that points one way, 1.0 for the other.
double HatDirection(double joystick, int32_t negative, int32_t positive) {
  const int32_t hat = CurrentJoystick(joystick).hats[0];
  return hat == positive ? 1.0 : hat == negative ? -1.0 : 0.0;
}

}  // namespace

double JOYBUTTON(double joystick, double button) {
  // The negated test also rejects NaN, which fails every comparison.
  if (!(button >= 0.0 && button < 32.0)) return 0.0;
  return CurrentJoystick(joystick).buttons[ToInt32(button)];
}

double JOYHATX(double joystick) { return HatDirection(joystick, kHatLeft, kHatRight); }
double JOYHATY(double joystick) { return HatDirection(joystick, kHatUp, kHatDown); }

double JOYAXISX(double joystick) { return AxisValue(joystick, kAxisX); }
double JOYAXISY(double joystick) { return AxisValue(joystick, kAxisY); }
double JOYAXISZ(double joystick) { return AxisValue(joystick, kAxisZ); }
double JOYROTX(double joystick) { return AxisValue(joystick, kRotationX); }
double JOYROTY(double joystick) { return AxisValue(joystick, kRotationY); }
double JOYROTZ(double joystick) { return AxisValue(joystick, kRotationZ); }

void JOYSTATE(double& x, double& y, double& button1, double& button2) {
  const JoystickState state = CurrentJoystick(0.0);
  x = ToInt32(state.axes[kAxisX] / kJoystateFull);
  y = ToInt32(state.axes[kAxisY] / kJoystateFull);
  button1 = state.buttons[0];
  button2 = state.buttons[1];
}

// 0 without a pad; otherwise the pad's count, which is 1 once Open has run.
double JOYSTICKTOTAL() { return gRuntime.pad != nullptr ? gRuntime.pad->JoystickCount() : 0.0; }

BasicString JOYLABEL_S(double n) {
  return BasicString(gRuntime.pad != nullptr ? gRuntime.pad->JoystickName(ToInt32(n)) : "");
}

void JOYRUMBLE(double joystick, double, double, double) {
  if (gRuntime.pad != nullptr) gRuntime.pad->Rumble(ToInt32(joystick));
}
