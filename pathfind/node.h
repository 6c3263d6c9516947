// One visited grid cell of a path search.
#pragma once

#include <cstdint>

struct Node {
  Node* parent;  // the node this one was reached from; null for the start
  int32_t x;
  int32_t y;
  float f;       // search priority
  float g;       // cost of the best known way from the start
  Node* next;    // next node in the same closed-list bucket
};
