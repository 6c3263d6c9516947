// What the 2D tests share: an open display whose back page starts filled
// with one colour, a screen object opened on it that the dialect's commands
// reach, and pictures made from a rule per pixel.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "devices/gp2x_display.h"
#include "gfx2d/open_gl_velloris.h"
#include "gfx2d/rgba_image.h"
#include "runtime/runtime_state.h"

constexpr uint16_t kPageFill = 0x5555;

using Rgba = std::array<uint8_t, 4>;

inline void MakeImage(RgbaImage& image, int32_t width, int32_t height, const std::function<Rgba(int, int)>& pixel) {
  ASSERT_TRUE(image.Resize(width, height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgba p = pixel(x, y);
      std::copy(p.begin(), p.end(), image.PixelAt(x, y));
    }
  }
}

// An opaque colour whose RGB565 form tells x and y apart (x, y < 32).
inline Rgba Coded(int x, int y) {
  return Rgba{static_cast<uint8_t>(x << 3), static_cast<uint8_t>(y << 2), 0x80, 255};
}
inline uint16_t CodedRgb565(int x, int y) { return static_cast<uint16_t>(x << 11 | y << 5 | 0x10); }

constexpr Rgba kTransparent{0, 0, 0, 0};

// Coded pixels, transparent at the holes.
inline std::function<Rgba(int, int)> CodedWithHoles(std::vector<std::pair<int, int>> holes) {
  return [holes = std::move(holes)](int x, int y) {
    for (const auto& hole : holes) {
      if (hole.first == x && hole.second == y) return kTransparent;
    }
    return Coded(x, y);
  };
}

// The smallest rectangle holding every back-page pixel that is not the
// fill; width 0 when nothing was drawn.
struct Area {
  int left, top, width, height;
  bool operator==(const Area& other) const {
    return left == other.left && top == other.top && width == other.width && height == other.height;
  }
};

inline std::ostream& operator<<(std::ostream& out, const Area& area) {
  return out << "(" << area.left << ", " << area.top << ") " << area.width << " x " << area.height;
}

constexpr Area kNothing{0, 0, 0, 0};

class DisplayFixture : public testing::Test {
 protected:
  void SetUp() override {
    testing::internal::CaptureStdout();
    const bool opened = gDisplay.Init(320, 240, 0);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(opened);
    FillBackPage(kPageFill);
  }
  void TearDown() override { gDisplay.SetBlendMode(0); }

  static void FillBackPage(uint16_t colour) { std::fill(gDisplay.backPage, gDisplay.backPage + 320 * 240, colour); }
  static uint16_t Back(int x, int y) { return gDisplay.backPage[y * 320 + x]; }
  static Area DrawnArea() {
    int left = 320, top = 240, right = -1, bottom = -1;
    for (int y = 0; y < 240; ++y) {
      for (int x = 0; x < 320; ++x) {
        if (Back(x, y) == kPageFill) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    return right < 0 ? kNothing : Area{left, top, right - left + 1, bottom - top + 1};
  }
  static std::vector<uint16_t> BackRow(int y, int first, int count) {
    return std::vector<uint16_t>(gDisplay.backPage + y * 320 + first, gDisplay.backPage + y * 320 + first + count);
  }
};

// A screen object opened at 1000 frames per second (so presenting hardly
// waits), installed as the runtime's screen.
class ScreenFixture : public DisplayFixture {
 protected:
  void SetUp() override {
    screen_ = std::make_unique<OpenGLVelloris>();
    testing::internal::CaptureStdout();
    const int opened = screen_->OpenScreen(320, 240, 1000);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(opened, 1);
    gRuntime.screen = screen_.get();
    FillBackPage(kPageFill);
  }
  void TearDown() override {
    gRuntime.screen = nullptr;
    gRuntime.currentFont = 0;
    DisplayFixture::TearDown();
  }

  // Sprite n as a w x h picture of coded pixels, transparent at the holes.
  void LoadCoded(int32_t n, int w, int h, std::vector<std::pair<int, int>> holes = {}) {
    LoadPicture(n, w, h, CodedWithHoles(std::move(holes)));
  }

  // Sprite n as a w x h picture made by the rule, with the key colour and
  // the size records a load gives it.
  void LoadPicture(int32_t n, int w, int h, const std::function<Rgba(int, int)>& pixel) {
    RgbaImage image;
    MakeImage(image, w, h, pixel);
    screen_->sprites[n].CreateFromImage(image, screen_->keyColour);
    SpriteInfo& info = screen_->spriteInfo[n];
    info.storageWidth = info.imageWidth = static_cast<int16_t>(w);
    info.storageHeight = info.imageHeight = static_cast<int16_t>(h);
  }

  std::unique_ptr<OpenGLVelloris> screen_;
};
