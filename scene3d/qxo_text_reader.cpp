#include "scene3d/qxo_text_reader.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/number_convert.h"
#include "runtime/file_lookup.h"

namespace {

constexpr float kNewestVersion = 1.1f;
constexpr int kCommentReach = 512;  // characters a comment skips at most

bool IsSeparator(int c) { return c == '\t' || c == ' ' || c == '\r' || c == '\n'; }

uint32_t FaceColour(const QxoTextFace& face) {
  return static_cast<uint32_t>(face.red & 0xFF) | static_cast<uint32_t>(face.green & 0xFF) << 8 |
         static_cast<uint32_t>(face.blue & 0xFF) << 16;
}

}  // namespace

void QxoTextReader::SkipComment() {
  for (int i = 0; i < kCommentReach; ++i) {
    const int c = std::fgetc(file_);
    if (c == EOF) {
      atEnd_ = true;
      return;
    }
    if (c == '\n') return;
  }
}

bool QxoTextReader::NextToken() {
  int length = 0;
  token_[0] = '\0';
  while (!atEnd_) {
    const int c = std::fgetc(file_);
    if (c == EOF) {
      atEnd_ = true;
      break;
    }
    if (c == '#') {
      SkipComment();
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
  token_[length] = '\0';
  return length > 0;
}

float QxoTextReader::NextNumber() {
  if (!NextToken()) return 0.0f;
  return static_cast<float>(std::strtod(token_, nullptr));
}

int32_t QxoTextReader::NextInteger() { return ToInt32(NextNumber()); }

int QxoTextReader::Read(const char* name) {
  faces.clear();
  uvs.clear();
  frames.clear();
  file_ = OpenLookedUp(name);
  if (file_ == nullptr) return 0;
  atEnd_ = false;
  int result = 0;
  if (NextToken() && std::strcmp(token_, "QXOA") == 0) {
    const float version = NextNumber();
    if (!(version > kNewestVersion)) {
      const bool withNormals = version >= kNewestVersion;
      const int32_t uvCount = NextInteger();
      for (int32_t i = 0; i < uvCount && !AtEnd(); ++i) {
        const float u = NextNumber();
        uvs.push_back(u);
        uvs.push_back(NextNumber());
      }
      const int32_t faceCount = NextInteger();
      for (int32_t i = 0; i < faceCount && !AtEnd(); ++i) {
        QxoTextFace face;
        face.red = NextInteger();
        face.green = NextInteger();
        face.blue = NextInteger();
        const int32_t cornerCount = NextInteger();
        for (int32_t l = 0; l < cornerCount && !AtEnd(); ++l) {
          face.vertexNumbers.push_back(NextInteger());
          face.uvNumbers.push_back(NextInteger());
        }
        faces.push_back(std::move(face));
      }
      const int32_t frameCount = NextInteger();
      for (int32_t f = 0; f < frameCount && !AtEnd(); ++f) {
        std::vector<QxoTextVertex> vertices;
        const int32_t vertexCount = NextInteger();
        for (int32_t i = 0; i < vertexCount && !AtEnd(); ++i) {
          QxoTextVertex vertex{};
          vertex.x = NextNumber();
          vertex.y = NextNumber();
          vertex.z = NextNumber();
          if (withNormals) {
            vertex.nx = NextNumber();
            vertex.ny = NextNumber();
            vertex.nz = NextNumber();
          }
          vertices.push_back(vertex);
        }
        frames.push_back(std::move(vertices));
      }
      result = 1;
    }
  }
  std::fclose(file_);
  file_ = nullptr;
  return result;
}

void QxoTextReader::FillMesh(MeshObject& mesh) const {
  mesh.Clear(true);
  for (const std::vector<QxoTextVertex>& vertices : frames) {
    MeshFrame frame;
    for (const QxoTextFace& face : faces) {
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
