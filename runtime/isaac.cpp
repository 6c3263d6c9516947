#include "runtime/isaac.h"

namespace {

void Mix(uint32_t w[8]) {
  w[0] ^= w[1] << 11; w[3] += w[0]; w[1] += w[2];
  w[1] ^= w[2] >> 2;  w[4] += w[1]; w[2] += w[3];
  w[2] ^= w[3] << 8;  w[5] += w[2]; w[3] += w[4];
  w[3] ^= w[4] >> 16; w[6] += w[3]; w[4] += w[5];
  w[4] ^= w[5] << 10; w[7] += w[4]; w[5] += w[6];
  w[5] ^= w[6] >> 4;  w[0] += w[5]; w[6] += w[7];
  w[6] ^= w[7] << 8;  w[1] += w[6]; w[7] += w[0];
  w[7] ^= w[0] >> 9;  w[2] += w[7]; w[0] += w[1];
}

// Adds eight words of source to the mixing words, mixes, and stores them
// into memory, block by block.
void ScatterBlocks(IsaacState& state, const uint32_t source[256], uint32_t w[8]) {
  for (int i = 0; i < 256; i += 8) {
    for (int k = 0; k < 8; ++k) w[k] += source[i + k];
    Mix(w);
    for (int k = 0; k < 8; ++k) state.memory[i + k] = w[k];
  }
}

}  // namespace

uint32_t IsaacGenerate(IsaacState& state) {
  state.c += 1;
  state.b += state.c;
  for (int i = 0; i < 256; ++i) {
    const uint32_t x = state.memory[i];
    uint32_t& a = state.a;
    switch (i % 4) {
      case 0: a ^= a << 13; break;
      case 1: a ^= a >> 6; break;
      case 2: a ^= a << 2; break;
      default: a ^= a >> 16; break;
    }
    a += state.memory[(i + 128) % 256];
    const uint32_t y = state.memory[(x >> 2) % 256] + a + state.b;
    state.memory[i] = y;
    state.b = state.memory[(y >> 10) % 256] + x;
    state.results[i] = state.b;
  }
  return state.results[0];
}

void IsaacSeed(IsaacState& state, uint32_t seed) {
  // The results are mixed into the state below; clearing them first makes
  // the sequence depend on the seed alone.
  for (uint32_t& result : state.results) result = 0;
  state.a = state.b = state.c = 0;
  uint32_t w[8];
  for (uint32_t& word : w) word = 0x9e3779b9u;
  for (int i = 0; i < 32; ++i) {
    w[0] += seed;
    Mix(w);
  }
  for (int i = 0; i < 4; ++i) Mix(w);
  ScatterBlocks(state, state.results, w);
  ScatterBlocks(state, state.memory, w);
  IsaacGenerate(state);
  state.count = 256;
}
