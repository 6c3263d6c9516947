/*
 * Each command narrows its arguments with ToFloat and hands them to the scene's transform stack;
 * while gRuntime.scene is null it does nothing.
 */
#include "scene3d/transform_commands.h"

#include "gfx2d/command_args.h"
#include "runtime/arrays.h"
#include "runtime/runtime_state.h"
#include "scene3d/velloris3d.h"

void PUSH3D() {
  if (gRuntime.scene != nullptr) gRuntime.scene->PushTransform();
}

void POP3D() {
  if (gRuntime.scene != nullptr) gRuntime.scene->PopTransform();
}

void MOVE3D(double x, double y, double z) {
  if (gRuntime.scene != nullptr) gRuntime.scene->Translate(ToFloat(x), ToFloat(y), ToFloat(z));
}

void SCALE3D(double x, double y, double z) {
  if (gRuntime.scene != nullptr) gRuntime.scene->Scale(ToFloat(x), ToFloat(y), ToFloat(z));
}

void ROTATE3D(double angle, double x, double y, double z) {
  if (gRuntime.scene != nullptr) gRuntime.scene->Rotate(ToFloat(angle), ToFloat(x), ToFloat(y), ToFloat(z));
}

void MULTMATRIX3D(NumberArray& matrix) {
  if (gRuntime.scene == nullptr) return;
  const ArrayShape& shape = matrix.Shape();
  // A 4 by 4 array is refused too, since only a one-dimensional array of 16 passes.
  if (shape.size[0] != 16 || shape.size[1] != 0) return;
  float values[16];
  // Elements are read in order 0..15 and handed on unchanged.
  for (int32_t i = 0; i < 16; ++i) values[i] = ToFloat(*matrix.ElementAt(i));
  gRuntime.scene->MultMatrix(values);
}
