// The base of the grid path planners: it owns the converted cost grid, the
// node pool, the open and closed lists and the result; a derived planner
// supplies the search.
//
// One plan: construct, Init, Reset, Search, read the path from Result()
// back through parent, Clear, destroy.
#pragma once

#include <cstdint>

#include "pathfind/fixed_deque.h"
#include "pathfind/node.h"
#include "pathfind/node_factory.h"
#include "pathfind/node_hash_table.h"

struct PlannerParams {
  int32_t startX = 0;
  int32_t startY = 0;
  int32_t goalX = 0;
  int32_t goalY = 0;
  uint8_t diagonalCost = 0;   // 1: a diagonal step costs the cell's cost times 1.4142137
  uint8_t diagonalMoves = 0;  // 1: eight neighbours; 0: four
  int32_t maxNodes = 0;       // node pool size; 0 (or less) means width x height
  int32_t openCapacity = 0;   // open list capacity; 0 (or less) means width x height
  int32_t hashBits = 0;       // least bits of the closed list (made even, at most 24)
  float weight = 0.0f;        // 0: by cost alone, 1: by distance alone
  int32_t width = 0;
  int32_t height = 0;
  const double* costGrid = nullptr;  // cell (x, y) at y * width + x; the caller keeps it
};

// Converted cost of a blocked cell; passable cells cost more than 1 and at
// most 2.
constexpr float kBlockedCost = -1.0f;

// The weight as a planner uses it: below 0 counts as 0, above 1 and NaN
// as 1.
float PlannerWeight(double weight);

class Planner {
 public:
  Planner() = default;
  Planner(const Planner&) = delete;
  Planner& operator=(const Planner&) = delete;
  virtual ~Planner();

  // Takes the grid and sizes every buffer of the search: 1, or 0 when start
  // or goal lies outside the grid, start equals goal, or no cell has a
  // positive cost. A grid or pool too large to allocate ends the program
  // with error 7.
  int Init(const PlannerParams& params);
  virtual void Reset();
  // Runs the search to its end; gives 1 when it has ended.
  virtual int Search() = 0;
  // Hands every node back to the pool and empties both lists.
  virtual void Clear();

  const Node* Result() const { return result_; }
  // g of the result; -1 without one.
  double PathCost() const;
  // Nodes from the result back to the start; 0 without a result.
  int64_t PathLength() const;
  int64_t OpenCount() const { return open_.Size(); }
  int64_t ClosedCount() { return closed_.Count(); }
  int32_t SearchCount() const { return searchCount_; }
  uint8_t State() const { return state_; }
  const PlannerParams& Params() const { return params_; }
  // The converted cost of a cell inside the grid.
  float CellCost(int32_t x, int32_t y) const { return cost_[CellIndex(x, y)]; }
  const NodeFactory& Nodes() const { return nodes_; }
  const NodeHashTable& Closed() const { return closed_; }

 protected:
  int64_t CellIndex(int32_t x, int32_t y) const { return int64_t{y} * params_.width + x; }
  // Whether cell x, y lies on the grid of params.
  static bool Inside(const PlannerParams& params, int32_t x, int32_t y) {
    return x >= 0 && x < params.width && y >= 0 && y < params.height;
  }
  // Every node in the open list is also recorded under its cell, so that a
  // cell's open node is found without walking the list.
  Node*& OpenNodeOf(int32_t x, int32_t y) { return openByCell_[CellIndex(x, y)]; }

  uint8_t state_ = 1;  // 1: idle or finished; 0: reset and ready to search
  NodeFactory nodes_;
  PlannerParams params_;
  float* cost_ = nullptr;
  int32_t searchCount_ = 0;
  FixedDeque<Node*> open_;  // sorted by f, highest at the front
  Node** openByCell_ = nullptr;  // per cell: its node in open_, or null
  NodeHashTable closed_;
  Node* result_ = nullptr;

 private:
  // Replaces the cost grid by the converted costs of params; false when no
  // cell is passable.
  bool ConvertCosts(const PlannerParams& params, int64_t cells);
  void AllocateOpenList(int32_t capacity, int64_t cells);
};
