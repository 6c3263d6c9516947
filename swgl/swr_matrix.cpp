/*
 * Builds the identity and multiplies 16.16 matrices, adding each entry's four products in 64 bits
 * before one shift.
 */
#include "swgl/swr_matrix.h"

#include "swgl/fixed_point.h"

SwrMatrix SwrIdentityMatrix() {
  SwrMatrix identity{};
  // Steps of 5 reach entries 0, 5, 10 and 15, which form the diagonal.
  for (int i = 0; i < 4; ++i) identity[i * 5] = kFxOne;
  return identity;
}

SwrMatrix SwrMultiplyMatrices(const SwrMatrix& a, const SwrMatrix& b) {
  SwrMatrix product{};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      uint64_t sum = 0;
      for (int k = 0; k < 4; ++k) sum += FxProduct(a[row * 4 + k], b[k * 4 + column]);
      product[row * 4 + column] = FxSumShift16(sum);
    }
  }
  return product;
}
