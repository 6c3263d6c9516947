// Best-first search over the cost grid whose priority blends the cost of
// the way so far with the Manhattan distance to the goal by the weight:
// f = g + weight x (h - g). 0 orders by cost alone, 1 by distance alone,
// 0.5 as classic A* (g + h) does.
#pragma once

#include "pathfind/planner.h"

class AStarPlanner : public Planner {
 public:
  // Seeds the open list with the start node. With the pool used up there
  // is nothing to search from, and the search then finds no path.
  void Reset() override;
  // Ends when the goal comes off the open list (Result() is its node) or
  // the open list runs dry (no result).
  int Search() override;

 private:
  // Opens the cell x, y as reached from node with cost g and priority f,
  // unless it already holds a node that is at least as cheap.
  void Visit(Node* from, int32_t x, int32_t y, float g, float f);
  // The index in the open list before which a node of priority f goes:
  // after every node of a higher f, before the nodes of the same f, so that
  // those leave the list oldest first.
  uint32_t OpenPositionOf(float f);
  // Takes the node out of the open list, where it sits among the nodes of
  // its own f.
  void RemoveFromOpen(Node* node);
};
