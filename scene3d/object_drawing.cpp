// Drawing objects through their recorded display lists.
#include "gfx2d/open_gl_velloris.h"
#include "scene3d/velloris3d.h"
#include "swgl/swr_context.h"

void Velloris3D::DrawMesh(MeshObjectX& object, int32_t frame) {
  if (object.frames.empty() || frame < 0 || static_cast<size_t>(frame) >= object.displayLists.size()) return;
  SwrPushMatrix();
  ComposeLevel();
  SwrMultMatrix(CurrentLevel().composed.m);
  SwrCallLists(object.displayLists[static_cast<size_t>(frame)], 1);
  SwrPopMatrix();
}

// The second frame, blend and flag are not used.
void Velloris3D::DrawObject(int32_t slot, int32_t frame, int32_t, float, uint8_t) {
  if (!ValidSlot(slot)) return;
  ObjectSlot& target = slots[slot];
  if (target.multi == 0) {
    if (!target.objects.empty()) DrawMesh(target.objects[0], frame);
    return;
  }
  for (MeshObjectX& object : target.objects) {
    // A multi-object file without textures draws untextured.
    if (target.textures.empty() && screen != nullptr) screen->BindSpriteTexture(-1);
    DrawMesh(object, frame);
  }
}
