// The library's shared state behind its one lock: the reference count, the
// selected network, the blocking flag, the socket table and the groups.
#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "net/hawknl/socket_slot.h"

struct LibraryState {
  std::mutex lock;
  int initCount = 0;
  bool networkSelected = false;
  bool blockingIo = false;
  std::vector<SlotPointer> slots;  // index = socket number; null when free
  std::map<NLint, std::vector<NLsocket>> groups;
};

LibraryState& Library();
