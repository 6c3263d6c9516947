/*
 * Thin wrappers that turn the dialect's double arguments into the screen object's int, float and
 * colour types and pass them on; each returns at once while gRuntime.screen is null.
 */
#include "gfx2d/polygon_commands.h"

#include "gfx2d/command_args.h"
#include "gfx2d/open_gl_velloris.h"
#include "platform/number_convert.h"
#include "runtime/runtime_state.h"

void POLYBEGIN(double n) {
  if (gRuntime.screen == nullptr) return;
  gRuntime.screen->BeginPolygon(ToInt32(n));
}

void POLYPOINT(double x, double y, double u, double v, double colour) {
  if (gRuntime.screen == nullptr) return;
  gRuntime.screen->AddPolyVertex(ToInt32(x), ToInt32(y), ToFloat(u), ToFloat(v), ToUInt32(colour));
}

void POLYFINISH() {
  if (gRuntime.screen == nullptr) return;
  gRuntime.screen->DrawPolygon();
}
