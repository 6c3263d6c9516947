// The 3D commands that choose the texture of the objects drawn next, and
// the binding they keep: the sprite, a second value handed along with it
// and the texture mode. SHOWFRAME sets the mode back to 0 after every
// frame.
#pragma once

#include <cstdint>

struct TextureBinding {
  int32_t sprite;  // negative: no texture
  int32_t second;
  int32_t mode;
};

// Sprite n becomes the texture (none for a negative n).
void TEXTURE3D(double sprite, double second);
void TEXTUREMODE3D(double mode);

// The binding as the commands last chose it.
const TextureBinding& ChosenTexture();
// Binds the chosen texture again, before an object is drawn.
void BindChosenTexture();
// Forgets the chosen sprite and binds no texture (the view set-up).
void UnbindChosenTexture();
