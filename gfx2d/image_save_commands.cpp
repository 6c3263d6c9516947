/*
 * Passes the save commands' names to the screen's save methods, converting the sprite number to an
 * int first; nothing happens without a screen.
 */
#include "gfx2d/image_save_commands.h"

#include "gfx2d/open_gl_velloris.h"
#include "platform/number_convert.h"
#include "runtime/runtime_state.h"

void SAVESCREENIMAGE(const BasicString& name) {
  if (gRuntime.screen != nullptr) gRuntime.screen->SaveScreen(name.CStr());
}

void SAVESPRITEIMAGE(const BasicString& name, double n) {
  if (gRuntime.screen != nullptr) gRuntime.screen->SaveSprite(ToInt32(n), name.CStr());
}
