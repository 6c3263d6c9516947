// Records a compiled mesh's frames into software-GL display lists.
#pragma once

#include "scene3d/mesh_object.h"

// One list per frame, into the mesh's own list numbers (more taken when
// the mesh has more frames than lists): each frame's triangles as
// separate triangles with normals and texture coordinates, and with
// colours only when some corner is not white.
void RecordDisplayLists(MeshObject& mesh);
