#include "bench/bench_grids.h"

#include <random>
#include <utility>

namespace {

constexpr int32_t kSide = 256;

BenchGrid OpenGrid() {
  return {"open", kSide, kSide, std::vector<double>(kSide * kSide, 1.0), 10, 20, 240, 230};
}

// Costs 1 to 9, about one cell in eight a wall.
BenchGrid RandomGrid() {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> cost(0, 72);
  std::vector<double> costs(kSide * kSide);
  for (double& c : costs) c = cost(random) < 9 ? 0.0 : 1 + cost(random) % 9;
  costs[0] = 1.0;
  costs[kSide * kSide - 1] = 1.0;
  return {"random", kSide, kSide, std::move(costs), 0, 0, kSide - 1, kSide - 1};
}

// A maze carved by a depth-first walk over the rooms at even coordinates,
// with every tenth wall between neighbouring rooms knocked out so that
// several ways lead through it.
BenchGrid MazeGrid() {
  constexpr int32_t rooms = kSide / 2;
  std::vector<double> costs(kSide * kSide, 0.0);
  auto at = [&costs](int32_t x, int32_t y) -> double& { return costs[y * kSide + x]; };
  std::mt19937 random(11);
  std::vector<bool> visited(rooms * rooms, false);
  std::vector<std::pair<int32_t, int32_t>> stack = {{0, 0}};
  visited[0] = true;
  at(0, 0) = 1.0;
  const int32_t steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  while (!stack.empty()) {
    const auto [rx, ry] = stack.back();
    int32_t choices[4];
    int count = 0;
    for (int i = 0; i < 4; ++i) {
      const int32_t nx = rx + steps[i][0], ny = ry + steps[i][1];
      if (nx >= 0 && nx < rooms && ny >= 0 && ny < rooms && !visited[ny * rooms + nx]) choices[count++] = i;
    }
    if (count == 0) {
      stack.pop_back();
      continue;
    }
    const int i = choices[random() % count];
    const int32_t nx = rx + steps[i][0], ny = ry + steps[i][1];
    visited[ny * rooms + nx] = true;
    at(2 * rx + steps[i][0], 2 * ry + steps[i][1]) = 1.0;
    at(2 * nx, 2 * ny) = 1.0;
    stack.push_back({nx, ny});
  }
  for (int32_t y = 0; y < kSide - 1; ++y) {
    for (int32_t x = (y + 1) % 2; x < kSide - 1; x += 2) {
      if (random() % 10 == 0) at(x, y) = 1.0;
    }
  }
  return {"maze", kSide, kSide, std::move(costs), 0, 0, kSide - 2, kSide - 2};
}

// One row of 3000 cells, end to end: a grid far longer than it is wide.
BenchGrid ThinGrid() {
  constexpr int32_t length = 3000;
  return {"thin", length, 1, std::vector<double>(length, 1.0), 0, 0, length - 1, 0};
}

}  // namespace

const BenchGrid& GetBenchGrid(int kind) {
  static const BenchGrid grids[] = {OpenGrid(), RandomGrid(), MazeGrid(), ThinGrid()};
  return grids[kind];
}
