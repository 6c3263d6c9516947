// The 256 x 256 cost grids the path benchmarks run on: open, random costs
// and a maze, each with its start and goal.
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

// 0: open, 1: random costs, 2: maze.
const BenchGrid& GetBenchGrid(int kind);
