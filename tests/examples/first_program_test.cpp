// The example program of the README, played headless with a pad script:
// it draws its shapes and text on every frame until START is pressed and
// then leaves through the exit path; and the README shows it as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>

#include "tests/support/file_contents.h"
#include "tests/support/png_file.h"
#include "tests/support/subprocess.h"

namespace {

// Frames shown before START is pressed, and idle ticks after it: a program
// that missed START would present them all before the script ended it.
constexpr int kFramesBeforeStart = 20;
constexpr int kIdleTicksAfterStart = 1000;

int CountFrames(const std::string& trace) {
  std::istringstream lines(trace);
  int frames = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.size() > 6 && line.compare(line.size() - 6, 6, " frame") == 0) ++frames;
  }
  return frames;
}

TEST(FirstProgramTest, DrawsShapesAndTextUntilStartThenLeavesThroughTheExitPath) {
  TemporaryDirectory dir;
  const std::string shot = dir.Path() + "/shot.png";
  const std::string trace = dir.Path() + "/trace.txt";
  const std::string script = dir.WriteFile(
      "pad.txt", std::to_string(kFramesBeforeStart) + " -\nshot " + shot + "\n3 START\n" +
                     std::to_string(kIdleTicksAfterStart) + " -\n");
  const ProcessResult run = RunProcess(FIRST_PROGRAM, {},
                                       {"GP2X_PAD_SCRIPT=" + script, "GP2X_CLOCK=virtual", "GP2X_TRACE=" + trace,
                                        "GP2X_DISPLAY=none", "SDL_AUDIODRIVER=dummy"},
                                       std::chrono::seconds(30));
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_NE(std::find(run.lines.begin(), run.lines.end(), "exit"), run.lines.end()) << "the exit path ran";
  const int frames = CountFrames(ReadFile(trace));
  EXPECT_GE(frames, kFramesBeforeStart);
  EXPECT_LT(frames, kFramesBeforeStart + 10) << "START ended the program";

  const DecodedPng page = ReadPngAsRgba(shot);
  ASSERT_TRUE(page.ok);
  struct Probe {
    const char* what;
    int x, y;
    uint8_t red, green, blue;
  };
  const Probe probes[] = {
      {"the rectangle", 80, 60, 248, 0, 0},
      {"the polygon", 220, 90, 0, 0, 248},
      {"the line's end", 318, 120, 0, 252, 0},
      {"the background", 10, 200, 0, 0, 0},
  };
  for (const Probe& p : probes) {
    const uint8_t* pixel = page.At(p.x, p.y);
    EXPECT_EQ(pixel[0], p.red) << p.what;
    EXPECT_EQ(pixel[1], p.green) << p.what;
    EXPECT_EQ(pixel[2], p.blue) << p.what;
  }
  int textPixels = 0;
  for (int y = 150; y < 160; ++y) {
    for (int x = 100; x < 200; ++x) textPixels += page.At(x, y)[0] != 0 ? 1 : 0;
  }
  EXPECT_GT(textPixels, 0) << "the text";
}

TEST(FirstProgramTest, TheReadmeShowsTheProgramAsItIs) {
  std::istringstream source(ReadFile(FIRST_PROGRAM_SOURCE));
  std::string shown;
  for (std::string line; std::getline(source, line);) shown += (line.empty() ? "" : "    " + line) + "\n";
  EXPECT_NE(ReadFile(README_FILE).find(shown), std::string::npos)
      << "the README's example differs from examples/first_program.cpp; show it as:\n"
      << shown;
}

}  // namespace
