/*
 * Each command converts its arguments and forwards them to gRuntime.scene, or to gRuntime.screen
 * for LEAVE3D, doing nothing when that object is null. The file keeps its own copy of the cull
 * mode chosen last. VIEW3D resets that copy to 0, together with the scene's culling and the chosen
 * texture, and ChosenCullMode reports it.
 */
#include "scene3d/view_commands.h"

#include "gfx2d/command_args.h"
#include "gfx2d/open_gl_velloris.h"
#include "platform/number_convert.h"
#include "runtime/runtime_state.h"
#include "scene3d/texture_commands.h"
#include "scene3d/velloris3d.h"

namespace {

int32_t commandCullMode = 0;

}  // namespace

void VIEW3D(double nearDistance, double farDistance, double fieldOfView) {
  Velloris3D* scene = gRuntime.scene;
  if (scene == nullptr) return;
  scene->SetupView(ToFloat(nearDistance), ToFloat(farDistance), ToFloat(fieldOfView));
  commandCullMode = 0;
  scene->SetCullMode(0);
  UnbindChosenTexture();
}

void CAMERA3D(double eyeX, double eyeY, double eyeZ, double targetX, double targetY, double targetZ) {
  if (gRuntime.scene == nullptr) return;
  gRuntime.scene->SetCamera(ToFloat(eyeX), ToFloat(eyeY), ToFloat(eyeZ), ToFloat(targetX), ToFloat(targetY),
                            ToFloat(targetZ));
}

void UPVECTOR3D(double x, double y, double z) {
  if (gRuntime.scene != nullptr) gRuntime.scene->SetUpVector(ToFloat(x), ToFloat(y), ToFloat(z));
}

void LEAVE3D() {
  if (gRuntime.screen != nullptr) gRuntime.screen->SetViewport(0, 0, 0, 0);
}

void CLEARDEPTH3D() {
  if (gRuntime.scene != nullptr) gRuntime.scene->ClearDepth();
}

void CULLMODE3D(double value) {
  if (gRuntime.scene == nullptr) return;
  // Only the sign counts: 0.5 gives 1 and -3 gives -1; NaN fails both comparisons and gives -1.
  commandCullMode = value == 0.0 ? 0 : value > 0.0 ? 1 : -1;
  gRuntime.scene->SetCullMode(commandCullMode);
}

void NORMALSMODE3D(double value) {
  // The remainder keeps the sign of the value, so 5 gives 2 and -4 gives -1.
  if (gRuntime.scene != nullptr) gRuntime.scene->normalsMode = ToInt32(value) % 3;
}

void FLAG3D(double value) {
  if (gRuntime.scene != nullptr) gRuntime.scene->userFlag = value != 0.0 ? 1 : 0;
}

void SETPAIR3D(double a, double b) {
  if (gRuntime.scene != nullptr) gRuntime.scene->SetPair(ToFloat(a), ToFloat(b));
}

int32_t ChosenCullMode() { return commandCullMode; }
