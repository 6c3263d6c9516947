// The 3D commands that set up the view, the camera and the scene's
// settings. Like every 3D command they do nothing before start-up has
// created the scene.
#pragma once

#include <cstdint>

// 3D mode with the field of view in degrees: no culling, no texture, the
// camera at the origin looking down -z.
void VIEW3D(double nearDistance, double farDistance, double fieldOfView);
void CAMERA3D(double eyeX, double eyeY, double eyeZ, double targetX, double targetY, double targetZ);
// Takes effect at the next CAMERA3D.
void UPVECTOR3D(double x, double y, double z);
// Back to 2D drawing on the whole screen.
void LEAVE3D();
void CLEARDEPTH3D();
// 0 no culling, above 0 back faces culled, below 0 front faces.
void CULLMODE3D(double value);
// Normals of objects built from now on: the value's remainder by 3 (0
// none, 1 flat, 2 smooth; -1 and -2 compute none).
void NORMALSMODE3D(double value);
void FLAG3D(double value);
void SETPAIR3D(double a, double b);

// The cull mode CULLMODE3D chose last (0 after VIEW3D).
int32_t ChosenCullMode();
