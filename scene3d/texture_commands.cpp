#include "scene3d/texture_commands.h"

#include "gfx2d/open_gl_velloris.h"
#include "platform/number_convert.h"
#include "runtime/runtime_state.h"

namespace {

TextureBinding textureBinding = {-1, -1, 0};

// The screen object takes the sprite only; the second value and the mode
// are kept for the commands' record.
void BindSprite(int32_t sprite) {
  if (gRuntime.screen != nullptr) gRuntime.screen->BindSpriteTexture(sprite);
}

}  // namespace

void TEXTURE3D(double sprite, double second) {
  textureBinding.sprite = ToInt32(sprite);
  textureBinding.second = ToInt32(second);
  BindSprite(textureBinding.sprite);
}

void TEXTUREMODE3D(double mode) { textureBinding.mode = ToInt32(mode); }

const TextureBinding& ChosenTexture() { return textureBinding; }

void BindChosenTexture() { BindSprite(textureBinding.sprite); }

void UnbindChosenTexture() {
  textureBinding.sprite = -1;
  textureBinding.second = -1;
  BindSprite(-1);
}
