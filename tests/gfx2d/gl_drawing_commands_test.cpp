// The 2D commands that draw through the software GL: animation frames
// turned, zoomed or stretched, and polygons, checked by the pixels they
// leave on the back page. The GL maps 2D positions through an orthographic
// matrix whose 2 / 320 is truncated in 16.16, so drawn edges may land one
// pixel from the ideal rectangle; the texture is sampled by (size - 1), so
// the pixels checked for texels lie inside a frame, away from its edges.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gfx2d/polygon_commands.h"
#include "gfx2d/sprite_commands.h"
#include "swgl/swr_context.h"
#include "tests/gfx2d/gfx2d_fixture.h"

namespace {

constexpr int kFrames = 2;  // 64 x 32 in frames of 16 x 16: four columns, two rows
constexpr int kPlain = 6;   // 8 x 8 of one colour

// Frame f's colour: red tells the frame, green the half (0 top, 63 bottom).
uint16_t FrameColour(int f, bool bottom) {
  return static_cast<uint16_t>((f * 4) << 11 | (bottom ? 63 : 0) << 5 | 0x10);
}

class GlDrawingTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    LoadPicture(kFrames, 64, 32, [](int x, int y) {
      const int f = y / 16 * 4 + x / 16;
      return Rgba{static_cast<uint8_t>(f * 32), static_cast<uint8_t>(y % 16 < 8 ? 0 : 252), 0x80, 255};
    });
    screen_->SetFrameSize(kFrames, 16, 16);
    LoadSolid(kPlain, Rgba{0x40, 0xC0, 0x20, 255});
  }

  void LoadSolid(int32_t n, Rgba colour) {
    LoadPicture(n, 8, 8, [colour](int, int) { return colour; });
  }

  // The drawn area, each edge within one pixel of the ideal one.
  static void ExpectAreaNear(const Area& ideal) {
    const Area drawn = DrawnArea();
    SCOPED_TRACE(testing::Message() << "drawn " << drawn << ", ideal " << ideal);
    EXPECT_LE(std::abs(drawn.left - ideal.left), 1);
    EXPECT_LE(std::abs(drawn.top - ideal.top), 1);
    EXPECT_LE(std::abs(drawn.left + drawn.width - ideal.left - ideal.width), 1);
    EXPECT_LE(std::abs(drawn.top + drawn.height - ideal.top - ideal.height), 1);
  }
};

TEST_F(GlDrawingTest, TheDisplayTurnsThePerspectivePathOff) { EXPECT_EQ(gSwrContext.rasterizer.perspective, 0); }

TEST_F(GlDrawingTest, RotatedFramesCoverTheirRectangleTurnedAndZoomed) {
  // Frame 5: second column, second row.
  STAMPFRAMEROTATED(kFrames, 5, 100, 50, 0, 1);
  ExpectAreaNear(Area{100, 50, 16, 16});
  EXPECT_EQ(Back(104, 53), FrameColour(5, false));
  EXPECT_EQ(Back(111, 62), FrameColour(5, true));
  EXPECT_EQ(gBoundSprite, kFrames);

  FillBackPage(kPageFill);
  STAMPFRAMEROTATED(kFrames, 5, 100, 50, 0, 2);  // twice the size about the same centre
  ExpectAreaNear(Area{92, 42, 32, 32});
  EXPECT_EQ(Back(100, 50), FrameColour(5, false));
  EXPECT_EQ(Back(115, 66), FrameColour(5, true));

  // A quarter turn counter-clockwise: the frame's top half goes left.
  FillBackPage(kPageFill);
  STAMPFRAMEROTATED(kFrames, 2, 100, 50, 90, 1);
  ExpectAreaNear(Area{100, 50, 16, 16});
  EXPECT_EQ(Back(103, 58), FrameColour(2, false));
  EXPECT_EQ(Back(112, 58), FrameColour(2, true));
}

TEST_F(GlDrawingTest, StretchedFramesFillTheirRectangle) {
  STAMPFRAMESTRETCHED(kFrames, 7, 100, 50, 40, 20);
  ExpectAreaNear(Area{100, 50, 40, 20});
  EXPECT_EQ(Back(110, 53), FrameColour(7, false));
  EXPECT_EQ(Back(130, 66), FrameColour(7, true));
}

// Frames of -16 x -16 in the 64 x 32 image: -4 columns, so frame 0 is
// column 0 and row 0 with the texture coordinates running from u 0 to
// -0.25 and from v 1.0 to 1.5. Texture coordinates repeat every 1.0, so
// those are the texels of frame 7 (the last of the bottom row) read from
// its far side.
TEST_F(GlDrawingTest, NegativeFrameSizesDrawTheFrameTurned) {
  screen_->SetFrameSize(kFrames, -16, -16);
  // Turned: the corners are offset by -8 about a centre 8 pixels up and
  // left of (x, y), so the square lies up and left of (x, y). Read from
  // its far side twice over, frame 7 stands upright in it.
  STAMPFRAMEROTATED(kFrames, 0, 100, 50, 0, 1);
  ExpectAreaNear(Area{84, 34, 16, 16});
  EXPECT_EQ(Back(88, 37), FrameColour(7, false));
  EXPECT_EQ(Back(95, 46), FrameColour(7, true));

  // Stretched: the square lies at (x, y) and frame 7 is upside down and
  // mirrored in it.
  FillBackPage(kPageFill);
  STAMPFRAMESTRETCHED(kFrames, 0, 100, 50, 16, 16);
  ExpectAreaNear(Area{100, 50, 16, 16});
  EXPECT_EQ(Back(104, 53), FrameColour(7, true));
  EXPECT_EQ(Back(111, 62), FrameColour(7, false));

  // One column of -64: the lowest frame number is divided by -1 without
  // overflow and its frame drawn.
  FillBackPage(kPageFill);
  screen_->SetFrameSize(kFrames, -64, -16);
  STAMPFRAMESTRETCHED(kFrames, -2147483648.0, 100, 50, 16, 16);
  ExpectAreaNear(Area{100, 50, 16, 16});
}

