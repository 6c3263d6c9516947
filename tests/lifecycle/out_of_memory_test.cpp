// Running out of memory inside a command, at any one of its allocations,
// either lets the command fail as it may or ends the program through the
// exit path: "Out of memory", error 7, the flushes, status 0. The same on a
// thread of the program's own. Each time the INI value the program stored
// before is on disk.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "tests/devices/wav_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/idle_pad_script.h"
#include "tests/support/out_of_memory_runs.h"
#include "tests/support/png_file.h"
#include "tests/support/subprocess.h"

namespace {

const std::string kProbe = OUT_OF_MEMORY_PROBE;

// A picture of 2 x 1 pixels as a 24-bit BMP.
std::string TinyBmp() {
  std::string bmp = "BM";
  const auto put = [&bmp](uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bmp.push_back(static_cast<char>(value >> (8 * i)));
  };
  put(62, 4);  // file size
  put(0, 4);
  put(54, 4);  // pixel data offset
  put(40, 4);  // info header size
  put(2, 4);   // width
  put(1, 4);   // height
  put(1, 2);   // planes
  put(24, 2);  // bits per pixel
  put(0, 4);   // no compression
  put(8, 4);   // pixel data size
  for (int i = 0; i < 4; ++i) put(0, 4);
  return bmp + std::string("\x10\x20\x30\x40\x50\x60\0\0", 8);
}

struct CommandCase {
  const char* label;
  const char* command;
  // A name the case-blind lookup finds in the directory, or a file there by
  // its whole path; long enough that the lookup's texts allocate.
  const char* name;
  bool wholePath;
  bool onThread;
};

void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.label; }

class OutOfMemoryTest : public testing::TestWithParam<CommandCase> {
 protected:
  void SetUp() override {
    directory_.WriteFile("Title-Picture.BMP", TinyBmp());
    const uint8_t rgba[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0};
    ASSERT_TRUE(WritePngFile(directory_.Path() + "/Title-Picture.PNG", 2, 2, PNG_FORMAT_RGBA, rgba));
    directory_.WriteFile("bell.wav", ConstantWav(22050, 1, 64, 1000));
    directory_.WriteFile("other.ini", "[other]\r\nkey=value\r\n");
  }

  ProcessResult RunOutAt(size_t n, const std::string& iniFile) const {
    const CommandCase& c = GetParam();
    const std::string name = c.wholePath ? directory_.Path() + "/" + c.name : c.name;
    std::vector<std::string> arguments = {directory_.Path(), iniFile, c.command, name, std::to_string(n)};
    if (c.onThread) arguments.push_back("thread");
    return RunProcess(kProbe, arguments,
                      IdleRuntimeSettings(root_, {WithoutLeakCheck()}),
                      std::chrono::seconds(60));
  }

  TemporaryDirectory root_;
  TemporaryDirectory directory_;
};

TEST_P(OutOfMemoryTest, EachFailingAllocationEndsWithStatusZeroAndWhatWasStoredOnDisk) {
  const int endsThroughTheExitPath =
      RunOutAtEveryAllocation(directory_, [this](size_t n, const std::string& iniFile) { return RunOutAt(n, iniFile); });
  EXPECT_GT(endsThroughTheExitPath, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, OutOfMemoryTest,
    testing::Values(CommandCase{"BmpSpriteByShortName", "LOADSPRITE", "title-picture.bmp", false, false},
                    CommandCase{"BmpSpriteByWholePath", "LOADSPRITE", "Title-Picture.BMP", true, false},
                    CommandCase{"PngSpriteByShortName", "LOADSPRITE", "title-picture.png", false, false},
                    CommandCase{"PngSpriteByWholePath", "LOADSPRITE", "Title-Picture.PNG", true, false},
                    CommandCase{"Sound", "SOUNDLOAD", "bell.wav", true, false},
                    CommandCase{"IniFile", "INIUSE", "other.ini", true, false},
                    CommandCase{"IniFileOnAThreadOfItsOwn", "INIUSE", "other.ini", true, true}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.label); });

}  // namespace
