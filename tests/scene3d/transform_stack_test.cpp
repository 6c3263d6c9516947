/*
 * Tests Velloris3D's per-level transform stack without a screen. Each level collects a
 * translation, a scale, up to 16 rotations and up to 16 free matrices, and ComposeLevel multiplies
 * them onto the level's start into composed. Matrices are compared bit for bit, so the expected
 * values are worked out in single precision. Push starts a new level from the parent's composed
 * transform; pop returns to the parent, or resets level 0 when at the bottom.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "scene3d/velloris3d.h"

namespace {

// memcmp of the raw floats, so any rounding difference fails and -0.0 differs from 0.0.
bool SameBits(const Matrix4& a, const Matrix4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

Matrix4 Translation(float x, float y, float z) {
  Matrix4 t = Matrix4::Identity();
  t.m[12] = x;
  t.m[13] = y;
  t.m[14] = z;
  return t;
}

// The point (x, y, z) through the current level's transform.
void Place(Velloris3D& scene, float point[3]) {
  // Composing first brings composed up to date; TransformPoint then overwrites the point in place.
  scene.ComposeLevel();
  scene.CurrentLevel().composed.TransformPoint(point);
}

void ExpectPoint(const float point[3], float x, float y, float z) {
  EXPECT_NEAR(point[0], x, 1e-5);
  EXPECT_NEAR(point[1], y, 1e-5);
  EXPECT_NEAR(point[2], z, 1e-5);
}

class TransformStackTest : public testing::Test {
 protected:
  Velloris3D scene{nullptr};
};

TEST_F(TransformStackTest, StartsAtAnIdentityLevelBeforeAnyViewSetUp) {
  EXPECT_EQ(scene.currentLevel, 0);
  EXPECT_EQ(scene.CurrentLevel().clean, 1);
  EXPECT_TRUE(SameBits(scene.CurrentLevel().composed, Matrix4::Identity()));
  scene.Translate(1.0f, 2.0f, 3.0f);
  scene.ComposeLevel();
  EXPECT_TRUE(SameBits(scene.CurrentLevel().composed, Translation(1.0f, 2.0f, 3.0f)));
}

TEST_F(TransformStackTest, RotationAboutOneAxisUsesTheSineAndCosineOfTheAngleInRadians) {
  scene.Rotate(30.0f, 0.0f, 0.0f, 1.0f);
  scene.ComposeLevel();
  // Degrees become radians by this float factor, so the expected sine and cosine round the same
  // way.
  const float angle = 30.0f * 0.017453292f;
  const Matrix4 expected{{std::cos(angle), std::sin(angle), 0, 0, -std::sin(angle), std::cos(angle), 0, 0, 0, 0, 1,
                          0, 0, 0, 0, 1}};
  EXPECT_TRUE(SameBits(scene.CurrentLevel().composed, expected));
}

TEST_F(TransformStackTest, ASingleAxisCountsOnlyByItsSign) {
  struct Case {
    LevelRotation given, same;
  };
  // An axis with one nonzero component acts as that unit axis, with its sign moved onto the angle:
  // 2 along y acts as 1, -3 along y turns 90 into -90, and -0.5 along x turns 25 into -25.
  const Case cases[] = {
      {{90.0f, 0.0f, 2.0f, 0.0f}, {90.0f, 0.0f, 1.0f, 0.0f}},
      {{90.0f, 0.0f, -3.0f, 0.0f}, {-90.0f, 0.0f, 1.0f, 0.0f}},
      {{25.0f, -0.5f, 0.0f, 0.0f}, {-25.0f, 1.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    Matrix4 given, same;
    ASSERT_TRUE(RotationMatrix(c.given, given));
    ASSERT_TRUE(RotationMatrix(c.same, same));
    EXPECT_TRUE(SameBits(given, same)) << c.given.angle << " about " << c.given.x << "," << c.given.y;
  }
}

TEST_F(TransformStackTest, AnAxisShorterThanATenThousandthIsLeftOut) {
  // This axis is about 7.07e-5 long, under 1e-4, and the next has no length, so neither rotation
  // changes the level.
  scene.Rotate(45.0f, 0.00005f, 0.00005f, 0.0f);
  scene.Rotate(45.0f, 0.0f, 0.0f, 0.0f);
  scene.ComposeLevel();
  EXPECT_TRUE(SameBits(scene.CurrentLevel().composed, Matrix4::Identity()));
}

// Worked out in single precision by hand: sin and cos of the angle
// 120 x 0.017453292 round to 0.866025388 and -0.500000060, the axis
// (3, 3, 3) normalises to 0.577350318 each, t = 1.5.
TEST_F(TransformStackTest, AGeneralAxisRotationIsComposedInSinglePrecision) {
  scene.Rotate(120.0f, 3.0f, 3.0f, 3.0f);
  scene.ComposeLevel();
  // An exact permutation would hold 0 and 1; single-precision rounding leaves these nearby values
  // instead.
  const float small = 0x1p-24f;
  const float one = 0x1.000004p+0f;
  const Matrix4 expected{{small, one, small, 0, small, small, one, 0, one, small, small, 0, 0, 0, 0, 1}};
  EXPECT_TRUE(SameBits(scene.CurrentLevel().composed, expected));
}

TEST_F(TransformStackTest, AGeneralAxisIsNormalised) {
  // A third of a turn about (1, 1, 1) takes x to y and y to z.
  scene.Rotate(120.0f, 3.0f, 3.0f, 3.0f);
  float x[3] = {1.0f, 0.0f, 0.0f};
  Place(scene, x);
  ExpectPoint(x, 0.0f, 1.0f, 0.0f);
  float y[3] = {0.0f, 1.0f, 0.0f};
  Place(scene, y);
  ExpectPoint(y, 0.0f, 0.0f, 1.0f);
}

// start x T x R(40 about y) x R(30 about x) x S, every product a full
// 4 x 4 one in single precision, worked out by a separate script.
TEST_F(TransformStackTest, TwoRotationsComposeWithTheLastGivenOutermost) {
  // For a vertex, read the product right to left: scale, the 30-degree turn given first, the
  // 40-degree turn given last, then the move, whose 1, 2, 3 sit unscaled in m[12..14].
  scene.Translate(1.0f, 2.0f, 3.0f);
  scene.Scale(2.0f, 3.0f, 0.5f);
  scene.Rotate(30.0f, 1.0f, 0.0f, 0.0f);
  scene.Rotate(40.0f, 0.0f, 1.0f, 0.0f);
  scene.ComposeLevel();
  const Matrix4 expected{{0x1.8836fap+0f, 0, -0x1.491b74p+0f, 0, 0x1.eda92ep-1f, 0x1.4c8dc2p+1f, 0x1.26293cp+0f, 0,
                          0x1.1d03e6p-2f, -0x1p-2f, 0x1.53aafep-2f, 0, 1, 2, 3, 1}};
  EXPECT_TRUE(SameBits(scene.CurrentLevel().composed, expected));
}

TEST_F(TransformStackTest, VerticesAreScaledThenTurnedInTheOrderGivenThenMoved) {
  scene.Scale(2.0f, 2.0f, 2.0f);
  scene.Translate(10.0f, 0.0f, 0.0f);  // keeps the scale
  scene.Rotate(90.0f, 1.0f, 0.0f, 0.0f);
  scene.Rotate(90.0f, 0.0f, 1.0f, 0.0f);
  float p[3] = {0.0f, 1.0f, 0.0f};
  Place(scene, p);
  // (0, 2, 0), a quarter turn about x: (0, 0, 2); about y: (2, 0, 0); moved.
  ExpectPoint(p, 12.0f, 0.0f, 0.0f);
}

TEST_F(TransformStackTest, TheTranslationIsNotScaledAndAMoveDropsRotationsButKeepsTheScale) {
  scene.Scale(2.0f, 2.0f, 2.0f);
  scene.Translate(1.0f, 0.0f, 0.0f);
  scene.ComposeLevel();
  // Scale 2 on the diagonal, and the move of 1 left unscaled at m[12].
  const Matrix4 expected{{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 0, 0, 1}};
  EXPECT_TRUE(SameBits(scene.CurrentLevel().composed, expected));
  // The next Translate drops this rotation, so the level composes to the same matrix as before.
  scene.Rotate(90.0f, 0.0f, 0.0f, 1.0f);
  scene.Translate(1.0f, 0.0f, 0.0f);
  scene.ComposeLevel();
  EXPECT_TRUE(SameBits(scene.CurrentLevel().composed, expected));
}

TEST_F(TransformStackTest, FreeMatricesActAfterTheLevelsOwnPieces) {
  const float doubling[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
  scene.Translate(1.0f, 0.0f, 0.0f);
  scene.MultMatrix(doubling);
  scene.ComposeLevel();
  // start x M x T: the translation is doubled.
  const Matrix4 expected{{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 2, 0, 0, 1}};
  EXPECT_TRUE(SameBits(scene.CurrentLevel().composed, expected));
}

// Composing between two pieces (a draw, a query or a push does) must not
// apply the pieces composed before once more.
TEST_F(TransformStackTest, ComposingAgainAfterMorePiecesStartsFromTheLevelsStart) {
  // once composes all four pieces at one go, while scene composes after each piece; equal bits and
  // m[12] of 1 show that each compose rebuilds from the level's start rather than applying earlier
  // pieces again.
  Velloris3D once{nullptr};
  once.Translate(1.0f, 2.0f, 3.0f);
  once.Scale(2.0f, 3.0f, 4.0f);
  once.Rotate(30.0f, 1.0f, 0.0f, 0.0f);
  once.Rotate(50.0f, 0.0f, 1.0f, 1.0f);
  once.ComposeLevel();

  scene.Translate(1.0f, 2.0f, 3.0f);
  scene.Scale(2.0f, 3.0f, 4.0f);
  scene.ComposeLevel();
  scene.Rotate(30.0f, 1.0f, 0.0f, 0.0f);
  scene.ComposeLevel();
  scene.Rotate(50.0f, 0.0f, 1.0f, 1.0f);
  scene.ComposeLevel();
  EXPECT_TRUE(SameBits(scene.CurrentLevel().composed, once.CurrentLevel().composed));
  EXPECT_FLOAT_EQ(scene.CurrentLevel().composed.m[12], 1.0f);
}

TEST_F(TransformStackTest, ASeventeenthRotationIsRefusedAndMarksNothing) {
  for (int i = 0; i < 16; ++i) scene.Rotate(10.0f, 0.0f, 0.0f, 1.0f);
  scene.ComposeLevel();
  const Matrix4 sixteen = scene.CurrentLevel().composed;
  // The seventeenth rotation is refused without marking the level: clean stays 1, and composing
  // gives the sixteen-rotation matrix.
  scene.Rotate(10.0f, 0.0f, 0.0f, 1.0f);
  EXPECT_EQ(scene.CurrentLevel().rotationCount, 16);
  EXPECT_EQ(scene.CurrentLevel().clean, 1);
  scene.ComposeLevel();
  EXPECT_TRUE(SameBits(scene.CurrentLevel().composed, sixteen));
}

TEST_F(TransformStackTest, ASeventeenthFreeMatrixIsRefused) {
  const float moveX[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1};
  // Seventeen moves by 1 along x, of which only sixteen are kept, so composed m[12] is 16.
  for (int i = 0; i < 17; ++i) scene.MultMatrix(moveX);
  EXPECT_EQ(scene.CurrentLevel().matrixCount, 16);
  scene.ComposeLevel();
  EXPECT_FLOAT_EQ(scene.CurrentLevel().composed.m[12], 16.0f);
}

TEST_F(TransformStackTest, PushStartsFromTheParentsTransformAndPopReturnsToIt) {
  scene.Translate(5.0f, 0.0f, 0.0f);
  // Level 1 starts from level 0's composed transform, so the parent's move applies before any new
  // piece.
  scene.PushTransform();
  EXPECT_EQ(scene.currentLevel, 1);
  EXPECT_TRUE(SameBits(scene.CurrentLevel().composed, Translation(5.0f, 0.0f, 0.0f)));
  scene.Translate(0.0f, 1.0f, 0.0f);
  float p[3] = {0.0f, 0.0f, 0.0f};
  Place(scene, p);
  ExpectPoint(p, 5.0f, 1.0f, 0.0f);
  // Pop drops level 1's own move and returns to level 0, whose composed transform is unchanged.
  scene.PopTransform();
  EXPECT_EQ(scene.currentLevel, 0);
  EXPECT_TRUE(SameBits(scene.CurrentLevel().composed, Translation(5.0f, 0.0f, 0.0f)));
}

TEST_F(TransformStackTest, PushPastTheLastLevelIsRefused) {
  // Levels run from 0 to 15; the push after fifteen is refused, and level 15 keeps its translation
  // instead of restarting.
  for (int i = 0; i < 15; ++i) scene.PushTransform();
  EXPECT_EQ(scene.currentLevel, 15);
  scene.Translate(1.0f, 0.0f, 0.0f);
  scene.PushTransform();
  EXPECT_EQ(scene.currentLevel, 15);
  EXPECT_EQ(scene.CurrentLevel().translation[0], 1.0f);
}

TEST_F(TransformStackTest, PopAtTheBottomResetsLevelZero) {
  scene.Translate(1.0f, 2.0f, 3.0f);
  scene.Rotate(40.0f, 0.0f, 1.0f, 0.0f);
  // With no parent, popping level 0 clears its pieces and leaves an identity level.
  scene.PopTransform();
  EXPECT_EQ(scene.currentLevel, 0);
  EXPECT_EQ(scene.CurrentLevel().rotationCount, 0);
  scene.ComposeLevel();
  EXPECT_TRUE(SameBits(scene.CurrentLevel().composed, Matrix4::Identity()));
}

TEST(Matrix4Test, InvertRigidUndoesARotationAndTranslation) {
  // A quarter turn about z, then a move by (1, 2, 3).
  Matrix4 m{{0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}};
  // InvertRigid transposes the rotation part and passes the translation through it with its sign
  // turned, so (1, 2, 3) becomes (-2, 1, -3). Tracing (1, 2, 3) through the result gives x = 2 -
  // 2, y = -1 + 1 and z = 3 - 3, all 0.
  m.InvertRigid();
  const Matrix4 expected{{0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, -2, 1, -3, 1}};
  EXPECT_TRUE(SameBits(m, expected));
  float p[3] = {1.0f, 2.0f, 3.0f};  // where the original puts the origin
  m.TransformPoint(p);
  ExpectPoint(p, 0.0f, 0.0f, 0.0f);
}

}  // namespace
