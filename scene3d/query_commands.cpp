/*
 * Hands a sphere, an upright box or a ray, given as the dialect's doubles, to the scene's slot
 * queries and returns the answer as a double. Each command returns 0 when no scene exists, before
 * converting anything or drawing. When the runtime's debug-line flag is nonzero, the shape is also
 * passed to the scene's debug drawing, coloured and numbered by whether it hit.
 */
#include "scene3d/query_commands.h"

#include <cstdint>

#include "platform/number_convert.h"
#include "runtime/runtime_state.h"
#include "scene3d/scene_command_args.h"
#include "scene3d/velloris3d.h"

namespace {

// How the debug drawing marks a shape that hit and one that missed.
constexpr uint32_t kHitColour = 0xFF;
constexpr uint32_t kMissColour = 0xFF00;
constexpr int32_t kHitNumber = 5;
constexpr int32_t kMissNumber = 1;
// The ray's debug line: ahead, behind or, without a hit, this long.
constexpr uint32_t kRayAheadColour = 0xFF00;
constexpr uint32_t kRayBehindColour = 0xFFFF;
constexpr uint32_t kRayMissColour = 0xFF;
constexpr float kRayMissLength = 1000.0f;

bool DebugDrawing() { return gRuntime.debugLineFlag != 0; }

}  // namespace

double HITSPHERE3D(double slot, double frame, double radius, double x, double y, double z) {
  Velloris3D* scene = gRuntime.scene;
  // With no scene there is nothing to test or draw, so this reads as a miss.
  if (scene == nullptr) return 0.0;
  const float r = ToFloat(radius);
  const Vec3 centre = ToVec3(x, y, z);
  const int hit = scene->SphereHitsObject(ToInt32(slot), ToInt32(frame), r, centre.x, centre.y, centre.z);
  if (DebugDrawing()) {
    scene->DrawSphere3D(centre, r, hit != 0 ? kHitColour : kMissColour, hit != 0 ? kHitNumber : kMissNumber);
  }
  // The int 1 or 0 comes back as the double 1.0 or 0.0.
  return hit;
}

double HITBOX3D(double slot, double frame, double x, double y, double z, double size, double height) {
  Velloris3D* scene = gRuntime.scene;
  if (scene == nullptr) return 0.0;
  const Vec3 centre = ToVec3(x, y, z);
  // The scene's box test takes half-extents from the centre: size 4 and height 6 give axes
  // (2,0,0), (0,0,2) and (0,3,0), a box from x-2 to x+2 and y-3 to y+3.
  const float halfSize = ToFloat(size) * 0.5f;
  const Vec3 across = {halfSize, 0.0f, 0.0f};
  const Vec3 deep = {0.0f, 0.0f, halfSize};
  const Vec3 up = {0.0f, ToFloat(height) * 0.5f, 0.0f};
  const int hit = scene->BoxHitsObject(ToInt32(slot), ToInt32(frame), centre, across, deep, up);
  if (DebugDrawing()) {
    scene->DrawBox3D(centre, across, deep, up, hit != 0 ? kHitColour : kMissColour,
                     hit != 0 ? kHitNumber : kMissNumber);
  }
  return hit;
}

double HITRAY3D(double slot, double frame, double ox, double oy, double oz, double dx, double dy, double dz) {
  Velloris3D* scene = gRuntime.scene;
  if (scene == nullptr) return 0.0;
  const Vec3 origin = ToVec3(ox, oy, oz);
  const Vec3 direction = ToVec3(dx, dy, dz);
  const float distance = scene->RayDistanceToObject(ToInt32(slot), ToInt32(frame), origin.x, origin.y, origin.z,
                                                    direction.x, direction.y, direction.z);
  if (DebugDrawing()) {
    const Vec3 end = origin + GuardedNormalise(direction) * (distance != 0.0f ? distance : kRayMissLength);
    // The sign of the distance picks the colour, and 0 alone means a miss.
    const uint32_t colour = distance > 0.0f ? kRayAheadColour : distance < 0.0f ? kRayBehindColour : kRayMissColour;
    scene->DrawLine3D(origin, end, colour, distance != 0.0f ? 5.0f : 1.0f);
  }
  return distance;
}
