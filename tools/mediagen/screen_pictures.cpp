/*
 * Draws the full-screen intro, menu and instructions pictures on a shared vertical night gradient,
 * plus the highlighted menu entry and the volume slider as separate small pictures. Text blocks
 * are placed by their top edge and return the next free top, so callers stack them downward with
 * small gaps. DrawMenuEntry draws both the plain entries painted into the menu screen and the
 * highlighted button pictures, so both share one shape and label placement.
 */
#include "tools/mediagen/screen_pictures.h"

#include <string>
#include <vector>

#include "tools/mediagen/board_pictures.h"
#include "tools/mediagen/layout.h"
#include "tools/mediagen/palette.h"

namespace mediagen {

namespace {

// Indexed by entry - 1, in the order of kMenuEntryTops in the layout.
constexpr const char* kMenuLabels[5] = {"Continue", "New word", "Quit", "Instructions", "Sound volume"};

// Shared by the intro and instructions screens, and wrapped to the width inside both margins.
constexpr const char* kRules =
    "Find the hidden four-letter word in seven guesses. Type a guess on the alphabet at the "
    "bottom, then choose OK. Each guess earns a blue marker for every letter in its right "
    "place, then a yellow marker for every other letter of the guess that is in the word.";

// What each of the handheld's buttons does in the game.
const std::vector<std::pair<std::string, std::string>> kButtonHelp = {
    {"Stick", "move the cursor"},
    {"START", "type the letter, choose DEL or OK"},
    {"SELECT", "open and close the menu"},
    {"VOL+ and VOL-", "together: quit the game"},
};

constexpr int kMargin = 16;
constexpr int kBodySize = 10;
constexpr int kLineHeight = 13;

RgbaCanvas MakeScreenBase() {
  RgbaCanvas screen(kScreenWidth, kScreenHeight);
  screen.FillVerticalGradient(0, 0, kScreenWidth, kScreenHeight, kNightTop, kNightBottom);
  return screen;
}

// Draws the wrapped paragraph from top; returns the top of the next line.
int DrawParagraph(RgbaCanvas& canvas, TextRenderer& font, const std::string& text, int top, Rgba colour) {
  // Draw takes a baseline, so the cap height turns each line's top into its baseline.
  const int capHeight = font.CapHeight(kBodySize);
  for (const std::string& line : font.Wrap(text, kBodySize, kScreenWidth - 2 * kMargin)) {
    font.Draw(canvas, line, kMargin, top + capHeight, kBodySize, colour);
    top += kLineHeight;
  }
  return top;
}

// Draws the button list as two columns; returns the top of the next line.
int DrawButtonHelp(RgbaCanvas& canvas, const Fonts& fonts, int top) {
  const int capHeight = fonts.bold.CapHeight(kBodySize);
  // Descriptions start at one fixed column, 96 pixels right of the names, not after each name.
  constexpr int kDescriptionLeft = kMargin + 96;
  for (const auto& [button, description] : kButtonHelp) {
    fonts.bold.Draw(canvas, button, kMargin, top + capHeight, kBodySize, kHighlight);
    fonts.regular.Draw(canvas, description, kDescriptionLeft, top + capHeight, kBodySize, kPaper);
    top += kLineHeight;
  }
  return top;
}

void DrawMenuEntry(RgbaCanvas& canvas, TextRenderer& font, int x, int y, int entry, bool highlighted) {
  const Rgba face = highlighted ? kHighlight : kPanel;
  const Rgba edge = highlighted ? kPaper : kPanelEdge;
  // The face is inset 2 pixels inside the edge shape, which leaves a 2-pixel border.
  canvas.FillShape(RoundedRect(x, y, kMenuEntryWidth, kMenuEntryHeight, 6), edge);
  canvas.FillShape(RoundedRect(x + 2, y + 2, kMenuEntryWidth - 4, kMenuEntryHeight - 4, 4), face);
  // Entry width is 320 - 2 x 23 = 274, so the label is centred at (x + 137, y + 11.5).
  font.DrawCentred(canvas, kMenuLabels[entry - 1], x + kMenuEntryWidth / 2.0, y + kMenuEntryHeight / 2.0 - 0.5,
                   13, highlighted ? kInk : kPaper);
}

void DrawVolumeTrack(RgbaCanvas& canvas, TextRenderer& font) {
  // The track spans the slider's centre from volume 0 to volume 20: left 98 plus half width 4
  // gives x 102, and adding 6 x 20 gives 222.
  const int first = kSliderLeft + kSliderWidth / 2;
  const int last = first + kSliderStep * kVolumeSteps;
  const int middle = kSliderTop + kSliderHeight / 2;
  canvas.Fill(first, middle - 1, last - first + 1, 3, Shade(kPanelEdge, 0.7));
  // Ticks sit at volumes 0, 5, 10, 15 and 20, each 11 pixels tall and centred on the track.
  for (int step = 0; step <= kVolumeSteps; step += 5) {
    canvas.Fill(first + kSliderStep * step, middle - 5, 1, 11, kDimText);
  }
  font.DrawCentred(canvas, "0", first - 14, middle, kBodySize, kDimText);
  font.DrawCentred(canvas, "20", last + 16, middle, kBodySize, kDimText);
}

}  // namespace

RgbaCanvas MakeIntroScreen(const Fonts& fonts) {
  RgbaCanvas screen = MakeScreenBase();
  const std::string title = "TILVARO";
  // Seven tiles at pitch 26, less the gap after the last: 7 x 26 - 2 = 180, so the title starts at
  // x 70.
  const int titleWidth = static_cast<int>(title.size()) * kTileStep - (kTileStep - kTileSize);
  const int titleLeft = (kScreenWidth - titleWidth) / 2;
  for (size_t i = 0; i < title.size(); ++i) {
    screen.Draw(MakeTile(fonts.bold, title[i], kTileSize, kTileFace), titleLeft + kTileStep * static_cast<int>(i), 10);
  }
  fonts.regular.DrawCentred(screen, "a four-letter word game", kScreenWidth / 2.0, 48, 11, kDimText);
  int top = DrawParagraph(screen, fonts.regular, kRules, 64, kPaper);
  DrawButtonHelp(screen, fonts, top + 8);
  fonts.bold.DrawCentred(screen, "Press START to begin", kScreenWidth / 2.0, 224, 13, kHighlight);
  return screen;
}

RgbaCanvas MakeMenuScreen(const Fonts& fonts) {
  RgbaCanvas screen = MakeScreenBase();
  fonts.bold.DrawCentred(screen, "MENU", kScreenWidth / 2.0, 12, 12, kDimText);
  for (int entry = 1; entry <= 5; ++entry) {
    DrawMenuEntry(screen, fonts.bold, kMenuEntryLeft, kMenuEntryTops[entry - 1], entry, false);
  }
  DrawVolumeTrack(screen, fonts.regular);
  const int capHeight = fonts.regular.CapHeight(kBodySize);
  const char* help[] = {"Stick up and down: choose    START: confirm", "Stick left and right: sound volume",
                        "SELECT: back to the game"};
  int top = 194;
  for (const char* line : help) {
    const int width = fonts.regular.Width(line, kBodySize);
    // Each line is centred by its measured width, and integer division rounds the left edge down.
    fonts.regular.Draw(screen, line, (kScreenWidth - width) / 2, top + capHeight, kBodySize, kDimText);
    top += kLineHeight;
  }
  return screen;
}

RgbaCanvas MakeMenuButton(const Fonts& fonts, int entry) {
  // Sized to one entry and drawn at its origin, so it covers the same pixels as the entry drawn at
  // (23, Ye) on the menu screen.
  RgbaCanvas button(kMenuEntryWidth, kMenuEntryHeight);
  DrawMenuEntry(button, fonts.bold, 0, 0, entry, true);
  return button;
}

RgbaCanvas MakeInstructionsScreen(const Fonts& fonts) {
  RgbaCanvas screen = MakeScreenBase();
  fonts.bold.DrawCentred(screen, "HOW TO PLAY", kScreenWidth / 2.0, 16, 14, kHighlight);
  int top = DrawParagraph(screen, fonts.regular, kRules, 34, kPaper);
  top = DrawParagraph(screen, fonts.regular,
                      "Wrong guesses move onto the planks at the right. After the seventh wrong guess the "
                      "word is shown. Start the next word from the menu.",
                      top + 6, kPaper);
  DrawButtonHelp(screen, fonts, top + 8);
  fonts.bold.DrawCentred(screen, "Press SELECT to return to the menu", kScreenWidth / 2.0, 226, 11, kHighlight);
  return screen;
}

RgbaCanvas MakeVolumeSlider() {
  // A darker outline sits under a face inset 1 pixel at the top and sides and 2 at the bottom, so
  // a darker lip shows below.
  RgbaCanvas slider(kSliderWidth, kSliderHeight);
  slider.FillShape(RoundedRect(0, 0, kSliderWidth, kSliderHeight, 3), Shade(kHighlight, 0.6));
  slider.FillShape(RoundedRect(1, 1, kSliderWidth - 2, kSliderHeight - 3, 2), kHighlight);
  return slider;
}

}  // namespace mediagen
