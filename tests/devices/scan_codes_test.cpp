/*
 * Checks two mappings: from a GPIO button word to scan codes, and from a scan code to the
 * character it types. DecodeButtonWord turns the word into a JoystickState, and ScanCodePressed
 * asks that state about one code. KeyCharacterOfCode gives a code's character, or 0 for none.
 */
#include "devices/scan_codes.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "devices/button_decoding.h"
#include "platform/gpio_bits.h"

namespace {

JoystickState Decoded(uint32_t word) {
  JoystickState state;
  DecodeButtonWord(word, state);
  return state;
}

// Scans every code below kScanCodeCount, so the set also shows codes a bit presses that the case
// did not expect.
std::set<uint32_t> PressedCodes(uint32_t word) {
  const JoystickState state = Decoded(word);
  std::set<uint32_t> codes;
  for (uint32_t code = 0; code < kScanCodeCount; ++code) {
    if (ScanCodePressed(state, code)) codes.insert(code);
  }
  return codes;
}

TEST(ScanCodesTest, EachPadInputPressesItsKeys) {
  struct Case {
    GpioBit bit;
    std::set<uint32_t> codes;
  };
  const Case cases[] = {
      {kGpioSelect, {15}},     {kGpioY, {17, 58}},      {kGpioStart, {28}},       {kGpioX, {29, 31}},
      {kGpioA, {30, 44}},      {kGpioB, {32, 45}},      {kGpioL, {42}},           {kGpioR, {54}},
      {kGpioClick, {57}},      {kGpioUp, {200}},        {kGpioVolumeUp, {201}},   {kGpioLeft, {203}},
      {kGpioRight, {205}},     {kGpioDown, {208}},      {kGpioVolumeDown, {209}}, {kGpioUpLeft, {200, 203}},
  };
  // GpioMask sets a single bit, and a word of 0 presses nothing.
  for (const Case& c : cases) EXPECT_EQ(PressedCodes(GpioMask(c.bit)), c.codes) << "bit " << c.bit;
  EXPECT_EQ(PressedCodes(0), std::set<uint32_t>{});
}

TEST(ScanCodesTest, EscapeNeedsBothVolumeButtons) {
  EXPECT_EQ(PressedCodes(kGpioQuitCombination), (std::set<uint32_t>{1, 201, 209}));
}

// Codes are taken modulo 256. 456 is 200 + 256, so UP presses it, and 28 + 256*7 reaches START's
// 28.
TEST(ScanCodesTest, CodesBeyond255WrapAround) {
  const JoystickState up = Decoded(GpioMask(kGpioUp));
  EXPECT_TRUE(ScanCodePressed(up, 456));
  EXPECT_FALSE(ScanCodePressed(up, 456 + 1));
  EXPECT_TRUE(ScanCodePressed(Decoded(GpioMask(kGpioStart)), 28 + 256 * 7));
}

TEST(ScanCodesTest, KeysTypeTheirCharacters) {
  struct Case {
    uint32_t code;
    int character;
  };
  // 156 types 10 just as 28 does, and 200, 209 and 255 type their own value; most of the other
  // codes here type 0.
  const Case cases[] = {
      {14, 8},   {28, 10},  {156, 10}, {29, 0},    {42, 0},    {54, 0},  {56, 0},   {58, 0},  {69, 0},
      {221, 0},  {1, 0},    {15, 0},   {17, 0},    {30, 0},    {31, 0},  {32, ' '}, {44, ','}, {57, '9'},
      {200, 200}, {209, 209}, {255, 255},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyCharacterOfCode(c.code), c.character) << c.code;
}

}  // namespace
