// One level of the scene's transform stack: the pieces the 3D commands
// give it (free matrices, a translation, rotations, a scale) and the matrix
// they compose to, worked out only when something needs it.
#pragma once

#include <cstdint>

#include "scene3d/matrix4.h"

constexpr int kLevelPieces = 16;  // rotations and free matrices per level

struct LevelRotation {
  float angle;  // degrees
  float x, y, z;
};

struct TransformLevel {
  int32_t matrixCount;
  int32_t rotationCount;
  LevelRotation rotations[kLevelPieces];
  float scale[3];
  float translation[3];
  Matrix4 matrices[kLevelPieces];
  // What the level starts from (the identity, or the level below's
  // transform), kept apart from composed so that composing again after
  // more pieces starts over instead of applying the pieces twice.
  Matrix4 start;
  Matrix4 composed;
  int32_t clean;

  // No pieces, composed = start.
  void Reset(const Matrix4& startMatrix);
  // composed := start x M0 x ... x T x R(last) x ... x R(first) x S; a
  // piece that changes nothing is not multiplied. Nothing when clean.
  void Compose();
  // Appends a rotation or a free matrix; false (the level left as it was)
  // when it already holds 16 of them.
  bool AddRotation(const LevelRotation& rotation);
  bool AddMatrix(const Matrix4& matrix);
};

// The rotation by angle degrees about (x, y, z); false when the axis is too
// short to give one (the rotation is then left out).
bool RotationMatrix(const LevelRotation& rotation, Matrix4& result);
