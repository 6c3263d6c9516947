/*
 * Holds slot clearing, construction and small setters of the scene: the constructor prepares level
 * 0 through ResetTransformStack and starts every other level from the identity.
 */
#include "scene3d/velloris3d.h"

#include <algorithm>

#include "devices/gp2x_display.h"

void ObjectSlot::Clear() {
  // Swapping with empty vectors releases their storage, which clear() alone does not guarantee.
  std::vector<MeshObjectX>().swap(objects);
  std::vector<int32_t>().swap(textures);
  valid = 0;
  multi = 0;
}

Velloris3D::Velloris3D(OpenGLVelloris* screenObject) : slots(kObjectSlots), screen(screenObject) {
  ResetTransformStack();
  for (int32_t i = 1; i < kTransformLevels; ++i) levels[i].Reset(Matrix4::Identity());
}

void Velloris3D::SetByteFlag(int32_t value) { frameFlag = static_cast<uint8_t>(value); }

void Velloris3D::ClearDepth() {
  if (gDisplay.depthBuffer == nullptr) return;
  std::fill(gDisplay.depthBuffer, gDisplay.depthBuffer + static_cast<int64_t>(gDisplay.width) * gDisplay.height,
            uint16_t{0xFFFF});
}

void Velloris3D::SetPair(float a, float b) {
  pairA = a;
  pairB = b;
}
