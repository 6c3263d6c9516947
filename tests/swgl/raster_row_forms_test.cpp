// The triangle members draw their rows in groups of pixels; the reference
// draws the same triangles one pixel at a time through the per-pixel
// stage. Random triangles of every kind, with and without depth test, on
// both paths, must leave both buffers the same under random clip
// rectangles (some narrower than a group), interlace patterns, depth
// contents, colour keys and texture sizes on each side of the 16-bit and
// 32-bit texel address limits. Untextured and textured rows also walk
// their edges in different forms, which must agree on every pixel.
#include <cstdint>
#include <random>
#include <vector>

#include "raster_fixture.h"

namespace {

struct TextureSize {
  int32_t width, height;
};

// 1 x 1, small odd sizes, the largest texture of 16-bit addresses
// (256 x 256), one just past it, and one side beyond 65536 texels.
constexpr TextureSize kTextureSizes[] = {{1, 1}, {3, 5}, {8, 8}, {64, 32}, {256, 256}, {300, 221}, {65537, 1}};

class RowFormsTest : public RasterFixture {
 protected:
  int32_t Between(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random_); }

  std::vector<uint16_t> RandomWords(size_t count, uint16_t key) {
    std::vector<uint16_t> words(count);
    for (uint16_t& word : words) word = Between(0, 7) == 0 ? key : static_cast<uint16_t>(Between(0, 0xFFFF));
    return words;
  }

  // A vertex anywhere on the page and its margin, or with `near`, within
  // two pixels of it: in small triangles the edges' error terms often meet
  // their denominators exactly.
  ClipVertex RandomVertex(int32_t varyingCount, const ClipVertex* near) {
    const auto coordinate = [&](int32_t pixels, int32_t nearValue) {
      return near != nullptr ? nearValue + Between(-32, 32) : Between(-160, (pixels + 10) * 16);
    };
    ClipVertex vertex = Vertex(coordinate(width_, near ? near->x : 0), coordinate(height_, near ? near->y : 0),
                               Between(0, 0x7FFFFFFF), Between(0x4000, 0x40000));
    for (int32_t k = 0; k < varyingCount; ++k) vertex.varyings[k] = Between(-0x30000, 0x1400000);
    return vertex;
  }

  // The vertices of `count` random triangles, with `small` each within
  // two pixels of its first vertex.
  std::vector<ClipVertex> RandomTriangles(int32_t count, int32_t varyingCount, bool small = false) {
    std::vector<ClipVertex> vertices;
    for (int32_t i = 0; i < 3 * count; ++i) {
      const ClipVertex* first = small && i % 3 != 0 ? &vertices[i - i % 3] : nullptr;
      vertices.push_back(RandomVertex(varyingCount, first));
    }
    return vertices;
  }

  // The page's buffers set to `colour` and `depth`, drawn on from now.
  void SetPage(const std::vector<uint16_t>& colour, const std::vector<uint16_t>& depth) {
    colour_ = colour;
    depth_ = depth;
    gSwrContext.colorBuffer = colour_.data();
    gSwrContext.depthBuffer = depth_.data();
  }

  // A new page of random size and contents, clip rectangle, interlace
  // pattern, colour key and texture.
  void RandomScene() {
    UseBuffers(Between(1, 80), Between(1, 40));
    const uint16_t key = 0xF810;
    const std::vector<uint16_t> colour = RandomWords(colour_.size(), key);
    SetPage(colour, RandomWords(depth_.size(), key));
    const int32_t x = Between(-4, width_), y = Between(-4, height_);
    rasterizer.SetClipRect(x, y, Between(0, width_ + 4 - x), Between(0, height_ + 4 - y));
    rasterizer.interlaceMask = Between(0, 2) == 0 ? 1 : 0;
    rasterizer.interlaceOffset = Between(0, 1);
    rasterizer.perspective = static_cast<uint8_t>(Between(0, 1));
    rasterizer.perspectiveMinArea = Between(0, 3) * 4000;
    gSwrContext.colorKeyEnabled = static_cast<uint8_t>(Between(0, 1));
    const TextureSize size = kTextureSizes[Between(0, std::size(kTextureSizes) - 1)];
    BindTexture(RandomWords(static_cast<size_t>(size.width) * size.height, key), size.width, size.height);
  }

