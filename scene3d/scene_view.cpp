// The view on the software GL: perspective, depth test, culling and the
// camera's look-at.
#include <cmath>

#include "gfx2d/open_gl_velloris.h"
#include "scene3d/degrees.h"
#include "scene3d/velloris3d.h"
#include "swgl/swr_context.h"

namespace {

constexpr float kWidestViewAngle = 89.0f;

}  // namespace

void Velloris3D::SetupView(float nearDistance, float farDistance, float fieldOfView) {
  frameFlag = 0;
  // viewTan is the tangent of the field of view plus 5 degrees, capped at 89: a field of view of
  // 60 gives tan 65°, about 2.14. The perspective below still gets the unwidened angle.
  const float widened = fieldOfView + 5.0f;
  const float angle = (widened > kWidestViewAngle ? kWidestViewAngle : widened) * kRadiansPerDegree;
  viewTan = static_cast<float>(std::tan(static_cast<double>(angle)));
  up[0] = 0.0f;
  up[1] = 1.0f;
  up[2] = 0.0f;
  nearPlane = nearDistance;
  farPlane = farDistance;
  const float aspect =
      screen != nullptr ? static_cast<float>(screen->viewportWidth) / static_cast<float>(screen->viewportHeight) : 1.0f;
  SwrPerspective(fieldOfView, aspect, nearDistance, farDistance);
  SwrSetDepthTest(1);
  userFlag = 0;
  ResetTransformStack();
  SetCullMode(0);
  pairA = 0.0f;
  pairB = 0.0f;
  if (screen != nullptr) screen->BindSpriteTexture(-1);
  // SetupView ends by placing the camera at the origin looking down -z with the up vector just set
  // to (0, 1, 0). SetCamera also resets the transform stack.
  SetCamera(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f);
}

int Velloris3D::SetCamera(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ) {
  eye[0] = eyeX;
  eye[1] = eyeY;
  eye[2] = eyeZ;
  target[0] = targetX;
  target[1] = targetY;
  target[2] = targetZ;
  SwrLookAt(eyeX, eyeY, eyeZ, targetX, targetY, targetZ, up[0], up[1], up[2]);
  ResetTransformStack();
  return 1;
}

// The new up vector is only read by the next SetCamera, so it does not change the current view.
void Velloris3D::SetUpVector(float x, float y, float z) {
  up[0] = x;
  up[1] = y;
  up[2] = z;
}

// Any mode other than 0, 1 or -1 is stored but leaves the GL's culling as it was.
void Velloris3D::SetCullMode(int32_t mode) {
  cullMode = static_cast<int8_t>(mode);
  if (mode == 0) {
    SwrCullFace(0);
  } else if (mode == 1) {
    SwrCullFace(kSwrCullBack);
  } else if (mode == -1) {
    SwrCullFace(kSwrCullFront);
  }
}

void Velloris3D::ApplyLevelMatrix() {
  // Composing first makes sure the level's pending pieces are in the matrix that is multiplied
  // onto the GL's.
  ComposeLevel();
  SwrMultMatrix(CurrentLevel().composed.m);
}
