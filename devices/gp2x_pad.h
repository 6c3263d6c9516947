// The handheld's input device: the button pad and stick, read as one word
// from "/dev/GPIO", and on the F200 the touchscreen, calibrated with
// "/etc/pointercal". It presents itself as one joystick, one pointer and a
// keyboard emulated on the buttons.
#pragma once

#include <cstdint>

#include "devices/joystick_state.h"
#include "devices/touch_calibration.h"

class Gp2xPad {
 public:
  Gp2xPad() = default;
  ~Gp2xPad();
  Gp2xPad(const Gp2xPad&) = delete;
  Gp2xPad& operator=(const Gp2xPad&) = delete;

  // Opens the button device and the touchscreen and reads the calibration.
  void Open();
  // Reads the current button word from the device.
  void ReadButtons();
  // Fills the joystick record from the last button word read; there is one
  // joystick, so its number is not looked at. Returns 1.
  int ReadJoystick(JoystickState& state, int joystick) const;
  // Fills the pointer record; 1 when it is valid, 0 when there is no
  // touchscreen or nothing could be read. The device is read at most every
  // 32 ms; in between the last record is repeated.
  int ReadTouch(PointerState& state);
  // Non-zero while the screen is touched.
  int AnyTouch();
  // The character typed on the emulated keyboard, 0 for none; a held
  // button types its character once.
  int ReadKeyChar();
  // 1 when ReadKeyChar gives a character (which it then consumes).
  int AnyKey();
  // "GP2X" for joystick 0, else the empty text.
  const char* JoystickName(int n) const;
  int JoystickCount() const { return joystickCount_; }
  // The pad cannot rumble.
  void Rumble(int joystick) const;

  uint32_t ButtonWord() const { return buttonWord_; }
  int32_t PointerX() const { return pointerX_; }
  int32_t PointerY() const { return pointerY_; }
  // Moves the pointer, as a touch would.
  void SetPointer(int32_t x, int32_t y);
  // Keeps the pointer on a screen of the given size.
  void ClampPointer(int32_t width, int32_t height);
  bool HasTouchscreen() const { return touchDescriptor_ >= 0; }

 private:
  struct TouchEvent {
    uint16_t pressure;
    uint16_t rawX;
    uint16_t rawY;
  };
  bool ReadTouchEvent(TouchEvent& event);
  void ReadCalibration();

  int32_t pointerX_ = 100;
  int32_t pointerY_ = 100;
  uint32_t buttonWord_ = 0;
  int32_t gpioDescriptor_ = -1;
  int32_t touchDescriptor_ = -1;
  int32_t joystickCount_ = 0;
  // The last accepted touch, for the movement deltas.
  int16_t lastTouchX_ = 0;
  int16_t lastTouchY_ = 0;

  TouchCalibration calibration_;
  PointerState touchCache_;
  uint32_t nextTouchRead_ = 0;  // PlatformTicksMs
  int lastKeyChar_ = 0;
};
