#include "scene3d/display_list_pool.h"

namespace {

// Never destroyed: meshes may give lists back while the process ends.
std::vector<int32_t>& FreeLists() {
  static auto* freeLists = new std::vector<int32_t>;
  return *freeLists;
}

}  // namespace

void GiveBackDisplayLists(std::vector<int32_t>& lists, size_t count) {
  std::vector<int32_t>& freeLists = FreeLists();
  while (lists.size() > count) {
    freeLists.push_back(lists.back());
    lists.pop_back();
  }
}

void TakeBackDisplayLists(std::vector<int32_t>& lists, size_t count) {
  std::vector<int32_t>& freeLists = FreeLists();
  while (lists.size() < count && !freeLists.empty()) {
    lists.push_back(freeLists.back());
    freeLists.pop_back();
  }
}
