// The HTTP response the download reads: a server on loopback answers the
// request with the input and ends the connection. The input's first byte
// chooses the ending (lowest bit set: a reset, else an orderly close); the
// rest is sent in pieces (see PiecedStream). The body is what follows the
// header's end, the first two line feeds with nothing but carriage
// returns between them (nothing when the header never ends). After a
// close the download must report success and the file it replaced hold
// exactly the body; after a reset it must report failure and the file
// hold no more than the start of the body. No other file stays.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/loopback_responder.h"
#include "fuzz/pieced_stream.h"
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

bool StartsWith(const std::vector<uint8_t>& whole, const std::vector<uint8_t>& start) {
  return start.size() <= whole.size() && std::equal(start.begin(), start.end(), whole.begin());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static LoopbackResponder responder;
  if (size == 0) return 0;
  const bool reset = (data[0] & 1) != 0;
  const PiecedStream response(data + 1, size - 1);
  const InScratchDirectory inScratch;
  const uint8_t previous[] = "the file from before";
  WriteFuzzFile(kSavedName, previous, sizeof previous);
  responder.Answer(response.bytes, response.size, response.pieceSize,
                   reset ? LoopbackResponder::Ending::kReset : LoopbackResponder::Ending::kClose);
  const int result = NetSession::DownloadToFile("127.0.0.1", "/file.bin", responder.Port(), kSavedName);
  FuzzRequire(responder.Finish().find("\r\n\r\n") != std::string::npos, "the server never had the whole request");
  const std::vector<uint8_t> saved = ReadFuzzFile(FuzzScratchDirectory() + kSavedName);
  const std::vector<uint8_t> body = ExpectedBody(response.bytes, response.size);
  if (reset) {
    FuzzRequire(result == 0, "a download cut by a reset reported success");
    FuzzRequire(StartsWith(body, saved), "the file of a cut download is not the start of the body");
  } else {
    FuzzRequire(result == 1, "a download from a server that closed in order failed");
    FuzzRequire(saved == body, "the saved file is not the response's body");
  }
  FuzzRequire(ListDirectory(FuzzScratchDirectory()) == std::vector<std::string>{kSavedName},
              "the download left another file");
  ClearFuzzScratch();
  return 0;
}
