// NETDOWNLOAD's transfer: an HTTP/1.0 GET on a plain TCP stream, the body
// after the first empty line saved to a file.
#include <cstdio>

#include "net/net_session.h"
#include "runtime/file_lookup.h"

namespace {

constexpr size_t kRequestSize = 4096;
constexpr NLint kChunkSize = 4095;
// A server that sends nothing for this long has gone away.
constexpr NLint kSilenceLimitMs = 30000;

// A server name or path that could change the request's lines.
bool IsSafeRequestPart(const char* text) {
  for (const unsigned char* byte = reinterpret_cast<const unsigned char*>(text); *byte != 0; ++byte) {
    if (*byte <= ' ' || *byte == 127) return false;
  }
  return true;
}

// The request text; false when a part is unsafe or it does not fit.
bool BuildRequest(const char* server, const char* path, char (&request)[kRequestSize], int& length) {
  if (!IsSafeRequestPart(server) || !IsSafeRequestPart(path)) return false;
  length = std::snprintf(request, sizeof request,
                         "GET %s HTTP/1.0\r\nHost:%s\r\nAccept: */*\r\nUser-Agent: Morvane game\r\n\r\n", path, server);
  return length > 0 && static_cast<size_t>(length) < sizeof request;
}

// Finds the end of the header across chunks: two line feeds with nothing
// but carriage returns between them.
class HeaderEnd {
 public:
  // The offset in the chunk where the body starts, or -1 while the header
  // goes on.
  NLint BodyStart(const char* chunk, NLint count) {
    for (NLint index = 0; index < count; ++index) {
      if (chunk[index] == '\r') continue;
      lineFeeds_ = chunk[index] == '\n' ? lineFeeds_ + 1 : 0;
      if (lineFeeds_ == 2) {
        over_ = true;
        return index + 1;
      }
    }
    return -1;
  }
  bool Over() const { return over_; }

 private:
  int lineFeeds_ = 0;
  bool over_ = false;
};

// Saves the body as it arrives; 1 when the server closed the connection.
int ReceiveBody(NLsocket socket, std::FILE* file) {
  const NLint group = nlGroupCreate();
  nlGroupAddSocket(group, socket);
  HeaderEnd header;
  char chunk[kChunkSize];
  int result = 0;
  while (true) {
    NLsocket ready = NL_INVALID;
    if (nlPollGroup(group, NL_READ_STATUS, &ready, 1, kSilenceLimitMs) != 1) break;
    const NLint count = nlRead(socket, chunk, kChunkSize);
    if (count < 0) {
      result = nlGetError() == NL_MESSAGE_END ? 1 : 0;
      break;
    }
    const NLint bodyStart = header.Over() ? 0 : header.BodyStart(chunk, count);
    if (bodyStart >= 0 && file != nullptr) std::fwrite(chunk + bodyStart, 1, count - bodyStart, file);
  }
  nlGroupDestroy(group);
  return result;
}

int Transfer(const char* server, int32_t port, const char* fileName, const char* request, int requestLength) {
  nlSelectNetwork(NL_IP);
  nlEnable(NL_SOCKET_STATS);
  nlEnable(NL_BLOCKING_IO);
  NLaddress address;
  if (nlGetAddrFromName(server, &address) == NL_FALSE) return 0;
  if (nlSetAddrPort(&address, static_cast<NLushort>(port)) == NL_FALSE) return 0;
  const NLsocket socket = nlOpen(0, NL_RELIABLE);
  int result = 0;
  if (socket != NL_INVALID && nlConnect(socket, &address) == NL_TRUE) {
    std::remove(fileName);
    std::FILE* file = OpenForWriting(fileName);
    if (nlWrite(socket, request, requestLength) != -1) result = ReceiveBody(socket, file);
    if (file != nullptr) std::fclose(file);
  }
  nlClose(socket);
  return result;
}

}  // namespace

int NetSession::DownloadToFile(const char* server, const char* path, int32_t port, const char* fileName) {
  char request[kRequestSize];
  int requestLength = 0;
  if (!BuildRequest(server, path, request, requestLength)) return 0;
  const int result = nlInit() == NL_TRUE ? Transfer(server, port, fileName, request, requestLength) : 0;
  nlShutdown();
  return result;
}
