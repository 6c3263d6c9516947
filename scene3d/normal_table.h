// The fixed table of unit normals that meshes store their directions in:
// a normal, tangent or bitangent is kept as a one-byte index into it.
#pragma once

#include <cstdint>

constexpr int kNormalCount = 162;

extern const float NormalTable[kNormalCount][3];

// The index of the table entry nearest to the direction (x, y, z), which
// need not be of unit length: the entry with the largest dot product with
// the normalised direction; among equal ones the later entry; a zero
// direction gives 0.
uint8_t NearestNormalIndex(float x, float y, float z);
