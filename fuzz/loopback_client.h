// A plain TCP client on 127.0.0.1 for targets that play a peer connecting
// to the engine. Every wait has a bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

class LoopbackClient {
 public:
  explicit LoopbackClient(int port);
  ~LoopbackClient();
  LoopbackClient(const LoopbackClient&) = delete;
  LoopbackClient& operator=(const LoopbackClient&) = delete;

  void Send(const uint8_t* bytes, size_t count);
  // Ends the sending side: the engine sees the end of the stream.
  void EndStream();
  // Reads until the engine closes, handing every arrival to received;
  // false when it did not close within the bound.
  bool ReadToEnd(const std::function<void(const uint8_t* bytes, size_t count)>& received);

 private:
  int fd_ = -1;
};
