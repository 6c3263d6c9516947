/*
 * Runs an edit loop that captures the screen once into a spare surface. Each frame redraws that
 * copy, draws the text with the cursor when it is shown and presents the result, so text from
 * earlier frames leaves no trace. The surface is freed when Enter ends the loop.
 */
#include "lifecycle/text_input.h"

#include <cmath>

#include "devices/gp2x_pad.h"
#include "gfx2d/open_gl_velloris.h"
#include "gfx2d/screen_commands.h"
#include "lifecycle/show_frame.h"
#include "runtime/runtime_state.h"

namespace {

// The surface slot that holds the captured screen for the whole edit.
constexpr int32_t kScreenCopy = 3;
constexpr int kEnter = 10;
constexpr int kBackspace = 8;
// Frames without a key between two changes of the cursor.
constexpr int kBlinkFrames = 20;

void ApplyKey(BasicString& text, int character) {
  if (character == kBackspace) {
    // Backspace on empty text does nothing.
    if (text.Length() > 0) text.Truncate(text.Length() - 1);
    return;
  }
  // Any other nonzero character is appended as it is, control characters included.
  const char typed[2] = {static_cast<char>(character), 0};
  text.AppendCStr(typed);
}

}  // namespace

void INPUTTEXT(BasicString& text, double x, double y) {
  OpenGLVelloris* screen = gRuntime.screen;
  Gp2xPad* pad = gRuntime.pad;
  if (screen == nullptr || pad == nullptr) return;
  screen->CaptureToScreenSurface(kScreenCopy);
  screen->DrawScreenBuffer(kScreenCopy);
  SHOWTEXTAT(text, x, y);
  SHOWFRAME();
  bool cursorShown = false;
  int framesWithoutKey = 0;
  for (int character = pad->ReadKeyChar(); character != kEnter; character = pad->ReadKeyChar()) {
    if (character != 0) {
      ApplyKey(text, character);
    } else if (++framesWithoutKey > kBlinkFrames) {
      framesWithoutKey = 0;
      cursorShown = !cursorShown;
    }
    screen->DrawScreenBuffer(kScreenCopy);
    BasicString shown(text);
    if (cursorShown) shown.AppendCStr("_");
    // The first frame draws at x and y as given; later frames truncate them, so 10.7 draws at 10.
    SHOWTEXTAT(shown, std::trunc(x), std::trunc(y));
    SHOWFRAME();
  }
  screen->FreeScreenSurface(kScreenCopy);
}

BasicString FILEPROMPT_S() {
  BasicString text("File:");
  INPUTTEXT(text, 0.0, 100.0);
  return text;
}

void INPUTNUMBER(double& value, double x, double y) {
  BasicString text;
  INPUTTEXT(text, x, y);
  value = text.ToNumber();
}
