// The software GL's 4 x 4 matrices: 16 signed 16.16 values stored row by
// row (entry 4r + c is row r, column c). Vertices are column vectors
// multiplied from the right, so the translation sits in column 3.
#pragma once

#include <array>
#include <cstdint>

using SwrMatrix = std::array<int32_t, 16>;

SwrMatrix SwrIdentityMatrix();

// a x b: each entry is the sum of four 64-bit products shifted right by 16
// once, its low 32 bits kept.
SwrMatrix SwrMultiplyMatrices(const SwrMatrix& a, const SwrMatrix& b);
