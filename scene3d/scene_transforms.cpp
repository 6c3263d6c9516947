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
  TransformLevel& level = CurrentLevel();
  const float keptScale[3] = {level.scale[0], level.scale[1], level.scale[2]};
  level.Reset(StartOf(*this, currentLevel));
  level.clean = 0;
  level.translation[0] = x;
  level.translation[1] = y;
  level.translation[2] = z;
  std::copy(keptScale, keptScale + 3, level.scale);
}

void Velloris3D::Scale(float x, float y, float z) {
  TransformLevel& level = CurrentLevel();
  const float keptTranslation[3] = {level.translation[0], level.translation[1], level.translation[2]};
  level.Reset(StartOf(*this, currentLevel));
  level.clean = 0;
  level.scale[0] = x;
  level.scale[1] = y;
  level.scale[2] = z;
  std::copy(keptTranslation, keptTranslation + 3, level.translation);
}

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
