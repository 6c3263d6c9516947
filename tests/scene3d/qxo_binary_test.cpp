/*
 * Checks the binary qxo format through hand-made byte images: each is written to the scratch
 * directory, loaded into a mesh or a scene slot, compiled into triangles and saved back for a
 * byte-for-byte comparison. Byte offsets follow the triangle sample's layout, so the helpers patch
 * little-endian words and single entry bytes in place. Load captures standard output around one
 * load so the printed read-error lines can be compared exactly. Failed saves run in a death-test
 * child so its file-size limit never reaches the test process.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "scene3d/velloris3d.h"
#include "tests/scene3d/qxo_samples.h"
#include "tests/support/scratch_directory.h"

namespace {

// The first entry sits at 96 because the sample holds 12 header bytes, three counts (12), three
// colours (12), four texture pairs (32), the entry count (4), and the offset and scale (24); the
// entry count itself sits 28 bytes earlier, at 68.
constexpr size_t kFirstEntry = 96;  // the marker entry
constexpr size_t kFrameStart = kFirstEntry - 28;

// Writes value lowest byte first, the order the file's words are stored in; at + 3 must lie inside
// bytes.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

class QxoBinaryTest : public ScratchDirectoryTest {
 protected:
  // Loads the file into a fresh mesh; the printed lines in printed.
  int Load(const std::string& name, MeshObjectX& mesh, std::string& printed) {
    testing::internal::CaptureStdout();
    const int result = mesh.LoadQxo(name.c_str());
    printed = testing::internal::GetCapturedStdout();
    return result;
  }

  Velloris3D scene{nullptr};
};

TEST_F(QxoBinaryTest, AHandMadeFileLoadsCompiledWithItsBounds) {
  WriteFile("tri.qxo", AsText(kTriangleFile));
  ASSERT_EQ(scene.LoadObject(3, "tri.qxo"), 1);
  const ObjectSlot& slot = scene.slots[3];
  EXPECT_EQ(slot.valid, 1);
  EXPECT_EQ(slot.multi, 0);
  ASSERT_EQ(slot.objects.size(), 1u);
  const MeshObjectX& object = slot.objects[0];
  EXPECT_EQ(object.normalsValid, 1);
  EXPECT_EQ(object.usesVertexColour, 1);
  ASSERT_EQ(object.frames.size(), 1u);
  const std::vector<MeshVertex>& corners = object.frames[0].triangles;
  ASSERT_EQ(corners.size(), 3u);
  struct Expected {
    float x, y, u, v, red, green;
  };
  // Each entry uses the texture pair of its own index, so entries 1 to 3 take (0.25, 0.5), (1, 0)
  // and (0, 1), with v negated; x bytes 10 and 14 give 0 and 2, which fits (byte − offset 10) ×
  // scale 0.5.
  const Expected expected[] = {
      {0.0f, 0.0f, 0.25f, -0.5f, 1.0f, 0.0f},
      {2.0f, 0.0f, 1.0f, -0.0f, 1.0f, 0.0f},
      {0.0f, 2.0f, 0.0f, -1.0f, 0.0f, 1.0f},
  };
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(corners[i].position[0], expected[i].x) << i;
    EXPECT_EQ(corners[i].position[1], expected[i].y) << i;
    EXPECT_EQ(corners[i].position[2], 0.0f) << i;
    EXPECT_EQ(corners[i].normal[2], 1.0f) << i;
    EXPECT_EQ(corners[i].u, expected[i].u) << i;
    EXPECT_EQ(corners[i].v, expected[i].v) << i;
    EXPECT_EQ(corners[i].red, expected[i].red) << i;
    EXPECT_EQ(corners[i].green, expected[i].green) << i;
  }
  // The centre is the mean of the corners, (0 + 2 + 0) / 3 = 2/3 on x and y, and the radius
  // reaches (2, 0): sqrt((4/3)² + (2/3)²) = sqrt(20/9) ≈ 1.4907.
  EXPECT_FLOAT_EQ(object.frames[0].centre[0], 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(object.frames[0].centre[1], 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(object.frames[0].radius, 1.4907120f);

  ASSERT_EQ(scene.SaveObject("copy.qxo", 3), 1);
  EXPECT_EQ(ReadFile("copy.qxo"), AsText(kTriangleFile));
}

// Every entry is written with the bytes it was loaded with: a group
// marker's unread bytes (a normal byte beyond the table included), and the
// position of an entry whose colour is the reserved white, which compiles
// to a vertex there.
TEST_F(QxoBinaryTest, SavingWritesEveryEntryAsLoaded) {
  // Bytes 96 to 99 are the marker's position and normal bytes; 200 is a normal index beyond the
  // table, and the colour byte stays the marker.
  std::vector<uint8_t> junkMarker = kTriangleFile;
  const uint8_t junk[] = {7, 8, 9, 200};
  std::copy(junk, junk + 4, junkMarker.begin() + kFirstEntry);
  std::vector<uint8_t> reservedWhite = kTriangleFile;
  // Offset 28 is the second colour word, the red used by the first two vertices.
  PutU32(reservedWhite, 28, 0xFFFFFFFC);
  for (const std::vector<uint8_t>& bytes : {junkMarker, reservedWhite}) {
    WriteFile("in.qxo", AsText(bytes));
    ASSERT_EQ(scene.LoadObject(0, "in.qxo"), 1);
    ASSERT_EQ(scene.SaveObject("copy.qxo", 0), 1);
    EXPECT_EQ(ReadFile("copy.qxo"), AsText(bytes));
    ASSERT_EQ(scene.LoadObject(1, "copy.qxo"), 1);
    // A ray straight down from (0.5, 0.5, 5) must still meet the reloaded triangle 5 units away.
    EXPECT_EQ(scene.RayDistanceToObject(1, 0, 0.5f, 0.5f, 5.0f, 0.0f, 0.0f, -1.0f), 5.0f);
  }
}

// Saving where the file cannot grow (as on a full disk) fails, whether the
// write itself fails or only the flush when the file is closed.
TEST_F(QxoBinaryTest, AFailedWriteIsNoSave) {
  // large is far past the 50-byte limit; small is the 116-byte triangle.
  MeshObjectX large;
  large.colourTable = {kWhite};
  large.texU.assign(2000, 0.0f);
  large.texV.assign(2000, 0.0f);
  large.frames.emplace_back().packed.assign(2000, PackedVertex{});
  MeshObjectX small;
  WriteFile("tri.qxo", AsText(kTriangleFile));
  ASSERT_EQ(small.LoadQxo("tri.qxo"), 1);
  for (const MeshObjectX* mesh : {&large, &small}) {
    // In the child, ignoring SIGXFSZ turns the oversized write into an error return instead of a
    // kill, and exit code 2 marks a failed setrlimit; otherwise the exit code is SaveQxo's result,
    // which must be 0.
    const auto saveWithFileSizeLimit = [mesh] {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{50, 50};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(2);
      std::_Exit(mesh->SaveQxo("limited.qxo"));
    };
    EXPECT_EXIT(saveWithFileSizeLimit(), testing::ExitedWithCode(0), "") << mesh->texU.size();
  }
}

TEST_F(QxoBinaryTest, AnEmptyMeshIsTheHeaderAloneAndLoadsBack) {
  MeshObjectX empty;
  ASSERT_EQ(empty.SaveQxo("empty.qxo"), 1);
  const std::string header = ReadFile("empty.qxo");
  // The magic and version come from the sample, followed by three zero counts.
  EXPECT_EQ(header, AsText(std::vector<uint8_t>(kTriangleFile.begin(), kTriangleFile.begin() + 12)) +
                        std::string(12, '\0'));
  MeshObjectX loaded;
  std::string printed;
  // LoadQxo accepts this file with no frames and prints nothing, while LoadObject refuses it.
  EXPECT_EQ(Load("empty.qxo", loaded, printed), 1);
  EXPECT_TRUE(loaded.frames.empty());
  EXPECT_EQ(printed, "");
  // A slot needs a frame with entries.
  EXPECT_EQ(scene.LoadObject(0, "empty.qxo"), 0);
  EXPECT_EQ(scene.slots[0].valid, 0);
}

TEST_F(QxoBinaryTest, SavingOverANameOfOtherCaseWritesIntoThatFile) {
  WriteFile("tri.qxo", AsText(kTriangleFile));
  ASSERT_EQ(scene.LoadObject(0, "tri.qxo"), 1);
  WriteFile("Saved.QXO", "old");
  testing::internal::CaptureStdout();
  // The save finds Saved.QXO despite the case difference and writes into it rather than creating
  // saved.qxo.
  EXPECT_EQ(scene.SaveObject("saved.qxo", 0), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(ReadFile("Saved.QXO"), AsText(kTriangleFile));
  EXPECT_FALSE(Exists("saved.qxo"));
}

TEST_F(QxoBinaryTest, AMissingFileGivesZeroQuietly) {
  MeshObjectX mesh;
  std::string printed;
  EXPECT_EQ(Load("none.qxo", mesh, printed), 0);
  EXPECT_EQ(printed.find("# read error"), std::string::npos);
}

TEST_F(QxoBinaryTest, NegativeCountsReadAsNone) {
  // Only the header is kept: frames 0xFFFFFFFF, colours 0x80000000 and texture pairs 0xFFFFFFFE
  // are negative as signed counts, and each reads as zero, so the load succeeds with an empty
  // mesh.
  std::vector<uint8_t> bytes(kTriangleFile.begin(), kTriangleFile.begin() + 24);
  PutU32(bytes, 12, 0xFFFFFFFF);
  PutU32(bytes, 16, 0x80000000);
  PutU32(bytes, 20, 0xFFFFFFFE);
  WriteFile("negative.qxo", AsText(bytes));
  MeshObjectX mesh;
  std::string printed;
  EXPECT_EQ(Load("negative.qxo", mesh, printed), 1);
  EXPECT_TRUE(mesh.frames.empty());
  EXPECT_TRUE(mesh.colourTable.empty());
}

// Every damaged file is refused with "# read error" and the name, leaving
// the mesh empty; the engine's own files never look like these.
TEST_F(QxoBinaryTest, DamagedFilesAreReadErrors) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* printedBefore = "";
  };
  // entryByte sets one field of an entry, 5 bytes each from kFirstEntry; the case names take field
  // 3 as the normal index and field 4 as the colour index.
  auto changed = [](size_t at, uint32_t value) {
    std::vector<uint8_t> bytes = kTriangleFile;
    PutU32(bytes, at, value);
    return bytes;
  };
  auto cutOf = [](const std::vector<uint8_t>& bytes, size_t length) {
    return std::vector<uint8_t>(bytes.begin(), bytes.begin() + length);
  };
  auto cut = [&cutOf](size_t length) { return cutOf(kTriangleFile, length); };
  auto entryByte = [](size_t entry, size_t field, uint8_t value) {
    std::vector<uint8_t> bytes = kTriangleFile;
    bytes[kFirstEntry + entry * 5 + field] = value;
    return bytes;
  };
  std::vector<uint8_t> highWordFirst = kTriangleFile;
  // Swaps the two four-byte halves of the version.
  std::rotate(highWordFirst.begin() + 4, highWordFirst.begin() + 8, highWordFirst.begin() + 12);
  std::vector<uint8_t> reservedWhiteNormal = entryByte(1, 3, 162);
  PutU32(reservedWhiteNormal, 28, 0xFFFFFFFC);
  // Drops the last texture pair (bytes 60 to 68) and sets the count to 3, which leaves four
  // entries with only three pairs.
  std::vector<uint8_t> fewerCoordinates = kTriangleFile;
  fewerCoordinates.erase(fewerCoordinates.begin() + 60, fewerCoordinates.begin() + 68);
  PutU32(fewerCoordinates, 20, 3);

  // Each truncation lands inside one section: 8 in the version (4–12), 22 in the counts (12–24),
  // 30 in the colours (24–36), 50 in the texture pairs (36–68) and 94 in the scale (84–96).
  const Case cases[] = {
      {"ends in the last entry", cut(kTriangleFile.size() - 1)},
      {"ends in the version", cut(8)},
      {"ends in the counts", cut(22)},
      {"ends in the colour table", cut(30)},
      {"ends in the texture coordinates", cut(50)},
      {"ends in the frame's scale", cut(kFirstEntry - 2)},
      {"version high word first", highWordFirst, "Wrong .qxo version.\n"},
      {"version high word first, ends after it", cutOf(highWordFirst, 12), "Wrong .qxo version.\n"},
      {"version high word first, ends in the counts", cutOf(highWordFirst, 23), "Wrong .qxo version.\n"},
      {"normal index 162 on the reserved white", reservedWhiteNormal},
      {"colour index beyond the table", entryByte(2, 4, 3)},
      {"normal index 162", entryByte(1, 3, 162)},
      {"more entries than texture coordinates", fewerCoordinates},
      {"colour count beyond the file", changed(16, 0x7FFFFFFF)},
      {"texture count beyond the file", changed(20, 0x10000000)},
      {"frame count beyond the file", changed(12, 0x7FFFFFFF)},
      {"entry count beyond the file", changed(kFrameStart, 0x7FFFFFFF)},
  };
  for (const Case& c : cases) {
    WriteFile("bad.qxo", AsText(c.bytes));
    MeshObjectX mesh;
    std::string printed;
    // Each case returns 0 and prints its prefix, then the read error and the file name.
    EXPECT_EQ(Load("bad.qxo", mesh, printed), 0) << c.what;
    EXPECT_EQ(printed, std::string(c.printedBefore) + "# read error\nbad.qxo\n") << c.what;
    EXPECT_TRUE(mesh.frames.empty()) << c.what;
    EXPECT_TRUE(mesh.colourTable.empty()) << c.what;
    EXPECT_TRUE(mesh.texU.empty()) << c.what;
  }
}

}  // namespace
