// Objects drawn through the software GL onto the display's page: their
// display lists, the view set-up, depth, transforms and textures.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "scene3d/velloris3d.h"
#include "swgl/swr_context.h"
#include "tests/gfx2d/gfx2d_fixture.h"

namespace {

// Full red and full green as 16-bit page pixels, red in the top five bits and green in the middle
// six. An object colour's low byte is its red, so 0x0000FF reads back as kRed and 0x00FF00 as
// kGreen.
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kGreen = 0x07E0;

class SceneDrawingTest : public ScreenFixture {
 protected:
  // Depth is cleared before the first draw so nothing stored earlier can hide the test's
  // triangles.
  void SetUp() override {
    ScreenFixture::SetUp();
    scene_ = std::make_unique<Velloris3D>(screen_.get());
    scene_->ClearDepth();
    scene_->SetupView(1.0f, 100.0f, 60.0f);
  }

  // A triangle around the view's centre line at depth z, in one colour.
  void BuildTriangle(int32_t slot, float z, uint32_t colour) {
    scene_->BeginObject(slot, 1);
    scene_->AddVertex(-5.0f, -5.0f, z, 0.0f, 0.0f, colour);
    scene_->AddVertex(5.0f, -5.0f, z, 1.0f, 0.0f, colour);
    scene_->AddVertex(0.0f, 5.0f, z, 0.5f, 1.0f, colour);
    scene_->EndObject();
  }

  // The middle of the 320 by 240 page, which a triangle from BuildTriangle covers when it is drawn
  // unmoved in front of the camera.
  static uint16_t Centre() { return Back(160, 120); }

