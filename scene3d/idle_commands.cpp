/*
 * Most commands convert their doubles with ToInt32, ToUInt32 or ToFloat and pass them on to
 * gRuntime.scene or gRuntime.screen, doing nothing when the object they need is null.
 */
#include "scene3d/idle_commands.h"

#include <cstdint>

#include "gfx2d/open_gl_velloris.h"
#include "platform/number_convert.h"
#include "runtime/arrays.h"
#include "runtime/basic_string.h"
#include "runtime/byte_array.h"
#include "runtime/runtime_state.h"
#include "scene3d/scene_command_args.h"
#include "scene3d/velloris3d.h"
#include "scene3d/view_commands.h"

namespace {

constexpr double kThinnestLine = 1.0;
constexpr double kWidestLine = 512.0;

}  // namespace

// Clamps in double before converting. Example: 0.5 gives 1, 600 gives 512, and 3.25 passes through
// as 3.25f.
float LineWidth(double width) {
  if (width < kThinnestLine) return static_cast<float>(kThinnestLine);
  if (width > kWidestLine) return static_cast<float>(kWidestLine);
  return ToFloat(width);
}

void ValuesToBytes(NumberArray& values, ByteArray& bytes) {
  const int32_t count = values.Shape().size[0];
  bytes.Dim(count);
  // Example: element 2.0 becomes 510, whose low byte is 254; element 1.0 becomes 255.
  for (int32_t i = 0; i < count; ++i) {
    *bytes.ElementAt(i) = static_cast<uint8_t>(ToUInt32(*values.ElementAt(i) * 255.0) & 0xFF);
  }
}

void SPRITE3D(double sprite, double x, double y, double z, double a, double b) {
  if (gRuntime.scene == nullptr || gRuntime.screen == nullptr) return;
  // Only the low 16 bits are kept, read as signed. Example: 65537 gives 1 and 40000 gives -25536.
  const auto lowBits = static_cast<int16_t>(static_cast<uint16_t>(ToInt32(sprite) & 0xFFFF));
  // The scene's cull mode is -1 only for this one draw.
  gRuntime.scene->SetCullMode(-1);
  gRuntime.screen->DrawSprite3D(lowBits, ToFloat(x), ToFloat(y), ToFloat(z), ToFloat(a), ToFloat(b));
  gRuntime.scene->SetCullMode(ChosenCullMode());
}

void TEXT3D(const BasicString& text, double x, double y, double z, double w) {
  // Only the screen is needed; the text is drawn in gRuntime.currentFont.
  if (gRuntime.screen == nullptr) return;
  gRuntime.screen->DrawText3D(gRuntime.currentFont, text.CStr(), ToFloat(x), ToFloat(y), ToFloat(z), ToFloat(w));
}

void LINE3D(double x1, double y1, double z1, double x2, double y2, double z2, double width, double colour) {
  if (gRuntime.scene == nullptr) return;
  // Both ends become Vec3 through ToVec3, and LineWidth clamps the width.
  gRuntime.scene->DrawLine3D(ToVec3(x1, y1, z1), ToVec3(x2, y2, z2), ToUInt32(colour), LineWidth(width));
}

void DOT3D(double x, double y, double z, double size, double colour) {
  if (gRuntime.scene != nullptr) gRuntime.scene->DrawDot3D(ToVec3(x, y, z), ToUInt32(colour), LineWidth(size));
}

// Nothing on this system tells where a point of the scene lies on the
// screen or the other way round, so the three numbers are left as they are.
void QUERYPOINT3D(double, double, double, double&, double&, double&) {}
void QUERYSCREENPOINT3D(double, double, double, double&, double&, double&) {}

void PASSTWO3D(double a, double b) {
  // a goes on as a signed integer and b as an unsigned one.
  if (gRuntime.scene != nullptr) gRuntime.scene->UseValues2(ToInt32(a), ToUInt32(b));
}

void PASSTHREE3D(double a, double b, double c) {
  // All three values go on as floats.
  if (gRuntime.scene != nullptr) gRuntime.scene->UseValues3(ToFloat(a), ToFloat(b), ToFloat(c));
}

void PASSFOUR3D(double a, double b, double c, double d) {
  // The values are converted in order to unsigned, signed, float and float.
  if (gRuntime.scene != nullptr) gRuntime.scene->UseValues4(ToUInt32(a), ToInt32(b), ToFloat(c), ToFloat(d));
}

void PASSNINE3D(double a, double b, double v1, double v2, double v3, double v4, double v5, double v6, double v7) {
  if (gRuntime.scene == nullptr) return;
  // v1 to v7 go on as seven floats in order, with a, b and gRuntime.debugLineFlag passed beside
  // them.
  const float values[7] = {ToFloat(v1), ToFloat(v2), ToFloat(v3), ToFloat(v4), ToFloat(v5), ToFloat(v6), ToFloat(v7)};
  gRuntime.scene->UseValues9(ToInt32(a), ToUInt32(b), values, gRuntime.debugLineFlag);
}

void PASSBYTES3D(NumberArray& values) {
  if (gRuntime.scene == nullptr) return;
  ByteArray bytes;
  ValuesToBytes(values, bytes);
  // Taking byte 0 checks the byte array: an empty one is error 9.
  gRuntime.scene->UseByteArray(bytes.ElementAt(0), values.Shape().size[0]);
}

// The text is not read.
void PASSTEXT3D(const BasicString&) {}

// Always returns 0; neither string is read.
double PASSTEXTS3D(double, const BasicString&, const BasicString&) { return 0.0; }

void PASSNONE3D() {}
