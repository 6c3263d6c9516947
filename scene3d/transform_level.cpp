/*
 * Builds each transform level's matrix from its pieces: AddRotation and AddMatrix append a piece
 * and mark the level dirty, and Compose multiplies start by all pieces in a fixed order, keeping
 * the result in composed until the level is marked dirty again. RotationMatrix turns one
 * angle-and-axis rotation into a matrix, with a shortcut for rotations about a single coordinate
 * axis.
 */
#include "scene3d/transform_level.h"

#include <cmath>

#include "scene3d/degrees.h"

namespace {

// About one coordinate axis: only the sign of the component counts.
Matrix4 AxisRotation(int axis, float s, float c) {
  Matrix4 r = Matrix4::Identity();
  const int first = (axis + 1) % 3;
  const int second = (axis + 2) % 3;
  // For axis 2 (z): first is 0 and second is 1, giving m[0] = m[5] = c, m[1] = s and m[4] = -s.
  r.m[first * 4 + first] = c;
  r.m[second * 4 + second] = c;
  r.m[first * 4 + second] = s;   // row second, column first
  r.m[second * 4 + first] = -s;  // row first, column second
  return r;
}

}  // namespace

void TransformLevel::Reset(const Matrix4& startMatrix) {
  matrixCount = 0;
  rotationCount = 0;
  scale[0] = scale[1] = scale[2] = 1.0f;
  translation[0] = translation[1] = translation[2] = 0.0f;
  start = startMatrix;
  composed = startMatrix;
  clean = 1;
}

bool RotationMatrix(const LevelRotation& rotation, Matrix4& result) {
  const float angle = rotation.angle * kRadiansPerDegree;
  float s = std::sin(angle);
  const float c = std::cos(angle);
  const float axis[3] = {rotation.x, rotation.y, rotation.z};
  const int nonZero = (axis[0] != 0.0f) + (axis[1] != 0.0f) + (axis[2] != 0.0f);
  // A single non-zero component takes the exact axis shortcut and its size is ignored, so (0, -5,
  // 0) rotates like (0, 1, 0) by the negated angle.
  if (nonZero == 1) {
    const int which = axis[0] != 0.0f ? 0 : (axis[1] != 0.0f ? 1 : 2);
    if (axis[which] < 0.0f) s = -s;
    result = AxisRotation(which, s, c);
    return true;
  }
  const float length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
  // Written so that a NaN length also fails; Compose then leaves this rotation out.
  if (!(static_cast<double>(length) > 0.0001)) return false;
  const float x = axis[0] / length, y = axis[1] / length, z = axis[2] / length;
  const float t = 1.0f - c;
  result = Matrix4::Identity();
  float* m = result.m;
  m[0] = x * x * t + c;
  m[4] = x * y * t - z * s;
  m[8] = x * z * t + y * s;
  m[1] = x * y * t + z * s;
  m[5] = y * y * t + c;
  m[9] = y * z * t - x * s;
  m[2] = x * z * t - y * s;
  m[6] = y * z * t + x * s;
  m[10] = z * z * t + c;
  return true;
}

void TransformLevel::Compose() {
  if (clean == 1) return;
  Matrix4 q = start;
  for (int i = 0; i < matrixCount; ++i) q = q * matrices[i];
  if (translation[0] != 0.0f || translation[1] != 0.0f || translation[2] != 0.0f) {
    Matrix4 t = Matrix4::Identity();
    t.m[12] = translation[0];
    t.m[13] = translation[1];
    t.m[14] = translation[2];
    q = q * t;
  }
  // Walking backwards makes R(first) the rightmost rotation, so on a vertex the scale acts first,
  // then the rotations in the order they were added, then the translation and free matrices.
  for (int i = rotationCount - 1; i >= 0; --i) {
    Matrix4 r;
    if (RotationMatrix(rotations[i], r)) q = q * r;
  }
  if (scale[0] != 1.0f || scale[1] != 1.0f || scale[2] != 1.0f) {
    Matrix4 s = Matrix4::Identity();
    s.m[0] = scale[0];
    s.m[5] = scale[1];
    s.m[10] = scale[2];
    q = q * s;
  }
  composed = q;
  clean = 1;
}

bool TransformLevel::AddRotation(const LevelRotation& rotation) {
  if (rotationCount >= kLevelPieces) return false;
  rotations[rotationCount++] = rotation;
  clean = 0;
  return true;
}

bool TransformLevel::AddMatrix(const Matrix4& matrix) {
  if (matrixCount >= kLevelPieces) return false;
  matrices[matrixCount++] = matrix;
  clean = 0;
  return true;
}
