/*
 * Implements the pad over the GPIO and touchscreen descriptors that Open fetches; the pointercal
 * calibration is read only when a touchscreen opened. ReadButtons stores the latest button word,
 * which ReadJoystick and the emulated keyboard decode, so new input appears only after a device
 * read. ReadTouch reads at most once per interval, averages several calibrated samples and caches
 * the record for the calls in between. ReadKeyChar maps held buttons to scan codes and characters
 * and reports a character only when it differs from the last one.
 */
#include "devices/gp2x_pad.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "devices/button_decoding.h"
#include "devices/scan_codes.h"
#include "platform/byte_order.h"
#include "platform/clock.h"
#include "platform/gpio.h"
#include "platform/handheld_paths.h"
#include "platform/touchscreen.h"

namespace {

constexpr uint32_t kTouchReadIntervalMs = 32;
// Each touchscreen record is 16 bytes; only its first three little-endian words (pressure, x, y)
// are used.
constexpr size_t kTouchEventSize = 16;
// Up to six calibrated samples are averaged, using at most eight further reads; failed reads and
// reads without pressure are skipped.
constexpr int kTouchSamplesWanted = 6;
constexpr int kTouchExtraReads = 8;
constexpr int64_t kTouchAreaWidth = 320;
constexpr int64_t kTouchAreaHeight = 240;
constexpr size_t kPointercalReadSize = 200;

uint16_t Little16(const uint8_t* bytes) { return static_cast<uint16_t>(LoadLittleEndian(bytes, 2)); }

}  // namespace

Gp2xPad::~Gp2xPad() {
  if (gpioDescriptor_ >= 0) PlatformGpioClose(gpioDescriptor_);
  if (touchDescriptor_ >= 0) PlatformTouchscreenClose(touchDescriptor_);
}

void Gp2xPad::Open() {
  joystickCount_ = 1;
  gpioDescriptor_ = PlatformGpioOpen();
  touchDescriptor_ = PlatformTouchscreenOpen();
  if (gpioDescriptor_ < 0) std::puts("GPIO device not present");
  if (touchDescriptor_ < 0) {
    std::puts("wm97xx device not present\n");
  } else {
    ReadCalibration();
  }
  buttonWord_ = 0;
}

void Gp2xPad::ReadCalibration() {
  const std::string path = HandheldPath("/etc/pointercal");
  struct stat status {};
  // A missing file leaves calibration_ unchanged.
  if (stat(path.c_str(), &status) != 0) return;
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return;
  char text[kPointercalReadSize];
  // At most 200 bytes are read, and the parser gets the byte count actually read.
  const ssize_t length = read(descriptor, text, sizeof text);
  close(descriptor);
  if (length > 0) ParsePointercal(text, static_cast<size_t>(length), calibration_);
}

void Gp2xPad::ReadButtons() {
  uint8_t bytes[4] = {};
  const long count = PlatformGpioRead(gpioDescriptor_, bytes, sizeof bytes);
  // The word is stored even after a short read; unread bytes stay zero, so their buttons count as
  // released.
  buttonWord_ = LoadLittleEndian(bytes, 4);
  if (count < static_cast<long>(sizeof bytes)) std::puts("GPIO READ ERROR");
}

int Gp2xPad::ReadJoystick(JoystickState& state, int) const {
  DecodeButtonWord(buttonWord_, state);
  return 1;
}

bool Gp2xPad::ReadTouchEvent(TouchEvent& event) {
  uint8_t bytes[kTouchEventSize];
  if (PlatformTouchscreenRead(touchDescriptor_, bytes, sizeof bytes) != static_cast<long>(sizeof bytes)) return false;
  event = TouchEvent{Little16(bytes), Little16(bytes + 2), Little16(bytes + 4)};
  return true;
}

