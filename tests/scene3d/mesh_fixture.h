// Unpacked vertices and meshes for the scene's mesh tests.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "scene3d/mesh_object.h"

inline MeshVertex Corner(float x, float y, float z, uint32_t colour = kWhite) {
  MeshVertex vertex{};
  vertex.position[0] = x;
  vertex.position[1] = y;
  vertex.position[2] = z;
  vertex.colour = colour;
  vertex.red = static_cast<float>(colour & 0xFF) / 255.0f;
  vertex.green = static_cast<float>((colour >> 8) & 0xFF) / 255.0f;
  vertex.blue = static_cast<float>((colour >> 16) & 0xFF) / 255.0f;
  return vertex;
}

inline MeshVertex Marker(uint32_t marker) {
  MeshVertex vertex{};
  vertex.colour = marker;
  vertex.red = vertex.green = vertex.blue = 1.0f;
  return vertex;
}

// A mesh of one frame holding the given vertices, packed.
inline void PackOneFrame(MeshObject& mesh, std::initializer_list<MeshVertex> vertices) {
  mesh.frames.emplace_back();
  mesh.frames[0].vertices.assign(vertices);
  mesh.PackFrames();
}
