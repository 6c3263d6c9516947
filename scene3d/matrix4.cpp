/*
 * Column-major 4 x 4 float matrices: element (row, column) is m[column * 4 + row], and the
 * translation sits in m[12] to m[14].
 */
#include "scene3d/matrix4.h"

Matrix4 Matrix4::Identity() { return Matrix4{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}; }

// Holds only for a rotation plus a translation: transposes the 3 x 3 part and maps the translation
// t to -(R^T t). old is needed because m is overwritten.
void Matrix4::InvertRigid() {
  const Matrix4 old = *this;
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) m[column * 4 + row] = old.m[row * 4 + column];
    m[column * 4 + 3] = 0.0f;
  }
  m[12] = -(old.m[12] * old.m[0]) - old.m[13] * old.m[1] - old.m[14] * old.m[2];
  m[13] = -(old.m[12] * old.m[4]) - old.m[13] * old.m[5] - old.m[14] * old.m[6];
  m[14] = -(old.m[12] * old.m[8]) - old.m[13] * old.m[9] - old.m[14] * old.m[10];
  m[15] = 1.0f;
}

// The point is taken with w = 1; the bottom row is ignored.
void Matrix4::TransformPoint(float point[3]) const {
  const float x = point[0], y = point[1], z = point[2];
  point[0] = x * m[0] + y * m[4] + z * m[8] + m[12];
  point[1] = x * m[1] + y * m[5] + z * m[9] + m[13];
  point[2] = x * m[2] + y * m[6] + z * m[10] + m[14];
}

// a * b applies b first: (a * b) p = a (b p).
Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
  Matrix4 product;
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[column * 4 + k];
      product.m[column * 4 + row] = sum;
    }
  }
  return product;
}