int Gp2xPad::ReadTouch(PointerState& state) {
  state = touchCache_;
  const uint32_t now = PlatformTicksMs();
  // Between device reads the cached record, deltas included, is returned again as valid.
  if (now < nextTouchRead_) return 1;
  nextTouchRead_ = now + kTouchReadIntervalMs;
  // Deltas are not cleared, so a release or an out-of-area touch reports pressed 0 with the cached
  // dx and dy.
  state.pressed = state.button2 = state.button3 = state.dz = 0;
  if (touchDescriptor_ < 0) {
    state = PointerState();
    return 0;
  }
  TouchEvent event{};
  // The timer has already advanced, so after a failed read the cache stays as it was until the
  // next interval.
  if (!ReadTouchEvent(event)) return 0;
  if (event.pressure != 0) {
    TouchPoint point = CalibrateTouch(calibration_, event.rawX, event.rawY);
    int64_t sumX = point.x;
    int64_t sumY = point.y;
    int64_t count = 1;
    // reads counts every extra attempt, so a run of zero-pressure reads ends the loop with fewer
    // samples.
    for (int reads = 0; count < kTouchSamplesWanted && reads < kTouchExtraReads; ++reads) {
      if (!ReadTouchEvent(event) || event.pressure == 0) continue;
      point = CalibrateTouch(calibration_, event.rawX, event.rawY);
      sumX += point.x;
      sumY += point.y;
      ++count;
    }
    // The average scales by 65536 before dividing, then shifts back; e.g. a sum of 301 over 6
    // samples: 301 * 65536 / 6 = 3287722, >> 16 = 50.
    const int64_t x = (sumX * 65536 / count) >> 16;
    const int64_t y = (sumY * 65536 / count) >> 16;
    // A point outside 320 x 240 after calibration is dropped: pressed stays 0 and the pointer
    // stays put.
    if (x >= 0 && x < kTouchAreaWidth && y >= 0 && y < kTouchAreaHeight) {
      state.pressed = 1;
      // Deltas run from the last accepted point, so the first touch after a release reports the
      // jump from where the previous touch ended.
      state.dx = static_cast<int16_t>(x - lastTouchX_);
      state.dy = static_cast<int16_t>(y - lastTouchY_);
      pointerX_ = static_cast<int32_t>(x);
      pointerY_ = static_cast<int32_t>(y);
      lastTouchX_ = static_cast<int16_t>(x);
      lastTouchY_ = static_cast<int16_t>(y);
    }
  }
  touchCache_ = state;
  return 1;
}

int Gp2xPad::AnyTouch() {
  PointerState state;
  ReadTouch(state);
  // A full ReadTouch, so this uses up the read interval and refreshes the cache.
  return state.pressed != 0 || state.button2 != 0 || state.button3 != 0;
}

int Gp2xPad::ReadKeyChar() {
  // Reads the device itself, which also refreshes the word the joystick commands decode.
  ReadButtons();
  JoystickState state;
  ReadJoystick(state, 0);
  int character = 0;
  // The lowest pressed code that types a character wins; codes typing nothing are passed over, and
  // code 255 is never tried.
  for (uint32_t code = 0; code < kScanCodeCount - 1 && character == 0; ++code) {
    if (ScanCodePressed(state, code)) character = KeyCharacterOfCode(code);
  }
  // L or R held upper-cases a character in 'a'..'z'.
  const bool shifted = state.buttons[kButtonL] != 0 || state.buttons[kButtonR] != 0;
  if (shifted && character >= 'a' && character <= 'z') character += 'A' - 'a';
  // A repeat of the last character returns 0, so a held button types once; a frame with nothing
  // held stores 0 and re-arms it.
  if (character == lastKeyChar_) return 0;
  lastKeyChar_ = character;
  return character;
}

// Consumes the character, so the next ReadKeyChar gives 0 while the same button stays held.
int Gp2xPad::AnyKey() { return ReadKeyChar() != 0 ? 1 : 0; }

void Gp2xPad::SetPointer(int32_t x, int32_t y) {
  pointerX_ = x;
  pointerY_ = y;
}

// High bounds are applied before low ones, so a width or height of 0 ends at 0.
void Gp2xPad::ClampPointer(int32_t width, int32_t height) {
  if (pointerX_ >= width) pointerX_ = width - 1;
  if (pointerY_ >= height) pointerY_ = height - 1;
  if (pointerX_ < 0) pointerX_ = 0;
  if (pointerY_ < 0) pointerY_ = 0;
}

const char* Gp2xPad::JoystickName(int n) const { return n >= 0 && n < joystickCount_ ? "GP2X" : ""; }

void Gp2xPad::Rumble(int) const {}
