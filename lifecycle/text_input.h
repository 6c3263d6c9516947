// On-screen text entry on the pad's emulated keyboard: the typed text is
// shown over a copy of the screen as it was, with a blinking cursor, one
// frame per key read, until START (Enter) ends it.
#pragma once

#include "runtime/basic_string.h"

// Edits text in place at (x, y) with the current font: typed characters
// are appended, Backspace removes the last one.
void INPUTTEXT(BasicString& text, double x, double y);
// "File:" edited at (0, 100); the result keeps what is left of "File:".
BasicString FILEPROMPT_S();
// An empty text edited at (x, y); value gets its number (0 for none).
void INPUTNUMBER(double& value, double x, double y);
