// The 3D commands give angles in degrees; the scene turns them into
// radians with this single-precision factor.
#pragma once

constexpr float kRadiansPerDegree = 0.017453292f;
