// The one 3D scene: 4096 object slots, each holding one mesh or the
// sub-objects of a multi-object file; the 16-level transform stack that
// places the objects; the camera and the view on the software GL; and the
// normals mode of objects built vertex by vertex. Start-up creates it with
// the screen object, through which it binds textures and reads the
// viewport; it lives until the process ends.
//
// Slot numbers outside 0..4095 are ignored by every operation (those with
// a result give 0).
#pragma once

#include <cstdint>
#include <vector>

#include "scene3d/matrix4.h"
#include "scene3d/mesh_object.h"
#include "scene3d/transform_level.h"
#include "scene3d/vec3.h"

class OpenGLVelloris;

constexpr int32_t kObjectSlots = 4096;
constexpr int32_t kTransformLevels = 16;

inline bool ValidSlot(int32_t n) { return n >= 0 && n < kObjectSlots; }

struct ObjectSlot {
  uint8_t valid = 0;  // an object was finished or loaded here
  uint8_t multi = 0;  // the sub-objects of a multi-object file
  std::vector<MeshObjectX> objects;
  std::vector<int32_t> textures;  // one per texture a multi-object file names

  // Releases everything in the slot.
  void Clear();
};

class Velloris3D {
 public:
  // The transform stack, culling and camera start as a view set-up leaves
  // them, so that moving or drawing before the first one reads defined
  // values; nothing is handed to the software GL.
  explicit Velloris3D(OpenGLVelloris* screenObject);
  virtual ~Velloris3D() = default;
  Velloris3D(const Velloris3D&) = delete;
  Velloris3D& operator=(const Velloris3D&) = delete;

  void SetByteFlag(int32_t value);
  // Every depth entry 0xFFFF, as after a frame presentation.
  void ClearDepth();
  void SetPair(float a, float b);

  // View, camera and culling.
  // 3D mode on the software GL: perspective for the viewport's aspect,
  // depth test on, no culling, no texture, the camera at the origin looking
  // down -z, an empty transform stack.
  void SetupView(float nearDistance, float farDistance, float fieldOfView);
  int SetCamera(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ);
  void SetUpVector(float x, float y, float z);
  // 0 none, 1 back faces, -1 front faces; other modes are stored only.
  void SetCullMode(int32_t mode);

  // The transform stack.
  void ComposeLevel();
  void ApplyLevelMatrix();
  // Refused at the last level.
  void PushTransform();
  void PopTransform();
  void Translate(float x, float y, float z);
  void Scale(float x, float y, float z);
  // A seventeenth rotation or free matrix on a level is refused.
  void Rotate(float angle, float x, float y, float z);
  void MultMatrix(const float values[16]);
  void ResetTransformStack();
  TransformLevel& CurrentLevel() { return levels[currentLevel]; }

  // Building objects vertex by vertex (group kinds: 0 list, 2 fan, any
  // other strip).
  void BeginObject(int32_t slot, int32_t groupKind);
  void NewGroup(int32_t kind);
  void AddVertex(float x, float y, float z, float u, float v, uint32_t colour);
  void EndObject();

  // Drawing under the current transform level; a frame without a display
  // list draws nothing.
  void DrawMesh(MeshObjectX& object, int32_t frame);
  void DrawObject(int32_t slot, int32_t frame, int32_t secondFrame, float blend, uint8_t flag);
  // The slot's first object as a binary qxo file: 1 when written.
  int SaveObject(const char* name, int32_t slot);

  // Loading a slot from a qxo or multi-object file: 1 when the slot holds
  // a loaded object afterwards.
  int LoadObject(int32_t slot, const char* name);
  int LoadTextObject(const char* name, int32_t slot, uint32_t keyColour);

  // Scene queries
  // One animation frame of each object of the slot, in order, placed by the
  // current transform level: the query's shape is taken into the object's
  // frame by the level's inverse, which undoes a rotation and a translation
  // but not a scale. A frame that does not exist (a negative one included)
  // or holds no triangle is no hit. The box is centre m with half-axes a,
  // b, k; the cone's half-angle is in degrees.
  int BoxHitsObject(int32_t slot, int32_t frame, const Vec3& m, const Vec3& a, const Vec3& b, const Vec3& k);
  int BoxHitsMesh(const MeshObjectX& object, int32_t frame, const Vec3& m, const Vec3& a, const Vec3& b,
                  const Vec3& k);
  // A negative or NaN radius touches nothing.
  int SphereHitsObject(int32_t slot, int32_t frame, float radius, float x, float y, float z);
  int SphereHitsMesh(const MeshObjectX& object, int32_t frame, float radius, float x, float y, float z);
  // The distance along the direction (any length) to the nearest triangle
  // ahead of the origin, else minus the distance to the nearest behind it,
  // else 0.
  float RayDistanceToObject(int32_t slot, int32_t frame, float ox, float oy, float oz, float dx, float dy, float dz);
  float RayDistanceToMesh(const MeshObjectX& object, int32_t frame, const Vec3& origin, const Vec3& direction);
  // 1.0 when the cone meets a triangle, else 0.0.
  float ConeHitsObject(int32_t slot, int32_t frame, float ax, float ay, float az, float dx, float dy, float dz,
                       float halfAngle);
  float ConeHitsMesh(const MeshObjectX& object, int32_t frame, const Vec3& apex, const Vec3& direction,
                     float halfAngle);

  // Operations that do nothing on this system: debug drawing and the
  // receivers of the PASS commands' values.
  void DrawLine3D(const Vec3& from, const Vec3& to, uint32_t colour, float width);
  void DrawDot3D(const Vec3& point, uint32_t colour, float size);
  void DrawSphere3D(const Vec3& centre, float radius, uint32_t colour, int32_t number);
  void DrawBox3D(const Vec3& centre, const Vec3& a, const Vec3& b, const Vec3& k, uint32_t colour, int32_t number);
  void UseByteArray(const uint8_t* bytes, int32_t count);
  void UseValues2(int32_t a, uint32_t b);
  void UseValues3(float a, float b, float c);
  void UseValues4(uint32_t a, int32_t b, float c, float d);
  void UseValues9(int32_t a, uint32_t b, const float values[7], int32_t debugLineFlag);

  std::vector<ObjectSlot> slots;
  uint8_t frameFlag = 0;
  int8_t cullMode = 0;
  TransformLevel levels[kTransformLevels];
  int32_t currentLevel = 0;
  float pairA = 0.0f;
  float pairB = 0.0f;
  uint8_t userFlag = 0;
  OpenGLVelloris* screen;
  float up[3] = {0.0f, 1.0f, 0.0f};
  float eye[3] = {0.0f, 0.0f, 0.0f};
  float target[3] = {0.0f, 0.0f, -1.0f};
  float viewTan = 0.0f;
  float nearPlane = 0.0f;
  float farPlane = 0.0f;
  int32_t normalsMode = 2;  // 0 none, 1 flat, 2 smooth
  // The slot being built between BeginObject and EndObject; -1 for none.
  int32_t currentBuildSlot = -1;

 private:
  // Ends a build without finishing it (its slot is being emptied).
  void AbandonBuild(int32_t slot);
};