  // A 28.4 coordinate on or beside one of the pixel bounds low and high,
  // or anywhere between them.
  int32_t NearBounds(int32_t low, int32_t high) {
    switch (Between(0, 2)) {
      case 0:
        return low * 16 + Between(-17, 17);
      case 1:
        return high * 16 + Between(-17, 17);
      default:
        return Between(low * 16, high * 16);
    }
  }

  std::mt19937 random_{20240611};
};

constexpr int32_t kTrianglesPerScene = 12;
constexpr int32_t kSmallTrianglesPerScene = 200;

// Every triangle of `vertices` drawn by `draw` in both windings.
template <class Draw>
void DrawBothWindings(const std::vector<ClipVertex>& vertices, Draw draw) {
  for (size_t i = 0; i < vertices.size(); i += 3) {
    draw(&vertices[i], &vertices[i + 1], &vertices[i + 2]);
    draw(&vertices[i + 2], &vertices[i + 1], &vertices[i]);
  }
}

TEST_F(RowFormsTest, GroupedRowsMatchThePerPixelReferenceForEveryKind) {
  constexpr int32_t kScenes = 60;
  for (int32_t kindNumber = 0; kindNumber < 8; ++kindNumber) {
    const auto kind = static_cast<ShaderKind>(kindNumber);
    for (const int32_t depthTest : {0, 1}) {
      rasterizer.SetShader(kind, depthTest);
      int64_t pixelsChanged = 0;
      for (int32_t scene = 0; scene < kScenes; ++scene) {
        RandomScene();
        const std::vector<uint16_t> colourBefore = colour_, depthBefore = depth_;
        const std::vector<ClipVertex> vertices = RandomTriangles(kTrianglesPerScene, ShaderKindVaryingCount(kind));
        DrawBothWindings(vertices, [&](const ClipVertex* a, const ClipVertex* b, const ClipVertex* c) {
          rasterizer.DrawTriangle(a, b, c);
        });
        const std::vector<uint16_t> groupedColour = colour_, groupedDepth = depth_;
        SetPage(colourBefore, depthBefore);
        DrawBothWindings(vertices, [&](const ClipVertex* a, const ClipVertex* b, const ClipVertex* c) {
          rasterizer.DrawTriangleOneByOne(kind, depthTest, a, b, c);
        });
        ASSERT_EQ(groupedColour, colour_) << "kind " << kindNumber << " depth test " << depthTest << " scene " << scene;
        ASSERT_EQ(groupedDepth, depth_) << "kind " << kindNumber << " depth test " << depthTest << " scene " << scene;
        for (size_t i = 0; i < colour_.size(); ++i) pixelsChanged += colour_[i] != colourBefore[i];
      }
      // The scenes draw enough for the comparison to mean something.
      EXPECT_GT(pixelsChanged, 2000) << "kind " << kindNumber << " depth test " << depthTest;
    }
  }
}

