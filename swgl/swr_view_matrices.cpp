// The projections and the look-at view. Each builds its whole matrix
// locally and then replaces its target. Divisions are 64-bit, truncating
// toward zero, with the low 32 bits of the quotient kept; sums and
// differences that may pass 32 bits are formed in 64 bits.
#include <limits>

#include "swgl/fixed_point.h"
#include "swgl/swr_context.h"

namespace {

constexpr int64_t kTwoToThe33 = int64_t{1} << 33;
constexpr int32_t kDegreesToRadians = 1143;  // pi / 180 in 16.16

int32_t Quotient(int64_t numerator, int64_t denominator) { return FxLow32(numerator / denominator); }

bool FitsInt32(int64_t value) {
  return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

struct Vector3 {
  int32_t x, y, z;
};

// v scaled to length 1.0 through the reciprocal square root of its
// squared length. A vector too long for its squared length to fit 32 bits
// is halved until it fits: the direction stays, and vectors that fitted
// from the start give the same result as without the halving.
Vector3 Normalise(int64_t x, int64_t y, int64_t z) {
  const auto halve = [&] {
    x /= 2;
    y /= 2;
    z /= 2;
  };
  while (!FitsInt32(x) || !FitsInt32(y) || !FitsInt32(z)) halve();
  const auto squaredLength = [&] {
    const int32_t x32 = static_cast<int32_t>(x), y32 = static_cast<int32_t>(y), z32 = static_cast<int32_t>(z);
    return (FxProduct(x32, x32) + FxProduct(y32, y32) + FxProduct(z32, z32)) >> 16;
  };
  uint64_t length = squaredLength();
  while (length > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
    halve();
    length = squaredLength();
  }
  const int32_t scale = FxRecipSqrt(static_cast<int32_t>(length));
  return Vector3{FxMul(static_cast<int32_t>(x), scale), FxMul(static_cast<int32_t>(y), scale),
                 FxMul(static_cast<int32_t>(z), scale)};
}

// (a0 x b0 - a1 x b1) >> 16, one component of a cross product, kept in 64
// bits for a long up vector.
int64_t CrossTerm(int32_t a0, int32_t b0, int32_t a1, int32_t b1) {
  return (int64_t{a0} * b0 - int64_t{a1} * b1) >> 16;
}

}  // namespace

void SwrOrtho(int32_t left, int32_t right, int32_t bottom, int32_t top, float zNear, float zFar) {
  const int64_t n = FloatToFixed(zNear);
  const int64_t f = FloatToFixed(zFar);
  if (left == right || bottom == top || n == f) return;
  // The integer sides are 16.16 values x << 16; (x << 16) / (y << 16)
  // reduces to x / y, so every product stays within 64 bits.
  const int64_t width = (int64_t{right} - left) * 65536;
  const int64_t height = (int64_t{top} - bottom) * 65536;
  SwrMatrix ortho{};
  ortho[0] = Quotient(kTwoToThe33, width);
  ortho[3] = Quotient((-int64_t{left} - right) * 65536, int64_t{right} - left);
  ortho[5] = Quotient(kTwoToThe33, height);
  ortho[7] = Quotient((-int64_t{bottom} - top) * 65536, int64_t{top} - bottom);
  ortho[10] = Quotient(-kTwoToThe33, f - n);
  ortho[11] = Quotient((-n - f) * 65536, f - n);
  ortho[15] = kFxOne;
  gSwrContext.projection = ortho;
}

void SwrFrustum(float left, float right, float bottom, float top, float zNear, float zFar) {
  const int64_t l = FloatToFixed(left), r = FloatToFixed(right);
  const int64_t b = FloatToFixed(bottom), t = FloatToFixed(top);
  const int64_t n = FloatToFixed(zNear), f = FloatToFixed(zFar);
  if (l == r || b == t || n == f) return;
  // (n x 2f) >> 16 is (n x f) >> 15, which cannot pass 64 bits.
  const int64_t farTerm = -((n * f) >> 15);
  SwrMatrix frustum{};
  frustum[0] = Quotient(n * 131072, r - l);
  frustum[2] = Quotient((l + r) * 65536, r - l);
  frustum[5] = Quotient(n * 131072, t - b);
  frustum[6] = Quotient((b + t) * 65536, t - b);
  frustum[10] = Quotient((-n - f) * 65536, f - n);
  frustum[11] = Quotient(farTerm * 65536, f - n);
  frustum[14] = -kFxOne;
  gSwrContext.projection = frustum;
}

void SwrPerspective(float fovy, float aspect, float zNear, float zFar) {
  const int32_t halfAngle = FloatToFixed(fovy) / 2;
  const int32_t angle = FxMul(halfAngle, kDegreesToRadians);
  const int32_t sine = FxSin(angle);
  const int64_t a = FloatToFixed(aspect);
  const int64_t n = FloatToFixed(zNear);
  const int64_t f = FloatToFixed(zFar);
  if (f == n || sine == 0 || a == 0) {
    gSwrContext.projection = SwrIdentityMatrix();
    return;
  }
  const int32_t cotangent = Quotient(int64_t{FxCos(angle)} * 65536, sine);
  // near + far and 2 x near are formed in 64 bits: a far plane near the
  // top of the 16.16 range would otherwise wrap.
  const int64_t farTerm = (-2 * n * f) >> 16;
  SwrMatrix perspective{};
  perspective[0] = Quotient(int64_t{cotangent} * 65536, a);
  perspective[5] = cotangent;
  perspective[10] = Quotient(-(n + f) * 65536, f - n);
  perspective[11] = Quotient(farTerm * 65536, f - n);
  perspective[14] = -kFxOne;
  gSwrContext.projection = perspective;
}

void SwrLookAt(float eyeX, float eyeY, float eyeZ, float centreX, float centreY, float centreZ, float upX, float upY,
               float upZ) {
  const Vector3 eye{FloatToFixed(eyeX), FloatToFixed(eyeY), FloatToFixed(eyeZ)};
  const Vector3 up{FloatToFixed(upX), FloatToFixed(upY), FloatToFixed(upZ)};
  const Vector3 forward = Normalise(int64_t{FloatToFixed(centreX)} - eye.x, int64_t{FloatToFixed(centreY)} - eye.y,
                                    int64_t{FloatToFixed(centreZ)} - eye.z);
  const Vector3 side =
      Normalise(CrossTerm(forward.y, up.z, forward.z, up.y), CrossTerm(forward.z, up.x, forward.x, up.z),
                CrossTerm(forward.x, up.y, forward.y, up.x));
  const Vector3 upright{FxSumShift16(FxProduct(side.y, forward.z) - FxProduct(side.z, forward.y)),
                        FxSumShift16(FxProduct(side.z, forward.x) - FxProduct(side.x, forward.z)),
                        FxSumShift16(FxProduct(side.x, forward.y) - FxProduct(side.y, forward.x))};
  const Vector3 backward{WrapNeg32(forward.x), WrapNeg32(forward.y), WrapNeg32(forward.z)};
  const Vector3 rows[3] = {side, upright, backward};
  SwrMatrix rotation{};
  for (int row = 0; row < 3; ++row) {
    rotation[row * 4] = rows[row].x;
    rotation[row * 4 + 1] = rows[row].y;
    rotation[row * 4 + 2] = rows[row].z;
  }
  rotation[15] = kFxOne;
  SwrMatrix translation = SwrIdentityMatrix();
  translation[3] = WrapNeg32(eye.x);
  translation[7] = WrapNeg32(eye.y);
  translation[11] = WrapNeg32(eye.z);
  gSwrContext.matrixStack[gSwrContext.stackTop] = SwrMultiplyMatrices(rotation, translation);
}
