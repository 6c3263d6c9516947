/*
 * Checks reading qxo text files in two ways: through the mesh's own loader for its result and
 * printed lines, and through the text reader directly for the raw uv, face and frame lists it
 * builds. Each helper first writes the text to mesh.txt in the scratch directory, so every test
 * reads a real file. Load captures what the mesh prints, while Parse leaves the reader's lists in
 * reader for inspection, and FillMesh turns those lists into mesh frames. The last test makes
 * allocations fail one at a time to check that no load leaves its file open.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "scene3d/mesh_object.h"
#include "scene3d/qxo_text_reader.h"
#include "tests/scene3d/qxo_samples.h"
#include "tests/support/failing_allocation.h"
#include "tests/support/open_descriptors.h"
#include "tests/support/scratch_directory.h"

namespace {

class QxoTextTest : public ScratchDirectoryTest {
 protected:
  int Load(const std::string& text, MeshObjectX& mesh, std::string& printed) {
    WriteFile("mesh.txt", text);
    testing::internal::CaptureStdout();
    const int result = mesh.LoadQxo("mesh.txt");
    printed = testing::internal::GetCapturedStdout();
    return result;
  }
  int Parse(const std::string& text) {
    WriteFile("mesh.txt", text);
    return reader.Read("mesh.txt");
  }

  QxoTextReader reader;
};

TEST_F(QxoTextTest, EveryFaceBecomesAFanInEveryFrame) {
  MeshObjectX mesh;
  std::string printed;
  ASSERT_EQ(Load(kSquare, mesh, printed), 1);
  EXPECT_EQ(printed, "");
  mesh.Compile();
  // Compile packs the face colour 255, 128, 0 as 0x0080FF after the fan marker. Each frame gets
  // five packed entries (the marker and four corners) and six triangle corners, because the
  // four-corner fan splits into two triangles.
  EXPECT_EQ(mesh.colourTable, (std::vector<uint32_t>{FAN_MARKER, 0x0080FF}));
  ASSERT_EQ(mesh.frames.size(), 2u);
  for (const MeshFrame& frame : mesh.frames) {
    ASSERT_EQ(frame.packed.size(), 5u);
    EXPECT_EQ(frame.packed[0].colourIndex, 0);
    ASSERT_EQ(frame.triangles.size(), 6u);
  }
  // The fan (0, 1, 2), (0, 2, 3) of frame 1.
  const std::vector<MeshVertex>& corners = mesh.frames[1].triangles;
  const float expected[6][2] = {{0, 0}, {255, 0}, {255, 255}, {0, 0}, {255, 255}, {0, 255}};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(corners[i].position[0], expected[i][0]) << i;
    EXPECT_EQ(corners[i].position[1], expected[i][1]) << i;
    EXPECT_EQ(corners[i].position[2], 255.0f) << i;
    EXPECT_EQ(corners[i].normal[2], 1.0f) << i;
  }
  // Corner 1 takes uv pair 1, (1, 0); corner 2 takes pair 2, (1, 1), with v negated to −1; green
  // 128 is scaled by 1/255.
  EXPECT_EQ(corners[1].u, 1.0f);
  EXPECT_EQ(corners[2].v, -1.0f);
  EXPECT_EQ(corners[0].green, 128.0f / 255.0f);
}

TEST_F(QxoTextTest, OnlyTheCapitalWordAndVersionsUpTo1Point1AreRead) {
  struct Case {
    const char* text;
    int result;
  };
  // A lowercase word, version 1.2 and an empty file all fail with the read-error lines; a comment
  // right after the word still ends it as a token.
  const Case cases[] = {
      {"qxoa 1.0 0 0 0", 0},
      {"QXOA 1.2 0 0 0", 0},
      {"QXOA 1.1 0 0 0", 1},
      {"QXOA#comment\n1.0", 1},
      {"", 0},
  };
  for (const Case& c : cases) {
    MeshObjectX mesh;
    std::string printed;
    EXPECT_EQ(Load(c.text, mesh, printed), c.result) << c.text;
    EXPECT_EQ(printed, c.result == 1 ? "" : "# read error\nmesh.txt\n") << c.text;
  }
}

TEST_F(QxoTextTest, Version1Point0ReadsThreeNumbersPerVertex) {
  // The counts are 0 uvs, 0 faces and 1 frame of 2 vertices; version 1.0 vertices are three
  // numbers each, so 4 5 6 is vertex 1 and its normal stays 0.
  ASSERT_EQ(Parse("QXOA 1.0 0 0 1 2  1 2 3  4 5 6"), 1);
  ASSERT_EQ(reader.frames.size(), 1u);
  ASSERT_EQ(reader.frames[0].size(), 2u);
  EXPECT_EQ(reader.frames[0][1].x, 4.0f);
  EXPECT_EQ(reader.frames[0][1].nz, 0.0f);
}

TEST_F(QxoTextTest, CommentsEndTokensAndSkipAtMost512Characters) {
  // "2#two" is the number 2; the rest of a 600-character comment line
  // after its first 512 characters is read.
  const std::string longComment = "#" + std::string(512, 'x') + " 0.5 0.25" + std::string(78, ' ') + "\n";
  ASSERT_EQ(Parse("QXOA 1.0 2#two\n" + longComment + "7 8"), 1);
  EXPECT_EQ(reader.uvs, (std::vector<float>{0.5f, 0.25f, 7.0f, 8.0f}));
}

TEST_F(QxoTextTest, ATokenLongerThanTheBufferIsReadWhole) {
  // The long token keeps its first 1023 characters (all zeros) and its
  // last digits do not become a token of their own.
  ASSERT_EQ(Parse("QXOA 1.0 1 " + std::string(3000, '0') + "5 7"), 1);
  EXPECT_EQ(reader.uvs, (std::vector<float>{0.0f, 7.0f}));
}

TEST_F(QxoTextTest, CornersNamingMissingVerticesOrUvPairsGetZeros) {
  // The text holds 1 uv pair (0.5, 0.5); one face of colour 9 9 9 with corners (vertex 0, uv 0),
  // (99, 99) and (−1, −4); and one frame with vertex (7, 8, 9), normal (1, 0, 0). The out-of-range
  // indices give zero position, normal and uv, while the face colour still applies.
  ASSERT_EQ(Parse("QXOA 1.1  1  0.5 0.5  1  9 9 9 3  0 0  99 99  -1 -4  1  1  7 8 9 1 0 0"), 1);
  MeshObjectX mesh;
  reader.FillMesh(mesh);
  const std::vector<MeshVertex>& vertices = mesh.frames[0].vertices;
  ASSERT_EQ(vertices.size(), 4u);
  EXPECT_EQ(vertices[1].position[0], 7.0f);
  EXPECT_EQ(vertices[1].normal[0], 1.0f);
  EXPECT_EQ(vertices[1].u, 0.5f);
  for (size_t k = 2; k < 4; ++k) {
    EXPECT_EQ(vertices[k].position[0], 0.0f) << k;
    EXPECT_EQ(vertices[k].normal[0], 0.0f) << k;
    EXPECT_EQ(vertices[k].u, 0.0f) << k;
    EXPECT_EQ(vertices[k].colour, 0x090909u) << k;
  }
}

TEST_F(QxoTextTest, CountsThatAreNegativeOrNotNumbersReadNoElements) {
  // A uv count of −3 and a face count of abc read none; the frame count 2 gives a frame with
  // vertex (1, 1, 1) and a second frame whose count nan reads none.
  ASSERT_EQ(Parse("QXOA 1.0 -3 abc 2 1 1 1 1 nan"), 1);
  EXPECT_TRUE(reader.uvs.empty());
  EXPECT_TRUE(reader.faces.empty());
  ASSERT_EQ(reader.frames.size(), 2u);
  EXPECT_TRUE(reader.frames[1].empty());
}

TEST_F(QxoTextTest, CountsBeyondTheFileStopAtItsEnd) {
  struct Case {
    const char* text;
    size_t uvs, faces, frames, vertices;
  };
  // An element that the file ends in is completed with zeros.
  const Case cases[] = {
      {"QXOA 1.0 2000000000 1 2 3", 4, 0, 0, 0},
      {"QXOA 1.0 0 1e30 1 1 1 99999999", 0, 1, 0, 0},
      {"QXOA 1.1 0 0 2147483647 2147483647 1 2 3 4", 0, 0, 1, 1},
      {"QXOA 1.1 0 0 inf nan", 0, 0, 1, 0},
  };
  // Traced: 2000000000 pairs over 1 2 3 give (1, 2) and (3, 0). 1e30 faces read the one face whose
  // 99999999 corners run past the end. Huge frame and vertex counts stop after one vertex, and inf
  // frames read one frame before nan vertices read none.
  for (const Case& c : cases) {
    ASSERT_EQ(Parse(c.text), 1) << c.text;
    EXPECT_EQ(reader.uvs.size(), c.uvs) << c.text;
    EXPECT_EQ(reader.faces.size(), c.faces) << c.text;
    ASSERT_EQ(reader.frames.size(), c.frames) << c.text;
    if (c.frames > 0) {
      EXPECT_EQ(reader.frames[0].size(), c.vertices) << c.text;
    }
  }
}

// A text object whose load runs out of memory at its n-th allocation, for
// every n until a load needs fewer: the reader gives the failure on, the
// mesh reports it, and neither leaves the file open.
TEST_F(QxoTextTest, ALoadThatRunsOutOfMemoryClosesItsFile) {
  WriteFile("mesh.txt", kSquare);
  MeshObjectX mesh;
  struct Loader {
    const char* what;
    std::function<int()> load;
    const char* printedOnFailure;
  };
  const Loader loaders[] = {
      {"the reader", [&] { return reader.Read("mesh.txt"); }, ""},
      {"the mesh", [&] { return mesh.LoadQxo("mesh.txt"); }, "# malloc error\nmesh.txt\n"},
  };
  for (const Loader& loader : loaders) {
    // For each loader, n rises until a load finishes without the failing allocation happening, and
    // that load must return 1.
    for (size_t n = 1;; ++n) {
      SCOPED_TRACE(testing::Message() << loader.what << ", allocation " << n);
      const size_t open = OpenDescriptors();
      testing::internal::CaptureStdout();
      // −1 marks a load that never returned; a bad_alloc that escapes counts as 0.
      int result = -1;
      bool ranOut = false;
      {
        // Allocation n fails only within this block, which ends before GetCapturedStdout, so the
        // capture's own allocations are not counted.
        const FailingAllocation failing(n);
        try {
          result = loader.load();
        } catch (const std::bad_alloc&) {
          result = 0;
        }
        ranOut = failing.Happened();
      }
      const std::string printed = testing::internal::GetCapturedStdout();
      // Comparing the descriptor count before and after shows whether the file was left open.
      EXPECT_EQ(OpenDescriptors(), open);
      if (!ranOut) {
        EXPECT_EQ(result, 1);
        break;
      }
      EXPECT_EQ(result, 0);
      // The reader fails silently, while the mesh prints the malloc error and the file name.
      EXPECT_EQ(printed, loader.printedOnFailure);
    }
  }
}

}  // namespace
