/*
 * Dialect entry points for sprites, each converting its doubles with ToInt32 or ToFloat and
 * forwarding them to the screen object in gRuntime.screen. Each returns early while that is null,
 * and the collision tests then give 0.0. Only the scaled stamp works out geometry itself, turning
 * scale factors into a stretched rectangle.
 */
#include "gfx2d/sprite_commands.h"

#include "gfx2d/command_args.h"
#include "gfx2d/open_gl_velloris.h"
#include "platform/number_convert.h"
#include "runtime/runtime_state.h"

void STAMPSPRITE(double n, double x, double y) {
  if (gRuntime.screen == nullptr) return;
  gRuntime.screen->DrawSprite(ToInt32(n), ToFloat(x), ToFloat(y));
}

void STAMPSPRITESTRETCHED(double n, double x, double y, double w, double h) {
  if (gRuntime.screen == nullptr) return;
  gRuntime.screen->DrawSpriteStretched(ToInt32(n), ToFloat(x), ToFloat(y), ToFloat(w), ToFloat(h));
}

void STAMPSPRITESCALED(double n, double x, double y, double sx, double sy) {
  OpenGLVelloris* screen = gRuntime.screen;
  const int32_t sprite = ToInt32(n);
  // The sprite number is checked here because its spriteInfo entry is read directly, before any
  // screen method is called.
  if (screen == nullptr || !ValidSprite(sprite)) return;
  const SpriteInfo& info = screen->spriteInfo[sprite];
  const double w = info.imageWidth * sx;
  const double h = info.imageHeight * sy;
  // The growth is split evenly to both sides so the image centre stays put: width 40 with sx 2
  // gives w = 80 and left = x - 20.
  const double left = x - (w - info.imageWidth) / 2;
  const double top = y - (h - info.imageHeight) / 2;
  screen->DrawSpriteStretched(sprite, ToFloat(left), ToFloat(top), ToFloat(w), ToFloat(h));
}

// Rotation alone is the rotate-and-zoom stamp with zoom 1.
void STAMPSPRITEROTATED(double n, double x, double y, double angle) { STAMPSPRITEROTZOOM(n, x, y, angle, 1.0); }

void STAMPSPRITEROTZOOM(double n, double x, double y, double angle, double zoom) {
  if (gRuntime.screen == nullptr) return;
  gRuntime.screen->DrawSpriteRotated(ToInt32(n), ToFloat(x), ToFloat(y), ToFloat(angle), ToFloat(zoom));
}

void STAMPFRAME(double n, double f, double x, double y) {
  if (gRuntime.screen == nullptr) return;
  gRuntime.screen->DrawFrame(ToInt32(n), ToInt32(f), ToFloat(x), ToFloat(y));
}

void STAMPFRAMEROTATED(double n, double f, double x, double y, double angle, double zoom) {
  if (gRuntime.screen == nullptr) return;
  gRuntime.screen->DrawFrameRotated(ToInt32(n), ToInt32(f), ToFloat(x), ToFloat(y), ToFloat(angle), ToFloat(zoom));
}

void STAMPFRAMESTRETCHED(double n, double f, double x, double y, double w, double h) {
  if (gRuntime.screen == nullptr) return;
  gRuntime.screen->DrawFrameStretched(ToInt32(n), ToInt32(f), ToFloat(x), ToFloat(y), ToFloat(w), ToFloat(h));
}

double SPRITESCOLLIDE(double nA, double xA, double yA, double nB, double xB, double yB) {
  if (gRuntime.screen == nullptr) return 0.0;
  // SpritesCollide takes both sprite numbers first and the positions after, unlike this command's
  // own argument order.
  return gRuntime.screen->SpritesCollide(ToInt32(nA), ToInt32(nB), ToInt32(xA), ToInt32(yA), ToInt32(xB),
                                         ToInt32(yB));
}

double FRAMESCOLLIDE(double nA, double fA, double xA, double yA, double nB, double fB, double xB, double yB) {
  if (gRuntime.screen == nullptr) return 0.0;
  // Here each sprite's number, frame and position stay grouped, in the command's order.
  return gRuntime.screen->FramesCollide(ToInt32(nA), ToInt32(fA), ToInt32(xA), ToInt32(yA), ToInt32(nB),
                                        ToInt32(fB), ToInt32(xB), ToInt32(yB));
}

void CAPTURESPRITE(double n, double x, double y, double w, double h) {
  if (gRuntime.screen == nullptr) return;
  gRuntime.screen->CaptureToSprite(ToInt32(n), ToInt32(x), ToInt32(y), ToInt32(w), ToInt32(h));
}

void SPRITEDIMENSIONS(double n, double& width, double& height) {
  if (gRuntime.screen == nullptr) return;
  // These start at zero, so the results read 0 for anything SpriteSize leaves unset; without a
  // screen the caller's values stay unchanged.
  int32_t w = 0, h = 0;
  gRuntime.screen->SpriteSize(ToInt32(n), w, h);
  width = w;
  height = h;
}
