// A scene on an opened screen, installed as the runtime's scene and screen
// for the query and command tests, with a temporary directory for its
// files and objects put straight into its slots from triangle corners.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "runtime/runtime_state.h"
#include "scene3d/vec3.h"
#include "scene3d/velloris3d.h"
#include "tests/gfx2d/gfx2d_fixture.h"
#include "tests/scene3d/mesh_fixture.h"
#include "tests/support/subprocess.h"

// The corners of one triangle.
struct TriangleCorners {
  Vec3 v0, v1, v2;
};

class SceneFixture : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    scene_ = std::make_unique<Velloris3D>(screen_.get());
    gRuntime.scene = scene_.get();
  }
  void TearDown() override {
    gRuntime.scene = nullptr;
    gRuntime.debugLineFlag = 0;
    ScreenFixture::TearDown();
  }

  // Appends an object to the slot whose frames hold the triangles given
  // (one list per frame), with their bounding spheres.
  MeshObjectX& AddObject(int32_t slot, std::initializer_list<std::vector<TriangleCorners>> frames) {
    MeshObjectX& object = scene_->slots[slot].objects.emplace_back();
    for (const std::vector<TriangleCorners>& triangles : frames) {
      MeshFrame& frame = object.frames.emplace_back();
      for (const TriangleCorners& t : triangles) {
        for (const Vec3& v : {t.v0, t.v1, t.v2}) frame.triangles.push_back(Corner(v.x, v.y, v.z));
      }
    }
    object.ComputeBounds();
    return object;
  }

  // A file in the test's temporary directory; its full path.
  std::string WriteFile(const std::string& name, const std::string& content) const {
    return directory_.WriteFile(name, content);
  }

  std::unique_ptr<Velloris3D> scene_;
  TemporaryDirectory directory_;
};
