/*
 * Collects the vertex colours not yet in the table, decides which of them the table keeps, and
 * maps every colour to a one-byte index; the table is extended in place.
 */
#include "scene3d/colour_indexer.h"

#include <limits>
#include <unordered_set>

namespace {

// Squared distance over the low three bytes only; the top byte is ignored. Example: 0x0000FF
// against 0x000000 gives 65025.
int64_t ColourDistance(uint32_t a, uint32_t b) {
  int64_t sum = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int64_t d = static_cast<int64_t>((a >> shift) & 0xFF) - static_cast<int64_t>((b >> shift) & 0xFF);
    sum += d * d;
  }
  return sum;
}

// The first kept colour (not reserved) nearest to colour; 0 when none is.
uint8_t NearestKept(const std::vector<uint32_t>& table, size_t kept, uint32_t colour) {
  // The strict < keeps the lowest index among equally near colours.
  int64_t best = std::numeric_limits<int64_t>::max();
  uint8_t index = 0;
  for (size_t i = 0; i < kept; ++i) {
    if (IsReservedColour(table[i])) continue;
    const int64_t distance = ColourDistance(table[i], colour);
    if (distance < best) {
      best = distance;
      index = static_cast<uint8_t>(i);
    }
  }
  return index;
}

}  // namespace

ColourIndexer::ColourIndexer(std::vector<uint32_t>& table, const std::vector<MeshFrame>& frames) {
  std::vector<uint32_t> added;
  // Colours already in the table, and repeats among the vertices, are never added twice.
  std::unordered_set<uint32_t> seen(table.begin(), table.end());
  size_t reservedAdded = 0;
  for (const MeshFrame& frame : frames) {
    for (const MeshVertex& vertex : frame.vertices) {
      if (!seen.insert(vertex.colour).second) continue;
      added.push_back(vertex.colour);
      if (IsReservedColour(vertex.colour)) ++reservedAdded;
    }
  }
  const size_t room = table.size() < kMaxColourTable ? kMaxColourTable - table.size() : 0;
  if (added.size() <= room) {
    table.insert(table.end(), added.begin(), added.end());
  } else {
    // Reserved colours get room first. Example: with room 5 and 7 new colours, 2 of them reserved,
    // colourRoom is 3, so 5 colours are appended and the ordinary colours after the first 3 go to
    // NearestKept.
    size_t colourRoom = room > reservedAdded ? room - reservedAdded : 0;
    for (uint32_t value : added) {
      if (IsReservedColour(value)) {
        table.push_back(value);
      } else if (colourRoom > 0) {
        table.push_back(value);
        --colourRoom;
      }
    }
  }
  const size_t kept = table.size() < kMaxColourTable ? table.size() : kMaxColourTable;
  // emplace keeps the first index of a value that the table lists twice.
  for (size_t i = 0; i < kept; ++i) indices_.emplace(table[i], static_cast<uint8_t>(i));
  for (uint32_t value : added) {
    if (indices_.count(value) == 0) indices_.emplace(value, NearestKept(table, kept, value));
  }
}
