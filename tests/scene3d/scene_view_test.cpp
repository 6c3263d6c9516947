// The view set-up and the camera on the software GL.
#include <gtest/gtest.h>

#include <memory>

#include "scene3d/velloris3d.h"
#include "swgl/swr_context.h"
#include "tests/gfx2d/gfx2d_fixture.h"

namespace {

// Each test gets a Velloris3D drawing on the fixture's screen, made after ScreenFixture::SetUp so
// that screen_ exists.
class SceneViewTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    scene_ = std::make_unique<Velloris3D>(screen_.get());
  }

  // The projection SwrPerspective makes of these values.
  static SwrMatrix Perspective(float fov, float aspect, float zNear, float zFar) {
    // Saving and restoring the projection builds the expected matrix without disturbing the GL
    // state under test.
    const SwrMatrix saved = gSwrContext.projection;
    SwrPerspective(fov, aspect, zNear, zFar);
    const SwrMatrix made = gSwrContext.projection;
    gSwrContext.projection = saved;
    return made;
  }

  std::unique_ptr<Velloris3D> scene_;
};

TEST_F(SceneViewTest, SetupViewPutsTheGlInto3DFromTheOrigin) {
  // Each call before SetupView moves one piece of state off its default, so the expectations show
  // SetupView putting each one back: flags and pair to zero, up to (0, 1, 0), culling off, no
  // texture, and level 0 with no translation.
  LoadCoded(2, 4, 4);
  screen_->BindSpriteTexture(2);
  scene_->SetByteFlag(5);
  scene_->userFlag = 1;
  scene_->SetPair(2.0f, 3.0f);
  scene_->SetUpVector(1.0f, 0.0f, 0.0f);
  scene_->SetCullMode(1);
  scene_->PushTransform();
  scene_->Translate(4.0f, 0.0f, 0.0f);

  scene_->SetupView(1.0f, 100.0f, 60.0f);
  EXPECT_EQ(scene_->frameFlag, 0);
  EXPECT_EQ(scene_->userFlag, 0);
  EXPECT_EQ(scene_->pairA, 0.0f);
  EXPECT_EQ(scene_->pairB, 0.0f);
  EXPECT_FLOAT_EQ(scene_->viewTan, 2.1445069f);  // tan(65 degrees)
  EXPECT_EQ(scene_->nearPlane, 1.0f);
  EXPECT_EQ(scene_->farPlane, 100.0f);
  EXPECT_EQ(scene_->up[0], 0.0f);
  EXPECT_EQ(scene_->up[1], 1.0f);
  EXPECT_EQ(scene_->target[2], -1.0f);
  EXPECT_EQ(scene_->cullMode, 0);
  EXPECT_EQ(gSwrContext.pipeline.cullMode, GeometryPipeline::kCullNone);
  EXPECT_EQ(gSwrContext.depthTestEnabled, 1);
  EXPECT_EQ(gSwrContext.texturePixels, nullptr);
  EXPECT_EQ(scene_->currentLevel, 0);
  EXPECT_EQ(scene_->CurrentLevel().translation[0], 0.0f);
  // The whole screen's aspect, 320 / 240 = 1.3333334.
  EXPECT_EQ(gSwrContext.projection, Perspective(60.0f, 1.3333334f, 1.0f, 100.0f));
  EXPECT_EQ(gSwrContext.matrixStack[gSwrContext.stackTop], SwrIdentityMatrix());
}

TEST_F(SceneViewTest, TheViewAngleIsWidenedByFiveDegreesUpTo89) {
  struct Case {
    float fov, viewTan;
  };
  // The angle used is fov plus 5 degrees, capped at 89: 60 gives tan 65, 84 and 170 both give tan
  // 89, and -5 gives tan 0.
  const Case cases[] = {{60.0f, 2.1445069f}, {84.0f, 57.289962f}, {170.0f, 57.289962f}, {-5.0f, 0.0f}};
  for (const Case& c : cases) {
    scene_->SetupView(1.0f, 10.0f, c.fov);
    EXPECT_NEAR(scene_->viewTan, c.viewTan, 1e-4) << c.fov;
  }
}

TEST_F(SceneViewTest, TheAspectIsTheViewportsLastSize) {
  // The aspect comes from the viewport set last, 160 / 100 = 1.6, not from the whole screen.
  screen_->SetViewport(0, 0, 160, 100);
  scene_->SetupView(2.0f, 50.0f, 45.0f);
  EXPECT_EQ(gSwrContext.projection, Perspective(45.0f, 1.6f, 2.0f, 50.0f));
}

TEST_F(SceneViewTest, CullModesReachTheGlAndOtherModesAreOnlyStored) {
  struct Case {
    int32_t mode;
    int8_t stored;
    int32_t glCull;
  };
  // The GL takes only 1, -1 and 0; other modes are stored but leave the GL's culling as it was.
  // 0x1FF is stored narrowed to -1, yet the GL keeps kCullPositive from the case before, so the
  // mode is judged before it is narrowed.
  const Case cases[] = {
      {1, 1, GeometryPipeline::kCullPositive},
      {-1, -1, GeometryPipeline::kCullNonPositive},
      {0, 0, GeometryPipeline::kCullNone},
      {2, 2, GeometryPipeline::kCullNone},  // left as the mode before
      {1, 1, GeometryPipeline::kCullPositive},
      {0x1FF, -1, GeometryPipeline::kCullPositive},
  };
  for (const Case& c : cases) {
    scene_->SetCullMode(c.mode);
    EXPECT_EQ(scene_->cullMode, c.stored) << c.mode;
    EXPECT_EQ(gSwrContext.pipeline.cullMode, c.glCull) << c.mode;
  }
}

TEST_F(SceneViewTest, TheCameraTakesTheUpVectorAndEmptiesTheTransformStack) {
  scene_->SetupView(1.0f, 100.0f, 60.0f);
  scene_->SetUpVector(1.0f, 0.0f, 0.0f);
  scene_->Translate(1.0f, 2.0f, 3.0f);
  EXPECT_EQ(scene_->SetCamera(0.0f, 0.0f, 5.0f, 0.0f, 0.0f, 0.0f), 1);
  EXPECT_EQ(scene_->eye[2], 5.0f);
  EXPECT_EQ(scene_->CurrentLevel().translation[0], 0.0f);
  // Copied before SwrLookAt overwrites the stack top; the lookAt uses the up vector (1, 0, 0) that
  // was set after SetupView.
  const SwrMatrix viewed = gSwrContext.matrixStack[gSwrContext.stackTop];
  SwrLookAt(0.0f, 0.0f, 5.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f);
  EXPECT_EQ(viewed, gSwrContext.matrixStack[gSwrContext.stackTop]);
}

TEST_F(SceneViewTest, ApplyingTheLevelMultipliesItOntoTheGlMatrix) {
  SwrLoadIdentity();
  scene_->Translate(1.0f, 2.0f, -3.0f);
  scene_->ApplyLevelMatrix();
  // The level's translation reaches the GL in 16.16 fixed point, so -3 becomes -3 x 65536.
  SwrMatrix expected = SwrIdentityMatrix();
  expected[3] = 1 << 16;  // the GL's matrices are row by row
  expected[7] = 2 << 16;
  expected[11] = -3 * 65536;
  EXPECT_EQ(gSwrContext.matrixStack[gSwrContext.stackTop], expected);
  EXPECT_EQ(scene_->CurrentLevel().clean, 1);
}

}  // namespace
