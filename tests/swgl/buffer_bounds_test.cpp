// The software GL draws only inside the buffers it was given, whatever
// clip rectangle the viewport and the colour-buffer size leave: the
// buffers here hold exactly pitch x rows entries, so any access past them
// is an overrun the address sanitizer reports.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "swgl/swr_context.h"

namespace {

constexpr uint16_t kBackground = 0x1111;

struct Size {
  int32_t width, height;
};

struct Viewport {
  int32_t x, y, width, height;
};

struct BoundsCase {
  const char* what;
  int32_t pitch;
  int32_t rows;                  // the buffers hold pitch x rows entries
  std::optional<Size> given;     // the colour-buffer size, if one is given
  Viewport viewport;             // the 2D view: one unit a pixel from its corner
  std::vector<float> triangles;  // x, y per corner
  std::string picture;           // '#' for each pixel drawn, '.' else, a line a row
};

// The two triangles of the rectangle from (left, top) to (right, bottom).
std::vector<float> Rectangle(float left, float top, float right, float bottom) {
  return {left, top, right, top, right, bottom, left, top, right, bottom, left, bottom};
}

// `count` lines of `row`.
std::string Rows(int32_t count, const std::string& row) {
  std::string rows;
  for (int32_t i = 0; i < count; ++i) rows += row + '\n';
  return rows;
}

// How a case is drawn: flat or textured, with or without depth test.
struct DrawKind {
  bool textured;
  bool depthTested;
};

class BufferBoundsTest : public testing::TestWithParam<DrawKind> {
 protected:
  // Sets the GL up on the case's buffers and draws its triangles.
  std::string Draw(const BoundsCase& c) {
    const auto entries = static_cast<size_t>(c.pitch) * c.rows;
    colour_ = std::vector<uint16_t>(entries, kBackground);
    depth_ = std::vector<uint16_t>(entries, 0xFFFF);
    InitSwrContext();
    SwrInit(colour_.data(), depth_.data(), c.pitch);
    if (c.given) SwrSetColorBufferSize(c.given->width, c.given->height);
    SwrCullFace(0);
    SwrLoadIdentity();
    SwrSetDepthTest(GetParam().depthTested ? 1 : 0);
    SwrViewport(c.viewport.x, c.viewport.y, c.viewport.width, c.viewport.height);
    SwrOrtho(0, c.viewport.width, c.viewport.height, 0, -1.0f, 1.0f);
    const uint16_t texels[4] = {0x0841, 0x277E, 0x46BB, 0x65F8};
    if (GetParam().textured) SwrBindTexture(texels, 2, 2);
    std::vector<float> vertices;  // x, y, u, v
    for (size_t i = 0; i + 1 < c.triangles.size(); i += 2) {
      vertices.insert(vertices.end(), {c.triangles[i], c.triangles[i + 1], 0.25f, 0.75f});
    }
    SwrDrawArrays(4, static_cast<int32_t>(vertices.size() / 4), vertices.data(), 0, 0, 1, 0, 0);
    std::string picture;
    for (int32_t y = 0; y < c.rows; ++y) {
      for (int32_t x = 0; x < c.pitch; ++x) picture += colour_[y * c.pitch + x] != kBackground ? '#' : '.';
      picture += '\n';
    }
    return picture;
  }

  std::vector<uint16_t> colour_;
  std::vector<uint16_t> depth_;
};


// Call sequences whose clip columns outrun the pitch: no size given, so
// the clip is as wide as the viewport, and a size wider than the pitch.
// Then the display's own start-up order with the clip's right edge on the
// pitch, which draws as ever.
TEST_P(BufferBoundsTest, ClipColumnsPastThePitchAreNotDrawn) {
  const std::vector<float> columnsTwoToSeven =
      Rectangle(2.0f, 0.0f, 7.5f, 1.5f);  // (2,0)(7.5,0)(7.5,1.5) and (2,0)(7.5,1.5)(2,1.5)
  const BoundsCase cases[] = {
      {"no size, viewport wider than the pitch", 8, 2, std::nullopt, {0, 0, 10, 2}, columnsTwoToSeven,
       Rows(2, "..######")},
      {"size 9x1 on pitch 8", 8, 1, Size{9, 1}, {0, 0, 10, 2}, columnsTwoToSeven, Rows(1, "..######")},
      {"no size, triangles past the pitch", 8, 2, std::nullopt, {0, 0, 10, 2}, Rectangle(0.0f, 0.0f, 10.0f, 2.0f),
       Rows(2, "########")},
      {"size 16x2 on pitch 8, triangles past the pitch", 8, 2, Size{16, 2}, {0, 0, 16, 2},
       Rectangle(0.0f, 0.0f, 16.0f, 2.0f), Rows(2, "########")},
      {"viewport (-10, 5, 30, 20) on pitch 20", 20, 25, std::nullopt, {-10, 5, 30, 20},
       Rectangle(0.0f, 0.0f, 30.0f, 20.0f), Rows(5, std::string(20, '.')) + Rows(20, std::string(20, '#'))},
  };
  for (const BoundsCase& c : cases) EXPECT_EQ(Draw(c), c.picture) << c.what;
}

INSTANTIATE_TEST_SUITE_P(FlatAndTextured, BufferBoundsTest,
                         testing::Values(DrawKind{false, false}, DrawKind{false, true}, DrawKind{true, false},
                                         DrawKind{true, true}),
                         [](const testing::TestParamInfo<DrawKind>& info) {
                           return std::string(info.param.textured ? "Textured" : "Flat") +
                                  (info.param.depthTested ? "DepthTested" : "");
                         });

}  // namespace