  std::unique_ptr<Velloris3D> scene_;
};

TEST_F(SceneDrawingTest, ABuiltObjectIsDrawnInFrontOfTheCamera) {
  BuildTriangle(1, -10.0f, 0x0000FF);
  scene_->DrawObject(1, 0, 0, 0.0f, 0);
  EXPECT_EQ(Centre(), kRed);
  EXPECT_EQ(Back(0, 0), kPageFill);
  EXPECT_EQ(Back(319, 239), kPageFill);
}

// The farther triangle, drawn second, fails the depth test. Clearing only the depth then lets it
// overwrite the red pixel, since the colours stay on the page.
TEST_F(SceneDrawingTest, TheNearerObjectWinsUntilTheDepthIsCleared) {
  BuildTriangle(1, -10.0f, 0x0000FF);
  BuildTriangle(2, -20.0f, 0x00FF00);
  scene_->DrawObject(1, 0, 0, 0.0f, 0);
  scene_->DrawObject(2, 0, 0, 0.0f, 0);
  EXPECT_EQ(Centre(), kRed);
  scene_->ClearDepth();
  scene_->DrawObject(2, 0, 0, 0.0f, 0);
  EXPECT_EQ(Centre(), kGreen);
}

// Moved 8 to the left, the triangle spans x -13 to -3, off the centre line, and lands on the left
// of the page. DrawObject must leave the GL stack depth and its top matrix as they were.
TEST_F(SceneDrawingTest, TheCurrentLevelPlacesTheObjectAndTheGlMatrixStaysAsItWas) {
  BuildTriangle(1, -10.0f, 0x0000FF);
  const SwrMatrix before = gSwrContext.matrixStack[gSwrContext.stackTop];
  const int32_t top = gSwrContext.stackTop;
  scene_->Translate(-8.0f, 0.0f, 0.0f);
  scene_->DrawObject(1, 0, 0, 0.0f, 0);
  EXPECT_EQ(Centre(), kPageFill);
  EXPECT_EQ(Back(20, 120), kRed);
  EXPECT_EQ(gSwrContext.stackTop, top);
  EXPECT_EQ(gSwrContext.matrixStack[gSwrContext.stackTop], before);
}

TEST_F(SceneDrawingTest, TheCameraLooksFromItsEyeToItsTarget) {
  BuildTriangle(1, -10.0f, 0x0000FF);
  // SetCamera answers 1 here. A target at z -31 turns the camera away from the triangle at z -10.
  EXPECT_EQ(scene_->SetCamera(0.0f, 0.0f, -30.0f, 0.0f, 0.0f, -31.0f), 1);
  scene_->DrawObject(1, 0, 0, 0.0f, 0);
  EXPECT_EQ(Centre(), kPageFill);  // behind the camera now
  scene_->SetCamera(0.0f, 0.0f, -30.0f, 0.0f, 0.0f, 0.0f);
  scene_->DrawObject(1, 0, 0, 0.0f, 0);
  EXPECT_EQ(Centre(), kRed);
}

TEST_F(SceneDrawingTest, FramesWithoutADisplayListDrawNothing) {
  BuildTriangle(1, -10.0f, 0x0000FF);
  // The object has only frame 0. Slot 4095 is in the table but empty, and 4096 lies outside it.
  for (int32_t frame : {-1, 1, 1 << 30}) scene_->DrawObject(1, frame, 0, 0.0f, 0);
  scene_->DrawObject(4095, 0, 0, 0.0f, 0);
  scene_->DrawObject(4096, 0, 0, 0.0f, 0);
  EXPECT_EQ(Centre(), kPageFill);
}

TEST_F(SceneDrawingTest, EachFrameIsRecordedWithColoursOnlyWhenSomeCornerIsNotWhite) {
  BuildTriangle(1, -10.0f, 0xFFFFFF);
  BuildTriangle(2, -10.0f, 0x000080);
  const SwrBatch& white = gSwrContext.lists[scene_->slots[1].objects[0].displayLists[0]];
  const SwrBatch& red = gSwrContext.lists[scene_->slots[2].objects[0].displayLists[0]];
  EXPECT_EQ(white.hasColours, 0);
  EXPECT_EQ(red.hasColours, 1);
  for (const SwrBatch* list : {&white, &red}) {
    EXPECT_EQ(list->vertices.size(), 3u);
    // Normals and texture coordinates are recorded even though the triangles were built without
    // normals.
    EXPECT_EQ(list->hasNormals, 1);
    EXPECT_EQ(list->hasTexcoords, 1);
  }
  // 128 / 255 × 65536 is 32896.5, and it is stored as 32896.
  EXPECT_EQ(red.vertices[0].r, 0x8080);  // 128 / 255 in 16.16
  EXPECT_EQ(red.vertices[0].g, 0);
  // Texture coordinates as built, v turned round.
  EXPECT_EQ(red.vertices[1].u, 0x10000);
  EXPECT_EQ(red.vertices[2].u, 0x8000);
  EXPECT_EQ(red.vertices[2].v, -0x10000);
}

TEST_F(SceneDrawingTest, AMultiObjectSlotWithoutTexturesUnbindsTheTextureBeforeEachObject) {
  LoadCoded(3, 4, 4);
  BuildTriangle(1, -10.0f, 0xFFFFFF);
  const uint16_t* spritePixels = screen_->sprites[3].pixels;
  struct Case {
    uint8_t multi;
    size_t textures;
    bool keepsTexture;
  };
  // Only a multi-object slot with no textures unbinds. A slot with textures, or a single-object
  // slot, leaves the sprite's pixels bound.
  const Case cases[] = {{1, 0, false}, {1, 2, true}, {0, 0, true}};
  for (const Case& c : cases) {
    scene_->slots[1].multi = c.multi;
    scene_->slots[1].textures.assign(c.textures, 0);
    // Rebinding before each draw makes every case start from the sprite's texture.
    screen_->BindSpriteTexture(3);
    scene_->DrawObject(1, 0, 0, 0.0f, 0);
    EXPECT_EQ(gSwrContext.texturePixels, c.keepsTexture ? spritePixels : nullptr) << int{c.multi} << c.textures;
  }
}

}  // namespace
