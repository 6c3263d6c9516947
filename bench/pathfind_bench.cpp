/*
 * Times the engine's AStarPlanner against TextbookPathCost on each of the four bench grids. Before
 * timing, both searches run once and must agree on the path cost. A disagreement, or a planner
 * cost of 0 or less, skips the benchmark with an error, so only checked searches are timed.
 */
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/bench_grids.h"
#include "bench/textbook_astar.h"
#include "pathfind/astar_planner.h"
#include "pathfind/path_command.h"

namespace {

// The planner as the path command sets it up, in classic A* order.
double PlannerPathCost(const BenchGrid& grid) {
  // Each call builds, runs and clears a fresh planner, so the timed cost includes its setup and
  // teardown.
  const PlannerParams params = PathCommandParams(grid.width, grid.height, grid.costs.data(), 0.5f, grid.startX,
                                                 grid.startY, grid.goalX, grid.goalY);
  AStarPlanner planner;
  planner.Init(params);
  planner.Reset();
  planner.Search();
  const double cost = planner.PathCost();
  planner.Clear();
  return cost;
}

double TextbookCost(const BenchGrid& grid) {
  return TextbookPathCost(grid.costs.data(), grid.width, grid.height, grid.startX, grid.startY, grid.goalX,
                          grid.goalY);
}

// Both searches must agree on the cost of the path (summed in floats along
// paths that may differ, so up to rounding).
bool SameCost(const BenchGrid& grid, benchmark::State& state) {
  const double planner = PlannerPathCost(grid);
  const double textbook = TextbookCost(grid);
  state.counters["path_cost"] = planner;
  // The tolerance is relative: for a textbook cost of 300, the planner may differ by up to 0.003.
  if (planner > 0.0 && std::fabs(planner - textbook) <= 1e-5 * textbook) return true;
  state.SkipWithError("the planner and the textbook search disagree on the path cost");
  return false;
}

void BM_Planner(benchmark::State& state) {
  const BenchGrid& grid = GetBenchGrid(static_cast<int>(state.range(0)));
  state.SetLabel(grid.name);
  if (!SameCost(grid, state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(PlannerPathCost(grid));
}

void BM_TextbookAStar(benchmark::State& state) {
  const BenchGrid& grid = GetBenchGrid(static_cast<int>(state.range(0)));
  state.SetLabel(grid.name);
  if (!SameCost(grid, state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(TextbookCost(grid));
}

// Args 0 to 3 pick the open, random, maze and thin grids.
BENCHMARK(BM_Planner)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextbookAStar)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
