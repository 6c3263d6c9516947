// Operations of the scene that do nothing on this system: debug drawing of
// lines, dots and the shapes of the hit commands, and the receivers of the
// PASS commands' values.
#include "scene3d/velloris3d.h"

void Velloris3D::DrawLine3D(const Vec3&, const Vec3&, uint32_t, float) {}
void Velloris3D::DrawDot3D(const Vec3&, uint32_t, float) {}
void Velloris3D::DrawSphere3D(const Vec3&, float, uint32_t, int32_t) {}
void Velloris3D::DrawBox3D(const Vec3&, const Vec3&, const Vec3&, const Vec3&, uint32_t, int32_t) {}
void Velloris3D::UseByteArray(const uint8_t*, int32_t) {}
void Velloris3D::UseValues2(int32_t, uint32_t) {}
void Velloris3D::UseValues3(float, float, float) {}
void Velloris3D::UseValues4(uint32_t, int32_t, float, float) {}
void Velloris3D::UseValues9(int32_t, uint32_t, const float[7], int32_t) {}
