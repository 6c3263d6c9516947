// The start of every frame of a round: the in-game menu gets its chance to
// open, and its decisions take effect.
#pragma once

// What a round's loop does after a frame prologue.
enum class RoundFlow {
  kGoOn,     // draw the frame and carry on
  kNewWord,  // the menu chose a new word: leave the round, a new one starts
};

// Whether the frame also ends a key hold when the menu key is up (the
// frames of the evaluation and of the won and lost boards).
enum class HoldRelease { kKeep, kOnMenuKeyUp };

// Opens the menu when no key hold is running and the menu key is pressed;
// quits the program when the menu chose quit. Every loop of a round passes
// kNewWord up to the round loop, so a new word never starts a round inside
// the one being abandoned.
RoundFlow FramePrologue(HoldRelease release = HoldRelease::kKeep);