TEST_F(GlDrawingTest, FramesThatCannotBeFoundDrawNothing) {
  LoadSolid(3, Rgba{255, 255, 255, 255});  // no frame size
  LoadSolid(4, Rgba{255, 255, 255, 255});
  screen_->SetFrameSize(4, 16, 16);  // wider than the image: no column
  LoadSolid(5, Rgba{255, 255, 255, 255});
  screen_->SetFrameSize(5, 4, 0);  // no height
  LoadSolid(7, Rgba{255, 255, 255, 255});
  screen_->SetFrameSize(7, -16, 4);  // no column, counted the other way
  for (const int32_t n : {-1, 65536, 70000, 3, 4, 5, 7}) {
    SCOPED_TRACE(n);
    STAMPFRAMEROTATED(n, 0, 100, 50, 30, 1);
    STAMPFRAMESTRETCHED(n, 0, 100, 50, 20, 20);
    EXPECT_EQ(DrawnArea(), kNothing);
  }
}

TEST_F(GlDrawingTest, UntexturedPolygonsDrawInVertexColoursAgainAndExtended) {
  POLYBEGIN(-1);
  POLYPOINT(10, 10, 0, 0, 0x0000FF);
  POLYPOINT(10, 50, 0, 0, 0x0000FF);
  POLYPOINT(50, 50, 0, 0, 0x0000FF);
  POLYFINISH();
  ExpectAreaNear(Area{10, 10, 40, 40});
  EXPECT_EQ(Back(15, 40), 0xF800);
  EXPECT_EQ(Back(40, 15), kPageFill);  // beyond the diagonal

  FillBackPage(kPageFill);
  POLYFINISH();  // the points stay
  EXPECT_EQ(Back(15, 40), 0xF800);

  POLYPOINT(50, 10, 0, 0, 0x0000FF);  // extends the fan to a square
  POLYFINISH();
  EXPECT_EQ(Back(40, 15), 0xF800);
}

TEST_F(GlDrawingTest, TexturedPolygonsTakeTheSpritesTexels) {
  POLYBEGIN(kPlain);
  POLYPOINT(10, 10, 0, 0, 0xFFFFFF);
  POLYPOINT(10, 50, 0, 8, 0xFFFFFF);
  POLYPOINT(50, 50, 8, 8, 0xFFFFFF);
  POLYFINISH();
  EXPECT_EQ(Back(15, 40), 0x4604);  // (0x40, 0xC0, 0x20) in RGB565, white vertices
}

TEST_F(GlDrawingTest, PolygonsDrawWithTheSpriteBoundWhenDrawnAsItIsThen) {
  const auto polygon = [] {
    POLYBEGIN(kPlain);
    POLYPOINT(10, 10, 0, 0, 0xFFFFFF);
    POLYPOINT(10, 50, 0, 8, 0xFFFFFF);
    POLYPOINT(50, 50, 8, 8, 0xFFFFFF);
  };
  // The sprite replaced between the points and the drawing: its new
  // pixels are drawn, never the freed ones.
  polygon();
  LoadSolid(kPlain, Rgba{0, 0, 255, 255});
  POLYFINISH();
  EXPECT_EQ(Back(15, 40), 0x001F);

  // A frame command binds its sprite: the polygon is drawn with that
  // sprite's texels, at the positions its points were given for.
  polygon();
  STAMPFRAMEROTATED(kFrames, 2, 200, 100, 0, 1);
  POLYFINISH();
  EXPECT_EQ(Back(12, 45), FrameColour(4, true));
  EXPECT_EQ(Back(12, 15), FrameColour(0, false));

  // Begun untextured, then a frame command: textured all the same, the
  // points' positions taken as they were given (over the whole storage).
  POLYBEGIN(-1);
  POLYPOINT(10, 10, 0, 1, 0xFFFFFF);
  POLYPOINT(10, 50, 0, 0.5, 0xFFFFFF);
  POLYPOINT(50, 50, 0.25, 0.5, 0xFFFFFF);
  STAMPFRAMEROTATED(kFrames, 2, 200, 100, 0, 1);
  POLYFINISH();
  EXPECT_EQ(Back(12, 45), FrameColour(0, true));
  EXPECT_EQ(Back(12, 15), FrameColour(0, false));

  // The sprite freed: drawn in the vertex colours.
  FillBackPage(kPageFill);
  polygon();
  screen_->FreeSprite(kPlain);
  POLYFINISH();
  EXPECT_EQ(Back(15, 40), 0xFFFF);
}

}  // namespace
