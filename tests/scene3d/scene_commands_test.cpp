// The 3D commands: how each converts its numbers and what it changes in the
// scene, the screen object and the commands' own texture and cull choice.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "devices/gp2x_display.h"
#include "runtime/arrays.h"
#include "runtime/basic_string.h"
#include "runtime/byte_array.h"
#include "scene3d/face_commands.h"
#include "scene3d/idle_commands.h"
#include "scene3d/object_commands.h"
#include "scene3d/query_commands.h"
#include "scene3d/texture_commands.h"
#include "scene3d/transform_commands.h"
#include "scene3d/view_commands.h"
#include "swgl/swr_context.h"
#include "swgl/swr_matrix.h"
#include "tests/scene3d/scene_fixture.h"
#include "tests/support/exit_expectations.h"

namespace {

using SceneCommandsTest = SceneFixture;

// A quiet NaN, used to see how each command converts a value that is not a number.
const double kNan = std::nan("");

// Compares actual[0], actual[1] and so on with each expected value in order; i has already
// advanced when the message is built, hence i − 1.
void ExpectFloats(const float* actual, std::initializer_list<float> expected, const char* name) {
  int i = 0;
  for (float value : expected) EXPECT_EQ(actual[i++], value) << name << " [" << i - 1 << "]";
}

TEST_F(SceneCommandsTest, View3DStartsWithoutCullingOrTexture) {
  // A sprite texture and culling are set first, so VIEW3D must undo both.
  TEXTURE3D(5, 0);
  CULLMODE3D(1);
  ASSERT_EQ(gBoundSprite, 5);
  VIEW3D(0.1, 100, 60);
  EXPECT_EQ(scene_->nearPlane, 0.1f);
  EXPECT_EQ(scene_->farPlane, 100.0f);
  EXPECT_EQ(scene_->cullMode, 0);
  EXPECT_EQ(ChosenCullMode(), 0);
  EXPECT_EQ(gBoundSprite, -1);
  EXPECT_EQ(ChosenTexture().sprite, -1);
  EXPECT_EQ(ChosenTexture().second, -1);

  // The next draw stays untextured until TEXTURE3D chooses again.
  screen_->BindSpriteTexture(7);
  // A sprite bound directly is replaced on each draw by the command's choice, which VIEW3D left at
  // −1.
  DRAWOBJECT3D(1, 0, 0, 0, 0);
  EXPECT_EQ(gBoundSprite, -1);
}

TEST_F(SceneCommandsTest, CameraAndUpVectorAreStoredAsFloats) {
  UPVECTOR3D(0, 0.1, -1);
  CAMERA3D(1.5, 2, 3, 4, 5, 6.1);
  ExpectFloats(scene_->up, {0.0f, 0.1f, -1.0f}, "up");
  ExpectFloats(scene_->eye, {1.5f, 2.0f, 3.0f}, "eye");
  ExpectFloats(scene_->target, {4.0f, 5.0f, 6.1f}, "target");
}

TEST_F(SceneCommandsTest, CullNormalsAndFlagConversions) {
  struct Case {
    double value;
    int cull, normals, flag;
  };
  // Read row by row: cull is the value's sign, with NaN as −1; flag is 1 for any nonzero value,
  // NaN included; normals follows the listed values case by case.
  const Case cases[] = {
      {3, 1, 0, 1},       {-0.5, -1, 0, 1}, {0, 0, 0, 0},       {4, 1, 1, 1},     {5.9, 1, 2, 1},
      {-1, -1, -1, 1},    {-4, -1, -1, 1},  {kNan, -1, 0, 1},   {1e10, 1, 1, 1},  {1e-300, 1, 0, 1},
  };
  for (const Case& c : cases) {
    CULLMODE3D(c.value);
    NORMALSMODE3D(c.value);
    FLAG3D(c.value);
    EXPECT_EQ(scene_->cullMode, c.cull) << c.value;
    EXPECT_EQ(ChosenCullMode(), c.cull) << c.value;
    EXPECT_EQ(scene_->normalsMode, c.normals) << c.value;
    EXPECT_EQ(scene_->userFlag, c.flag) << c.value;
  }
}

TEST_F(SceneCommandsTest, PairDepthAndLeavingThe3DView) {
  SETPAIR3D(1.1, -2);
  EXPECT_EQ(scene_->pairA, 1.1f);
  EXPECT_EQ(scene_->pairB, -2.0f);

  std::fill(gDisplay.depthBuffer, gDisplay.depthBuffer + 320 * 240, uint16_t{0x1234});
  // CLEARDEPTH3D must set every one of the 320 × 240 depth cells to 0xFFFF.
  CLEARDEPTH3D();
  EXPECT_EQ(std::count(gDisplay.depthBuffer, gDisplay.depthBuffer + 320 * 240, uint16_t{0xFFFF}), 320 * 240);

  screen_->SetViewport(10, 20, 50, 60);
  // LEAVE3D returns the viewport to the whole 320 × 240 screen.
  LEAVE3D();
  EXPECT_EQ(screen_->viewportX, 0);
  EXPECT_EQ(screen_->viewportY, 0);
  EXPECT_EQ(screen_->viewportWidth, 320);
  EXPECT_EQ(screen_->viewportHeight, 240);
}

TEST_F(SceneCommandsTest, TextureChoiceIsBoundAgainForEveryDraw) {
  // The sprite and second number are truncated toward zero, 5.9 to 5 and 2.2 to 2; the mode is
  // truncated the same way, 2.9 to 2 and −1.5 to −1.
  TEXTURE3D(5.9, 2.2);
  EXPECT_EQ(gBoundSprite, 5);
  EXPECT_EQ(ChosenTexture().sprite, 5);
  EXPECT_EQ(ChosenTexture().second, 2);
  TEXTUREMODE3D(2.9);
  EXPECT_EQ(ChosenTexture().mode, 2);

  // Binding sprite 7 directly between draws shows that DRAWOBJECT3D and DRAWFRAME3D each bind the
  // chosen sprite again.
  screen_->BindSpriteTexture(7);
  DRAWOBJECT3D(1, 0, 0, 0.5, 1);
  EXPECT_EQ(gBoundSprite, 5);
  screen_->BindSpriteTexture(7);
  DRAWFRAME3D(1, 0);
  EXPECT_EQ(gBoundSprite, 5);

  // A negative sprite is bound as given, not clamped.
  TEXTURE3D(-3, 0);
  EXPECT_EQ(gBoundSprite, -3);
  TEXTUREMODE3D(-1.5);
  EXPECT_EQ(ChosenTexture().mode, -1);
  TEXTUREMODE3D(0);
}

TEST_F(SceneCommandsTest, TransformCommandsGiveTheCurrentLevelItsPieces) {
  MOVE3D(0.1, 2, -3);
  ExpectFloats(scene_->CurrentLevel().translation, {0.1f, 2.0f, -3.0f}, "translation");
  SCALE3D(2, 0.3, 1);
  ExpectFloats(scene_->CurrentLevel().scale, {2.0f, 0.3f, 1.0f}, "scale");
  ROTATE3D(30.7, 0, 1, 0);
  ASSERT_EQ(scene_->CurrentLevel().rotationCount, 1);
  const LevelRotation& rotation = scene_->CurrentLevel().rotations[0];
  // The angle and the axis are read as four consecutive floats starting at angle.
  ExpectFloats(&rotation.angle, {30.7f, 0.0f, 1.0f, 0.0f}, "rotation");

  // PUSH3D moves the current level index up by one, and POP3D moves it back.
  PUSH3D();
  EXPECT_EQ(scene_->currentLevel, 1);
  POP3D();
  EXPECT_EQ(scene_->currentLevel, 0);
}

// A number is rounded to the nearest float: beyond the float range that is
// an infinity; the software GL's conversion to 16.16 keeps its saturation.
TEST_F(SceneCommandsTest, NumbersBeyondTheFloatRangeRoundToTheNearestFloat) {
  const float infinity = std::numeric_limits<float>::infinity();
  struct Case {
    double given;
    float expected;
  };
  // 3.4028235e38 rounds to FLT_MAX, 3.4028236e38 lies past the rounding boundary above FLT_MAX and
  // becomes infinity, and 1e-50 underflows to 0.
  const Case cases[] = {
      {1e39, infinity},           {-1e39, -infinity},     {HUGE_VAL, infinity},
      {3.4028235e38, FLT_MAX},    {-3.4028235e38, -FLT_MAX}, {3.4028236e38, infinity},
      {1e-50, 0.0f},
  };
  for (const Case& c : cases) {
    MOVE3D(c.given, 0, 0);
    EXPECT_EQ(scene_->CurrentLevel().translation[0], c.expected) << c.given;
  }
  SCALE3D(1e39, -1e39, 1);
  ExpectFloats(scene_->CurrentLevel().scale, {infinity, -infinity, 1.0f}, "scale");
  // With an identity matrix on top and the translation back at zero, only the infinite scale
  // reaches the matrix: diagonal element 0 saturates to INT32_MAX and element 5 to INT32_MIN.
  gSwrContext.matrixStack[gSwrContext.stackTop] = SwrIdentityMatrix();
  MOVE3D(0, 0, 0);
  scene_->ApplyLevelMatrix();
  const SwrMatrix& applied = gSwrContext.matrixStack[gSwrContext.stackTop];
  EXPECT_EQ(applied[0], INT32_MAX);
  EXPECT_EQ(applied[5], INT32_MIN);
}

TEST_F(SceneCommandsTest, MultMatrixTakesOnlyAOneDimensionalArrayOf16) {
  const double translation[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
  NumberArray seventeen;
  seventeen.Dim(17);
  NumberArray fourByFour;
  fourByFour.Dim(4, 4);
  NumberArray sixteenByTwo;
  sixteenByTwo.Dim(16, 2);
  // A 17-element, a 4 × 4 and a 16 × 2 array are each refused without adding a matrix to the
  // level.
  for (NumberArray* refused : {&seventeen, &fourByFour, &sixteenByTwo}) {
    MULTMATRIX3D(*refused);
    EXPECT_EQ(scene_->CurrentLevel().matrixCount, 0);
  }

  NumberArray sixteen;
  sixteen.InitFromConstants(16, translation);
  MULTMATRIX3D(sixteen);
  EXPECT_EQ(scene_->CurrentLevel().matrixCount, 1);
  // Composing the level puts the translation 5, 6, 7 and the 1 in elements 12 to 15.
  scene_->ComposeLevel();
  ExpectFloats(scene_->CurrentLevel().composed.m + 12, {5.0f, 6.0f, 7.0f, 1.0f}, "translation column");
}

TEST_F(SceneCommandsTest, BuildingAnObjectVertexByVertex) {
  // 2.9 chooses slot 2; each vertex takes x, y, z, u, v and a colour.
  BEGINOBJECT3D(2.9);
  EXPECT_EQ(scene_->currentBuildSlot, 2);
  VERTEX3D(0, 0, 0, 0.5, 0.25, 0xFF);
  VERTEX3D(2, 0, 0, 0, 0, -5);
  NEWSTRIP3D();
  VERTEX3D(0, 2, 0, 0, 0, 8589934592.0);
  // There are five entries: a strip marker opens the object, NEWSTRIP3D adds another, and the
  // three vertices sit around it; colour 0xFF gives red 1.0.
  const std::vector<MeshVertex>& built = scene_->slots[2].objects[0].frames[0].vertices;
  ASSERT_EQ(built.size(), 5u);
  EXPECT_EQ(built[0].colour, STRIP_MARKER);
  EXPECT_EQ(built[1].u, 0.5f);
  EXPECT_EQ(built[1].v, 0.25f);
  EXPECT_EQ(built[1].red, 1.0f);
  EXPECT_EQ(built[2].colour, 0u) << "a negative colour converts to 0";
  EXPECT_EQ(built[3].colour, STRIP_MARKER);
  EXPECT_EQ(built[4].colour, 0xFFFFFFFFu) << "a colour beyond 32 bits converts to 0xFFFFFFFF";
  ENDOBJECT3D();
  EXPECT_EQ(scene_->currentBuildSlot, -1);
  EXPECT_EQ(scene_->slots[2].valid, 1);
}

TEST_F(SceneCommandsTest, BuiltObjectSavedAndLoadedBackIsHitTheSame) {
  BEGINOBJECT3D(2);
  VERTEX3D(0, 0, 0, 0, 0, 0xFFFFFF);
  VERTEX3D(2, 0, 0, 0, 0, 0xFFFFFF);
  VERTEX3D(0, 2, 0, 0, 0, 0xFFFFFF);
  ENDOBJECT3D();
  EXPECT_EQ(FACECOUNT3D(2), 1.0);
  // A ray straight down from (0.5, 0.5, 5) meets the white triangle at distance 5.
  EXPECT_EQ(HITRAY3D(2, 0, 0.5, 0.5, 5, 0, 0, -1), 5.0);

  const std::string path = directory_.Path() + "/triangle.qxo";
  // The saved file is loaded into slot 5 and must give the same face count and hit distance.
  SAVEOBJECT3D(BasicString(path.c_str()), 2);
  BasicString name = path.c_str();
  LOADOBJECT3D(name, 5);
  EXPECT_EQ(FACECOUNT3D(5), 1.0);
  EXPECT_EQ(HITRAY3D(5, 0, 0.5, 0.5, 5, 0, 0, -1), 5.0);
  EXPECT_STREQ(name.CStr(), path.c_str()) << "the name holds the path found";
}

TEST_F(SceneCommandsTest, LoadingAFileThatIsNowhereLoadsNothing) {
  BasicString name = (directory_.Path() + "/missing.qxo").c_str();
  testing::internal::CaptureStdout();
  // The load's printed output is captured and discarded; slot 5 must stay empty and invalid.
  LOADOBJECT3D(name, 5);
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(scene_->slots[5].objects.empty());
  EXPECT_EQ(scene_->slots[5].valid, 0);
}

TEST_F(SceneCommandsTest, HitBoxIsUprightSizeWideAndHeightTall) {
  // HITBOX3D slot, frame, 0, 0, 0, 2, 4: half-axes (1, 0, 0), (0, 0, 1) and
  // (0, 2, 0). Each slot holds a triangle collapsed to one point.
  struct Case {
    Vec3 point;
    double hit;
  };
  // Each point goes into its own slot from 10 on; |x| and |z| up to 1 and |y| up to 2 count as
  // inside the box.
  const Case cases[] = {
      {{0, 1.9f, 0}, 1}, {{0, 2.1f, 0}, 0}, {{0, -1.9f, 0}, 1}, {{0.9f, 0, 0.9f}, 1},
      {{1.1f, 0, 0}, 0}, {{0, 0, 1.1f}, 0}, {{0, 0, -1.1f}, 0},
  };
  int32_t slot = 10;
  for (const Case& c : cases) {
    AddObject(slot, {{{c.point, c.point, c.point}}});
    EXPECT_EQ(HITBOX3D(slot, 0, 0, 0, 0, 2, 4), c.hit) << c.point.x << " " << c.point.y << " " << c.point.z;
    ++slot;
  }
  // A NaN in the box meets nothing.
  EXPECT_EQ(HITBOX3D(10, 0, kNan, 0, 0, 2, 4), 0.0);
  EXPECT_EQ(HITBOX3D(10, 0, 0, 0, 0, kNan, 4), 0.0);
}

TEST_F(SceneCommandsTest, HitCommandsAnswerTheSameWithTheDebugLineFlag) {
  AddObject(1, {{{{-10, -10, 0}, {10, -10, 0}, {0, 10, 0}}}});
  AddObject(2, {{{{-10, -10, 8}, {10, -10, 8}, {0, 10, 8}}}});
  const std::function<double()> queries[] = {
      [] { return HITRAY3D(1, 0, 0, 0, 5, 0, 0, -1); },   // 5 ahead
      [] { return HITRAY3D(2, 0, 0, 0, 5, 0, 0, -1); },   // only 3 behind
      [] { return HITRAY3D(1, 0, 30, 0, 5, 0, 0, -1); },  // a miss
      [] { return HITSPHERE3D(1, 0, 0.5, 0, 0, 0.4); },
      [] { return HITSPHERE3D(1, 0, 0.5, 0, 0, 0.6); },
      [] { return HITBOX3D(1, 0, 0, 0.5, 0, 1, 1); },
      [] { return HITBOX3D(1, 0, 0, 0, 3, 1, 1); },
  };
  // Ray answers are distances: negative when the triangle lies only behind the origin (5 − 8 =
  // −3), and 0 on a miss. Sphere and box answers are 1 or 0, and both flag values must give the
  // same list.
  const double expected[] = {5, -3, 0, 1, 0, 1, 0};
  for (int flag : {0, 1}) {
    gRuntime.debugLineFlag = flag;
    for (size_t i = 0; i < std::size(queries); ++i) EXPECT_EQ(queries[i](), expected[i]) << i << " flag " << flag;
  }
}

TEST_F(SceneCommandsTest, LineWidthIsKeptBetween1And512) {
  struct Case {
    double width;
    float converted;
  };
  // Widths below 1 become 1, widths above 512 become 512, and in-range widths convert to float
  // unchanged.
  const Case cases[] = {{0.5, 1.0f}, {3.7, 3.7f}, {600, 512.0f}, {-1e300, 1.0f}, {1.0, 1.0f}, {512.0, 512.0f}};
  for (const Case& c : cases) EXPECT_EQ(LineWidth(c.width), c.converted) << c.width;
}

TEST_F(SceneCommandsTest, PassBytesTurnsNumbersIntoBytes) {
  const double values[] = {1.0, 0.5, -1, 2.0, kNan};
  NumberArray numbers;
  numbers.InitFromConstants(5, values);
  ByteArray bytes;
  ValuesToBytes(numbers, bytes);
  ASSERT_EQ(bytes.Shape().size[0], 5);
  // The expected bytes fit value × 255 with the fraction dropped: 127.5 gives 127, and 510 keeps
  // its low eight bits as 254. −1 and NaN give 0.
  const uint8_t expected[] = {255, 127, 0, 254, 0};
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(*bytes.ElementAt(i), expected[i]) << i;
  PASSBYTES3D(numbers);

  NumberArray empty;
  empty.Dim(0);
  // An array with no elements, whether sized to 0 or never dimensioned, raises runtime error 9.
  EXPECT_RUNTIME_ERROR(PASSBYTES3D(empty), 9);
  NumberArray undimensioned;
  EXPECT_RUNTIME_ERROR(PASSBYTES3D(undimensioned), 9);
}

TEST_F(SceneCommandsTest, PointQueriesLeaveTheirNumbersAlone) {
  double a = 1.5, b = -2.5, c = 3.5;
  // Neither query writes into the three numbers passed by reference.
  QUERYPOINT3D(1, 2, 3, a, b, c);
  QUERYSCREENPOINT3D(1, 2, 3, a, b, c);
  EXPECT_EQ(a, 1.5);
  EXPECT_EQ(b, -2.5);
  EXPECT_EQ(c, 3.5);
}

TEST_F(SceneCommandsTest, Sprite3DLeavesCullingAsCullMode3DChoseIt) {
  CULLMODE3D(1);
  // An out-of-range sprite number leaves the cull mode at 1; after VIEW3D resets it to 0, the same
  // draw leaves 0.
  SPRITE3D(70000, 1, 2, 3, 4, 5);
  EXPECT_EQ(scene_->cullMode, 1);
  VIEW3D(1, 100, 60);
  SPRITE3D(-1, 1, 2, 3, 4, 5);
  EXPECT_EQ(scene_->cullMode, 0);
}

TEST_F(SceneCommandsTest, CommandsBeforeStartUpDoNothing) {
  // With no scene at start-up, every command below returns 0 or leaves its target untouched, and
  // scene_ stays reachable to show that MOVE3D and BEGINOBJECT3D changed nothing.
  gRuntime.scene = nullptr;
  AddObject(1, {{{{-10, -10, 0}, {10, -10, 0}, {0, 10, 0}}}});
  MOVE3D(1, 2, 3);
  BEGINOBJECT3D(1);
  EXPECT_EQ(HITRAY3D(1, 0, 0, 0, 5, 0, 0, -1), 0.0);
  EXPECT_EQ(HITSPHERE3D(1, 0, 0.5, 0, 0, 0.4), 0.0);
  EXPECT_EQ(HITBOX3D(1, 0, 0, 0.5, 0, 1, 1), 0.0);
  EXPECT_EQ(FACECOUNT3D(1), 0.0);
  NumberArray face;
  GETFACE3D(1, 0, 0, face);
  EXPECT_EQ(*face.ElementAt(0, 0), 0.0);
  EXPECT_EQ(scene_->currentBuildSlot, -1);
  ExpectFloats(scene_->CurrentLevel().translation, {0.0f, 0.0f, 0.0f}, "translation");
}

}  // namespace