// A white triangle and the same triangle textured with one white texel
// must leave both buffers the same under every clip rectangle and
// interlace pattern, on the affine path, for large and small triangles.
TEST_F(RowFormsTest, FlatRowsMatchTheRowsOfOneWhiteTexel) {
  constexpr int32_t kScenes = 200;
  int64_t pixelsChanged = 0;
  for (int32_t scene = 0; scene < kScenes; ++scene) {
    RandomScene();
    rasterizer.perspective = 0;
    gSwrContext.colorKeyEnabled = 0;
    BindTexture({0xFFFF}, 1, 1);
    const std::vector<uint16_t> colourBefore = colour_, depthBefore = depth_;
    const std::vector<ClipVertex> vertices = scene % 2 == 0 ? RandomTriangles(kTrianglesPerScene, 2)
                                                       : RandomTriangles(kSmallTrianglesPerScene, 2, true);
    const auto draw = [&](ShaderKind kind) {
      SetPage(colourBefore, depthBefore);
      rasterizer.SetShader(kind, 1);
      DrawBothWindings(vertices, [&](const ClipVertex* a, const ClipVertex* b, const ClipVertex* c) {
        rasterizer.DrawTriangle(a, b, c);
      });
    };
    draw(ShaderKind::Tex);
    const std::vector<uint16_t> texturedColour = colour_, texturedDepth = depth_;
    draw(ShaderKind::Flat);
    ASSERT_EQ(texturedColour, colour_) << "scene " << scene;
    ASSERT_EQ(texturedDepth, depth_) << "scene " << scene;
    for (size_t i = 0; i < depth_.size(); ++i) pixelsChanged += depth_[i] != depthBefore[i];
  }
  // The scenes draw enough for the comparison to mean something.
  EXPECT_GT(pixelsChanged, 2000);
}

// Affine triangles whose rows all lie inside the clip columns draw them
// uncut; interlaced, the same triangles take rows cut to the columns.
// Both phases of the interlace together must give the buffers of one
// pass, and each phase must leave the other's rows alone. Vertices lie on
// and beside the clip rectangle's edges, where a row that is not cut
// would reach past them.
TEST_F(RowFormsTest, RowsInsideTheClipMatchTheRowsCutToIt) {
  constexpr int32_t kScenes = 80;
  for (const ShaderKind kind : {ShaderKind::Flat, ShaderKind::ColorLit, ShaderKind::Tex, ShaderKind::TexColorLit}) {
    for (const int32_t depthTest : {0, 1}) {
      rasterizer.SetShader(kind, depthTest);
      for (int32_t scene = 0; scene < kScenes; ++scene) {
        RandomScene();
        UseBuffers(Between(16, 80), Between(8, 40));
        SetPage(RandomWords(colour_.size(), 0xF810), RandomWords(depth_.size(), 0xF810));
        const int32_t x = Between(1, 4), y = Between(1, 3);
        const int32_t columns = Between(1, width_ - x - 1), rows = Between(1, height_ - y - 1);
        rasterizer.SetClipRect(x, y, columns, rows);
        rasterizer.perspective = 0;
        std::vector<ClipVertex> vertices = RandomTriangles(kTrianglesPerScene, ShaderKindVaryingCount(kind));
        for (ClipVertex& vertex : vertices) {
          vertex.x = NearBounds(x, x + columns);
          vertex.y = NearBounds(y, y + rows);
        }
        const std::vector<uint16_t> colourBefore = colour_, depthBefore = depth_;
        const auto draw = [&](int32_t interlaceMask, int32_t interlaceOffset) {
          rasterizer.interlaceMask = interlaceMask;
          rasterizer.interlaceOffset = interlaceOffset;
          DrawBothWindings(vertices, [&](const ClipVertex* a, const ClipVertex* b, const ClipVertex* c) {
            rasterizer.DrawTriangle(a, b, c);
          });
        };
        draw(0, 0);
        const std::vector<uint16_t> wholeColour = colour_, wholeDepth = depth_;
        SetPage(colourBefore, depthBefore);
        draw(1, 0);
        for (int32_t row = 1; row < height_; row += 2) {
          for (int32_t column = 0; column < width_; ++column) {
            const size_t i = static_cast<size_t>(row) * width_ + column;
            ASSERT_EQ(colour_[i], colourBefore[i]) << "kind " << static_cast<int>(kind) << " scene " << scene;
            ASSERT_EQ(depth_[i], depthBefore[i]) << "kind " << static_cast<int>(kind) << " scene " << scene;
          }
        }
        draw(1, 1);
        ASSERT_EQ(wholeColour, colour_) << "kind " << static_cast<int>(kind) << " scene " << scene;
        ASSERT_EQ(wholeDepth, depth_) << "kind " << static_cast<int>(kind) << " scene " << scene;
      }
    }
  }
}

}  // namespace
