// How the rows of a triangle reach the pixel stage: in groups of pixels
// (the fast form), or one pixel at a time through the straightforward
// per-pixel stage, which stays as the reference the groups must match.
#pragma once

#include <cstdint>

namespace swr {

enum class RowForm : uint8_t { kGroups, kOneByOne };

}  // namespace swr
