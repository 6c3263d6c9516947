// The HTTP response the download reads: the input (after its first byte,
// the size of the pieces the server sends, see PiecedStream) is what a
// server on loopback answers before it closes. The download must report
// success, and the file it replaced must hold exactly what follows the
// header's end: the first two line feeds with nothing but carriage returns
// between them (nothing when the header never ends). No other file stays.
#include <string>
#include <vector>

#include "fuzz/pieced_stream.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/loopback_responder.h"
#include "net/net_session.h"

namespace {

constexpr char kSavedName[] = "saved.bin";

std::vector<uint8_t> ExpectedBody(const uint8_t* response, size_t size) {
  int lineFeeds = 0;
  for (size_t index = 0; index < size; ++index) {
    if (response[index] == '\r') continue;
    lineFeeds = response[index] == '\n' ? lineFeeds + 1 : 0;
    if (lineFeeds == 2) return std::vector<uint8_t>(response + index + 1, response + size);
  }
  return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static LoopbackResponder responder;
  const PiecedStream response(data, size);
  const InScratchDirectory inScratch;
  const uint8_t previous[] = "the file from before";
  WriteFuzzFile(kSavedName, previous, sizeof previous);
  responder.Answer(response.bytes, response.size, response.pieceSize);
  const int result = NetSession::DownloadToFile("127.0.0.1", "/file.bin", responder.Port(), kSavedName);
  FuzzRequire(responder.Finish().find("\r\n\r\n") != std::string::npos, "the server never had the whole request");
  FuzzRequire(result == 1, "a download from a server that closed in order failed");
  FuzzRequire(ReadFuzzFile(FuzzScratchDirectory() + kSavedName) == ExpectedBody(response.bytes, response.size),
              "the saved file is not the response's body");
  FuzzRequire(ListDirectory(FuzzScratchDirectory()) == std::vector<std::string>{kSavedName},
              "the download left another file");
  ClearFuzzScratch();
  return 0;
}
