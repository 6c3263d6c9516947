// How the 3D commands turn three of the dialect's numbers into a point or
// a vector of the scene.
#pragma once

#include "gfx2d/command_args.h"
#include "scene3d/vec3.h"

inline Vec3 ToVec3(double x, double y, double z) { return {ToFloat(x), ToFloat(y), ToFloat(z)}; }
