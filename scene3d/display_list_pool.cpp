#include "scene3d/display_list_pool.h"

namespace {

struct ListPool {
  std::vector<int32_t> freeNumbers;
  size_t tableSize = 0;  // the GL's list count when last seen
};

// Never destroyed: meshes may give lists back while the process ends.
ListPool& Pool() {
  static auto* pool = new ListPool;
  return *pool;
}

}  // namespace

void GiveBackDisplayLists(std::vector<int32_t>& lists, size_t count) {
  ListPool& pool = Pool();
  while (lists.size() > count) {
    pool.freeNumbers.push_back(lists.back());
    lists.pop_back();
  }
}

void TakeBackDisplayLists(std::vector<int32_t>& lists, size_t count, size_t tableSize) {
  ListPool& pool = Pool();
  if (tableSize < pool.tableSize) pool.freeNumbers.clear();
  pool.tableSize = tableSize;
  while (lists.size() < count && !pool.freeNumbers.empty()) {
    lists.push_back(pool.freeNumbers.back());
    pool.freeNumbers.pop_back();
  }
}

void NoteDisplayListTable(size_t tableSize) { Pool().tableSize = tableSize; }
