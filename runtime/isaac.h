// The published ISAAC random generator (32-bit words, 256-word state).
#pragma once

#include <cstdint>

struct IsaacState {
  uint32_t count = 0;
  uint32_t results[256] = {};
  uint32_t memory[256] = {};
  uint32_t a = 0;
  uint32_t b = 0;
  uint32_t c = 0;
};

void IsaacSeed(IsaacState& state, uint32_t seed);
// Runs one whole batch; returns the batch's first result word.
uint32_t IsaacGenerate(IsaacState& state);
