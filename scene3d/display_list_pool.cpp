#include "scene3d/display_list_pool.h"

#include <new>

namespace {

struct ListPool {
  std::vector<int32_t> freeNumbers;
  size_t tableSize = 0;  // the GL's list count when last seen
};

// Never destroyed, since meshes may give lists back while the process
// ends, and made in static storage, since the first mesh to give lists
// back may do so while memory has run out.
ListPool& Pool() {
  alignas(ListPool) static unsigned char storage[sizeof(ListPool)];
  static ListPool* const pool = new (storage) ListPool;
  return *pool;
}

}  // namespace

void GiveBackDisplayLists(std::vector<int32_t>& lists, size_t count) noexcept {
  std::vector<int32_t>& freeNumbers = Pool().freeNumbers;
  while (lists.size() > count) {
    if (freeNumbers.size() < freeNumbers.capacity()) freeNumbers.push_back(lists.back());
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

void ReserveDisplayListRoom(size_t tableSize) { Pool().freeNumbers.reserve(tableSize); }

void NoteDisplayListTable(size_t tableSize) { Pool().tableSize = tableSize; }
