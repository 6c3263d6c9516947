// The cost grids the path benchmarks run on: three of 256 x 256 cells (open,
// random costs and a maze) and a thin one of 3000 x 1, each with its start
// and goal.
#pragma once

#include <cstdint>
#include <vector>

struct BenchGrid {
  const char* name;
  int32_t width;
  int32_t height;
  std::vector<double> costs;  // cell (x, y) at y * width + x; 0 is a wall
  int32_t startX, startY, goalX, goalY;
};

// 0: open, 1: random costs, 2: maze, 3: thin.
const BenchGrid& GetBenchGrid(int kind);
