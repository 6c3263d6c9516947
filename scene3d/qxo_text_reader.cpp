/*
 * Parses the text qxo form token by token and builds a mesh from it. TokenFile splits the file at
 * blanks and line ends, drops '#' comments, and turns tokens into numbers. Once the file has
 * ended, every further number reads as 0 and each list loop stops. Read checks the word and the
 * version, then fills uvs, faces and frames in that order. FillMesh then gives each parsed frame a
 * fan per face, each corner looking up its vertex and uv pair and taking the face's colour.
 */
#include "scene3d/qxo_text_reader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/number_convert.h"
#include "runtime/file_lookup.h"

namespace {

// A version token of "1.1" parsed by strtod and cast to float equals this value, so it passes the
// upper limit in Read and also turns on normals.
constexpr float kNewestVersion = 1.1f;
// A comment longer than this without a line end stops being skipped, and the rest of its line is
// read as tokens.
constexpr int kCommentReach = 512;  // characters a comment skips at most

bool IsSeparator(int c) { return c == '\t' || c == ' ' || c == '\r' || c == '\n'; }

// Only the low byte of each channel is kept, with red in bits 0-7, green in bits 8-15 and blue in
// bits 16-23: red 255, green 0, blue 256 gives 0xFF.
uint32_t FaceColour(const QxoTextFace& face) {
  return static_cast<uint32_t>(face.red & 0xFF) | static_cast<uint32_t>(face.green & 0xFF) << 8 |
         static_cast<uint32_t>(face.blue & 0xFF) << 16;
}

// The tokens of a text file, which it owns: the file is closed when the
// object goes, however reading ends.
class TokenFile {
 public:
  // A null file is allowed, and IsOpen reports it. unique_ptr calls Closer only on a non-null
  // file, so a failed open closes nothing.
  explicit TokenFile(FILE* file) : file_(file) {}

  bool IsOpen() const { return file_ != nullptr; }
  // Reads the next token; false when the file ends first.
  bool NextToken();
  const char* Token() const { return token_; }
  // The next token read as a number; 0 at the end of the file.
  float NextNumber() { return NextToken() ? static_cast<float>(std::strtod(token_, nullptr)) : 0.0f; }
  // The next number truncated toward zero (saturating; NaN gives 0).
  int32_t NextInteger() { return ToInt32(NextNumber()); }
  // Whether the file has ended: no further token can follow.
  bool AtEnd() const { return atEnd_; }

 private:
  struct Closer {
    void operator()(FILE* file) const { std::fclose(file); }
  };

  void SkipComment();

