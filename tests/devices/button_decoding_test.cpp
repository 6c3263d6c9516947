/*
 * Checks DecodeButtonWord, which turns a word of GPIO bits into a JoystickState. It covers stick
 * axes from straight and diagonal bits, one byte per button, shoulder and volume pairs read as
 * axes, and untouched fields left neutral. Each case builds its word with Word and decodes into a
 * fresh state.
 */
#include "devices/button_decoding.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/gpio_bits.h"

namespace {

// ORs in each bit's mask; a repeated bit changes nothing and an empty list gives 0.
uint32_t Word(std::initializer_list<GpioBit> bits) {
  uint32_t word = 0;
  for (GpioBit bit : bits) word |= GpioMask(bit);
  return word;
}

TEST(ButtonDecodingTest, StickGivesFullAxesAndStraightDirectionsStayStraight) {
  struct Case {
    const char* name;
    uint32_t word;
    int x;
    int y;
  };
  // A full axis is 32767 and up is negative y. A diagonal bit alone moves both axes, but next to
  // its straight bit the straight direction wins, and left with right cancels.
  const Case cases[] = {
      {"nothing", 0, 0, 0},
      {"up", Word({kGpioUp}), 0, -1},
      {"down", Word({kGpioDown}), 0, 1},
      {"left", Word({kGpioLeft}), -1, 0},
      {"right", Word({kGpioRight}), 1, 0},
      {"up-right diagonal bit alone", Word({kGpioUpRight}), 1, -1},
      {"down-left diagonal bit alone", Word({kGpioDownLeft}), -1, 1},
      {"up with up and right", Word({kGpioUp, kGpioRight, kGpioUpRight}), 1, -1},
      {"up with its diagonal neighbour", Word({kGpioUp, kGpioUpRight}), 0, -1},
      {"right with its diagonal neighbour", Word({kGpioRight, kGpioUpRight}), 1, 0},
      {"down with its diagonal neighbour", Word({kGpioDown, kGpioDownLeft}), 0, 1},
      {"left with its diagonal neighbour", Word({kGpioLeft, kGpioUpLeft}), -1, 0},
      {"left and right cancel", Word({kGpioLeft, kGpioRight}), 0, 0},
  };
  for (const Case& c : cases) {
    JoystickState state;
    DecodeButtonWord(c.word, state);
    EXPECT_EQ(state.axes[0], c.x * 32767) << c.name;
    EXPECT_EQ(state.axes[1], c.y * 32767) << c.name;
  }
}

TEST(ButtonDecodingTest, ButtonsFillTheirBytesAndShoulderAndVolumeAxes) {
  struct Case {
    GpioBit bit;
    int button;
    int rotationX;
    int rotationZ;
  };
  // Each bit alone sets only its own button byte. L and R also drive axes[3] to -32767 and 32767,
  // while volume down and up drive axes[5] to 32767 and -32767.
  const Case cases[] = {
      {kGpioA, kButtonA, 0, 0},           {kGpioB, kButtonB, 0, 0},
      {kGpioX, kButtonX, 0, 0},           {kGpioY, kButtonY, 0, 0},
      {kGpioClick, kButtonClick, 0, 0},   {kGpioStart, kButtonStart, 0, 0},
      {kGpioSelect, kButtonSelect, 0, 0}, {kGpioVolumeDown, kButtonVolumeDown, 0, 32767},
      {kGpioVolumeUp, kButtonVolumeUp, 0, -32767}, {kGpioL, kButtonL, -32767, 0},
      {kGpioR, kButtonR, 32767, 0},
  };
  for (const Case& c : cases) {
    JoystickState state;
    DecodeButtonWord(GpioMask(c.bit), state);
    for (int b = 0; b < 32; ++b) EXPECT_EQ(state.buttons[b], b == c.button ? 1 : 0) << "bit " << c.bit << " byte " << b;
    EXPECT_EQ(state.axes[3], c.rotationX) << "bit " << c.bit;
    EXPECT_EQ(state.axes[5], c.rotationZ) << "bit " << c.bit;
  }
}

TEST(ButtonDecodingTest, OpposedShoulderOrVolumeButtonsCancelOnTheirAxis) {
  JoystickState state;
  // With both buttons of each pair held, the axes cancel to 0 while both volume button bytes still
  // read 1.
  DecodeButtonWord(Word({kGpioL, kGpioR, kGpioVolumeUp, kGpioVolumeDown}), state);
  EXPECT_EQ(state.axes[3], 0);
  EXPECT_EQ(state.axes[5], 0);
  EXPECT_EQ(state.buttons[kButtonVolumeDown], 1);
  EXPECT_EQ(state.buttons[kButtonVolumeUp], 1);
}

// The record's fields the pad never writes start neutral: no axis moved, no
// button held, the hats centred (0 would mean "up").
TEST(ButtonDecodingTest, FieldsThePadDoesNotFillStartNeutral) {
  JoystickState state;
  // Every bit is set, so anything the decoder could write is exercised. Bytes from 11 on lie past
  // the eleven buttons tested above.
  DecodeButtonWord(0xFFFFFFFFu, state);
  EXPECT_EQ(state.axes[2], 0);
  EXPECT_EQ(state.axes[4], 0);
  EXPECT_EQ(state.further[0], 0);
  EXPECT_EQ(state.further[1], 0);
  for (int32_t hat : state.hats) EXPECT_EQ(hat, kHatCentred);
  for (int b = 11; b < 32; ++b) EXPECT_EQ(state.buttons[b], 0) << b;
}

}  // namespace
