// The colour-table index of each vertex colour of a mesh being packed. A
// colour index is one byte, so a table has room for 256 values: while a
// mesh's colours fit, each new value is appended in the order the vertices
// give them; when they do not, every reserved value (the group markers
// among them) still gets its own entry, the first other colours fill the
// rest of the table, and each further colour takes the entry of the
// nearest colour kept.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "scene3d/mesh_object.h"

class ColourIndexer {
 public:
  // Extends table with the colours of the frames' vertices, visited frame
  // by frame in order.
  ColourIndexer(std::vector<uint32_t>& table, const std::vector<MeshFrame>& frames);

  uint8_t IndexOf(uint32_t colour) const { return indices_.at(colour); }

 private:
  std::unordered_map<uint32_t, uint8_t> indices_;
};
