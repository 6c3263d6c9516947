// The scene's 4 x 4 single-precision matrix, in the order the software GL
// takes it: column-major, element index = column x 4 + row. A point p is
// transformed as M x p with p = (x, y, z, 1).
#pragma once

struct Matrix4 {
  float m[16];

  static Matrix4 Identity();

  // Treats the matrix as a rotation followed by a translation and replaces
  // it by the inverse: the rotation transposed, the translation -(R^T t).
  // A matrix that scales or shears is not inverted correctly.
  void InvertRigid();
  // p := M x p, without a division by w.
  void TransformPoint(float point[3]) const;
};

// The full product a x b (every entry multiplied, zeros included), so that
// b acts on a vertex before a does.
Matrix4 operator*(const Matrix4& a, const Matrix4& b);
