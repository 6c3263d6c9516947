// The text form of the qxo object file: the word "QXOA", a version (at
// most 1.1), the uv pairs, the faces (colour and corners, each corner a
// vertex number and a uv number) and the frames (vertex positions, from
// version 1.1 on each followed by its normal). Tokens are separated by
// blanks and line ends; '#' starts a comment.
#pragma once

#include <cstdint>
#include <vector>

#include "scene3d/mesh_object.h"

struct QxoTextFace {
  int32_t red, green, blue;
  std::vector<int32_t> vertexNumbers;
  std::vector<int32_t> uvNumbers;
};

struct QxoTextVertex {
  float x, y, z, nx, ny, nz;
};

class QxoTextReader {
 public:
  // Parses the file: 1 when it was found, began with "QXOA" and had a
  // version of at most 1.1, else 0. A file that ends early is not an
  // error: the numbers it lacks read as 0, and no list reads on past its
  // end. The file is closed when Read ends, also by std::bad_alloc.
  int Read(const char* name);
  // Replaces the mesh's frames by the parsed ones, unpacked: every face a
  // fan of its corners. Corners that name a vertex or uv pair the file
  // does not have get zeros there.
  void FillMesh(MeshObject& mesh) const;

  std::vector<QxoTextFace> faces;
  std::vector<float> uvs;  // u, v per pair
  std::vector<std::vector<QxoTextVertex>> frames;
};