  static constexpr int kTokenCapacity = 1024;  // 1023 characters and the 0
  std::unique_ptr<FILE, Closer> file_;
  char token_[kTokenCapacity] = {};
  bool atEnd_ = false;
};

// Stops at a line end, at the end of the file, or after kCommentReach characters, whichever comes
// first.
void TokenFile::SkipComment() {
  for (int i = 0; i < kCommentReach; ++i) {
    const int c = std::fgetc(file_.get());
    if (c == EOF) {
      atEnd_ = true;
      return;
    }
    if (c == '\n') return;
  }
}

bool TokenFile::NextToken() {
  int length = 0;
  token_[0] = '\0';
  // After the end has been seen, no read is tried and the token stays empty.
  while (!atEnd_) {
    const int c = std::fgetc(file_.get());
    if (c == EOF) {
      atEnd_ = true;
      break;
    }
    if (c == '#') {
      SkipComment();
      // A '#' also ends a token: "12#note" gives the token "12".
      if (length > 0) break;
      continue;
    }
    if (IsSeparator(c)) {
      if (length > 0) break;
      continue;
    }
    // A longer token is read to its end; its first characters are kept.
    if (length < kTokenCapacity - 1) token_[length++] = static_cast<char>(c);
  }
  // length is at most kTokenCapacity - 1, so the terminator always fits.
  token_[length] = '\0';
  return length > 0;
}

void ReadUvs(TokenFile& in, std::vector<float>& uvs) {
  const int32_t uvCount = in.NextInteger();
  // A negative count reads no pairs. A pair cut short by the end is still pushed with its missing
  // values as 0, so uvs always holds whole pairs.
  for (int32_t i = 0; i < uvCount && !in.AtEnd(); ++i) {
    const float u = in.NextNumber();
    uvs.push_back(u);
    uvs.push_back(in.NextNumber());
  }
}

// Each corner pushes a vertex number and a uv number together, so the two lists stay the same
// length. FillMesh relies on this when it indexes uvNumbers by vertexNumbers' size.
void ReadFaces(TokenFile& in, std::vector<QxoTextFace>& faces) {
  const int32_t faceCount = in.NextInteger();
  for (int32_t i = 0; i < faceCount && !in.AtEnd(); ++i) {
    QxoTextFace face;
    face.red = in.NextInteger();
    face.green = in.NextInteger();
    face.blue = in.NextInteger();
    const int32_t cornerCount = in.NextInteger();
    for (int32_t l = 0; l < cornerCount && !in.AtEnd(); ++l) {
      face.vertexNumbers.push_back(in.NextInteger());
      face.uvNumbers.push_back(in.NextInteger());
    }
    faces.push_back(std::move(face));
  }
}

void ReadFrames(TokenFile& in, bool withNormals, std::vector<std::vector<QxoTextVertex>>& frames) {
  const int32_t frameCount = in.NextInteger();
  for (int32_t f = 0; f < frameCount && !in.AtEnd(); ++f) {
    std::vector<QxoTextVertex> vertices;
    const int32_t vertexCount = in.NextInteger();
    for (int32_t i = 0; i < vertexCount && !in.AtEnd(); ++i) {
      // Value-initialising leaves the normal at zeros when the file has none.
      QxoTextVertex vertex{};
      vertex.x = in.NextNumber();
      vertex.y = in.NextNumber();
      vertex.z = in.NextNumber();
      if (withNormals) {
        vertex.nx = in.NextNumber();
        vertex.ny = in.NextNumber();
        vertex.nz = in.NextNumber();
      }
      vertices.push_back(vertex);
    }
    frames.push_back(std::move(vertices));
  }
}

}  // namespace

int QxoTextReader::Read(const char* name) {
  // The lists are cleared first, so a failed read leaves them empty.
  faces.clear();
  uvs.clear();
  frames.clear();
  TokenFile in(OpenLookedUp(name));
  if (!in.IsOpen()) return 0;
  if (!in.NextToken() || std::strcmp(in.Token(), "QXOA") != 0) return 0;
  // A version token that is not a number reads as 0 and is accepted as an older version without
  // normals.
  const float version = in.NextNumber();
  if (version > kNewestVersion) return 0;
  ReadUvs(in, uvs);
  ReadFaces(in, faces);
  // Together with the check above, only a version equal to 1.1f reads normals.
  ReadFrames(in, version >= kNewestVersion, frames);
  return 1;
}

void QxoTextReader::FillMesh(MeshObject& mesh) const {
  // Every parsed frame uses the same face list, so each mesh frame gets the same fans with that
  // frame's vertex positions.
  mesh.Clear(true);
  for (const std::vector<QxoTextVertex>& vertices : frames) {
    MeshFrame frame;
    for (const QxoTextFace& face : faces) {
      // Each face's corners follow their own FAN_MARKER, which separates one face from the next.
      frame.vertices.push_back(GroupMarker(FAN_MARKER));
      const uint32_t colour = FaceColour(face);
      for (size_t l = 0; l < face.vertexNumbers.size(); ++l) {
        MeshVertex corner{};
        const int32_t vertexNumber = face.vertexNumbers[l];
        if (vertexNumber >= 0 && static_cast<size_t>(vertexNumber) < vertices.size()) {
          const QxoTextVertex& source = vertices[static_cast<size_t>(vertexNumber)];
          corner.position[0] = source.x;
          corner.position[1] = source.y;
          corner.position[2] = source.z;
          corner.normal[0] = source.nx;
          corner.normal[1] = source.ny;
          corner.normal[2] = source.nz;
        }
        const int32_t uvNumber = face.uvNumbers[l];
        // There are uvs.size() / 2 pairs, and pair n is stored at 2n and 2n + 1.
        if (uvNumber >= 0 && static_cast<size_t>(uvNumber) < uvs.size() / 2) {
          corner.u = uvs[static_cast<size_t>(uvNumber) * 2];
          corner.v = uvs[static_cast<size_t>(uvNumber) * 2 + 1];
        }
        SetVertexColour(corner, colour);
        frame.vertices.push_back(corner);
      }
    }
    mesh.frames.push_back(std::move(frame));
  }
}
