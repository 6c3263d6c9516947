/*
 * Tests the pointercal parser and the mapping of raw touch samples to screen pixels.
 * ParsePointercal fills a TouchCalibration's seven coefficients in order from whitespace-separated
 * numbers, and a number it cannot take keeps that slot's default. CalibrateTouch builds x from the
 * first three and y from the next three, shifting each sum right by 16 in arithmetic wide enough
 * not to wrap.
 */
#include "devices/touch_calibration.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace {

// Copies the seven coefficients into an array so a whole result compares in one EXPECT_EQ.
std::array<int32_t, 7> Parsed(const std::string& text) {
  TouchCalibration calibration;
  ParsePointercal(text.data(), text.size(), calibration);
  std::array<int32_t, 7> values{};
  std::memcpy(values.data(), calibration.a, sizeof calibration.a);
  return values;
}

using Values = std::array<int32_t, 7>;
const Values kDefaults = {6203, 0, -1501397, 0, -4200, 16132680, 65536};

TEST(TouchCalibrationTest, FileNumbersReplaceTheDefaultsInOrder) {
  struct Case {
    const char* name;
    std::string text;
    Values values;
  };
  // A word keeps its slot's default but still uses the slot up. Leading digits with a tail count,
  // a value beyond int32 keeps its default, and numbers past the seventh are ignored.
  const Case cases[] = {
      {"all seven", "1 2 3 4 5 6 7\n", {1, 2, 3, 4, 5, 6, 7}},
      {"more than seven", "1 2 3 4 5 6 7 320 240", {1, 2, 3, 4, 5, 6, 7}},
      {"fewer keep the rest", "-5 8\n", {-5, 8, -1501397, 0, -4200, 16132680, 65536}},
      {"empty", "", kDefaults},
      {"tabs and line breaks", "1\t2\n3\r\n4  5 6 7", {1, 2, 3, 4, 5, 6, 7}},
      {"a word keeps its default", "1 two 3", {1, 0, 3, 0, -4200, 16132680, 65536}},
      {"a number with a tail counts", "12ab 7", {12, 7, -1501397, 0, -4200, 16132680, 65536}},
      {"beyond 32 bits keeps its default", "99999999999 -99999999999 3",
       {6203, 0, 3, 0, -4200, 16132680, 65536}},
  };
  for (const Case& c : cases) EXPECT_EQ(Parsed(c.text), c.values) << c.name;
}

// The reader hands over exactly the bytes it read, with no terminator; a
// number running into the end of the buffer must not be read past it.
TEST(TouchCalibrationTest, StopsAtTheEndOfTheBuffer) {
  const std::string text = "11 22 33 44 55 66 7789";
  TouchCalibration calibration;
  // The length stops two bytes short, so 7789 is read as 77.
  ParsePointercal(text.data(), text.size() - 2, calibration);
  EXPECT_EQ(calibration.a[6], 77);
  const std::string full(200, '9');
  TouchCalibration overlong;
  ParsePointercal(full.data(), full.size(), overlong);
  EXPECT_EQ(overlong.a[0], 6203) << "a 200-digit number is beyond 32 bits";
}

TEST(TouchCalibrationTest, MapsRawSamplesToTheScreen) {
  const TouchCalibration defaults;
  // At 2048: (6203*2048 - 1501397) >> 16 = 170 and (-4200*2048 + 16132680) >> 16 = 114. At 0:
  // -1501397 >> 16 = -23 and 16132680 >> 16 = 246.
  const TouchPoint centre = CalibrateTouch(defaults, 2048, 2048);
  EXPECT_EQ(centre.x, 170);
  EXPECT_EQ(centre.y, 114);
  const TouchPoint corner = CalibrateTouch(defaults, 0, 0);
  EXPECT_EQ(corner.x, -23) << "the shift rounds toward minus infinity";
  EXPECT_EQ(corner.y, 246);
}

// In 32 bits 65537 * 65535 + 6553601 wraps to 6553600, which would put the
// touch at x = 100, on the screen; its true place is far to the right.
TEST(TouchCalibrationTest, LargeCoefficientsDoNotOverflow) {
  TouchCalibration calibration;
  calibration.a[0] = 65537;
  calibration.a[2] = 6553601;
  calibration.a[4] = INT32_MAX;
  calibration.a[5] = INT32_MAX;
  const TouchPoint point = CalibrateTouch(calibration, 65535, 65535);
  EXPECT_EQ(point.x, 65636);
  EXPECT_EQ(point.y, (int64_t{INT32_MAX} * 65535 + INT32_MAX) >> 16);
}

}  // namespace
