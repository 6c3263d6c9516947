/*
 * Entry points for the program's 3D object commands. Each converts its double arguments and passes
 * them to the scene, and does nothing when no scene exists.
 */
#include "scene3d/object_commands.h"

#include "gfx2d/command_args.h"
#include "platform/number_convert.h"
#include "runtime/archive_source.h"
#include "runtime/basic_string.h"
#include "runtime/runtime_state.h"
#include "scene3d/texture_commands.h"
#include "scene3d/velloris3d.h"

namespace {

// Binds the texture the texture commands chose before the object's lists are called.
void DrawWithChosenTexture(int32_t slot, int32_t frame, int32_t secondFrame, float blend, uint8_t flag) {
  if (gRuntime.scene == nullptr) return;
  BindChosenTexture();
  gRuntime.scene->DrawObject(slot, frame, secondFrame, blend, flag);
}

}  // namespace

void BEGINOBJECT3D(double slot) {
  // Group kind 1 is neither list (0) nor fan (2), so the build starts with a strip.
  if (gRuntime.scene != nullptr) gRuntime.scene->BeginObject(ToInt32(slot), 1);
}

void VERTEX3D(double x, double y, double z, double u, double v, double colour) {
  if (gRuntime.scene == nullptr) return;
  gRuntime.scene->AddVertex(ToFloat(x), ToFloat(y), ToFloat(z), ToFloat(u), ToFloat(v), ToUInt32(colour));
}

void NEWSTRIP3D() {
  if (gRuntime.scene != nullptr) gRuntime.scene->NewGroup(1);
}

void ENDOBJECT3D() {
  if (gRuntime.scene != nullptr) gRuntime.scene->EndObject();
}

void LOADOBJECT3D(BasicString& name, double slot) {
  if (gRuntime.scene == nullptr) return;
  if (!ResolveDataFileInPlace(name)) return;
  gRuntime.scene->LoadObject(ToInt32(slot), name.CStr());
}

void SAVEOBJECT3D(const BasicString& name, double slot) {
  if (gRuntime.scene != nullptr) gRuntime.scene->SaveObject(name.CStr(), ToInt32(slot));
}

void DRAWOBJECT3D(double slot, double frame, double secondFrame, double blend, double flag) {
  // Any nonzero flag becomes 1.
  DrawWithChosenTexture(ToInt32(slot), ToInt32(frame), ToInt32(secondFrame), ToFloat(blend), flag != 0.0 ? 1 : 0);
}

void DRAWFRAME3D(double slot, double frame) {
  const int32_t frameNumber = ToInt32(frame);
  // Both frames are the same and the blend is 0, so exactly one frame is drawn.
  DrawWithChosenTexture(ToInt32(slot), frameNumber, frameNumber, 0.0f, 0);
}
