// The transform stack: each level keeps its pieces and composes them onto
// the matrix it starts from only when a draw, a query or a push needs it.
#include <algorithm>

#include "scene3d/velloris3d.h"

namespace {

// What a level restarts from: the level below's transform, or the
// identity at the bottom.
Matrix4 StartOf(const Velloris3D& scene, int32_t level) {
  return level == 0 ? Matrix4::Identity() : scene.levels[level - 1].composed;
}

// Translating and scaling restart the level from its starting matrix with
// one of its two vectors set and the other kept.
void RestartWithVector(Velloris3D& scene, float (TransformLevel::*vector)[3], float x, float y, float z) {
  TransformLevel& level = scene.CurrentLevel();
  float translation[3], scale[3];
  std::copy(level.translation, level.translation + 3, translation);
  std::copy(level.scale, level.scale + 3, scale);
  level.Reset(StartOf(scene, scene.currentLevel));
  level.clean = 0;
  std::copy(translation, translation + 3, level.translation);
  std::copy(scale, scale + 3, level.scale);
  float* set = level.*vector;
  set[0] = x;
  set[1] = y;
  set[2] = z;
}

}  // namespace

void Velloris3D::ComposeLevel() { CurrentLevel().Compose(); }

void Velloris3D::PushTransform() {
  if (currentLevel + 1 >= kTransformLevels) return;
  ComposeLevel();
  const Matrix4 parent = CurrentLevel().composed;
  ++currentLevel;
  CurrentLevel().Reset(parent);
}

void Velloris3D::PopTransform() {
  if (currentLevel > 0) {
    --currentLevel;
  } else {
    levels[0].Reset(Matrix4::Identity());
  }
}

void Velloris3D::Translate(float x, float y, float z) {
  RestartWithVector(*this, &TransformLevel::translation, x, y, z);
}

void Velloris3D::Scale(float x, float y, float z) { RestartWithVector(*this, &TransformLevel::scale, x, y, z); }

void Velloris3D::Rotate(float angle, float x, float y, float z) { CurrentLevel().AddRotation({angle, x, y, z}); }

void Velloris3D::MultMatrix(const float values[16]) {
  Matrix4 matrix;
  std::copy(values, values + 16, matrix.m);
  CurrentLevel().AddMatrix(matrix);
}

void Velloris3D::ResetTransformStack() {
  currentLevel = 0;
  levels[0].Reset(Matrix4::Identity());
}
