// A connection of the HawkNL layer whose far end the fuzz target writes.
// One end of a socket pair is adopted into the layer's socket table as a
// connected packet socket, so the target reads it through nlRead exactly as
// a TCP connection; a fresh pair per input costs microseconds and never
// touches the network.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "fuzz/packet_stream_model.h"
#include "fuzz/pieced_stream.h"
#include "net/hawknl/hawknl.h"

class FedConnection {
 public:
  FedConnection();
  ~FedConnection();
  FedConnection(const FedConnection&) = delete;
  FedConnection& operator=(const FedConnection&) = delete;

  // The layer's socket number of the reading end.
  NLsocket Socket() const { return socket_; }
  // Sends every byte from the far end; waits a bounded time for room.
  void Send(const uint8_t* bytes, size_t count);
  // The far end ends its sending side: the reader sees the end of the stream.
  void EndStream();
  // Waits a bounded time until the layer reports the socket ready (a whole
  // packet, the end of the stream or an error waiting); false at the bound.
  bool WaitReadable();

 private:
  int farEnd_ = -1;
  NLsocket socket_ = NL_INVALID;
  NLint group_ = NL_INVALID;
};

// Sends the stream piece by piece, adding each piece to the model, and
// calls takeArrived(false) after each; once it returns false the rest is
// not sent. Otherwise the far end then ends the stream and
// takeArrived(true) reads what is left.
void FeedInPieces(FedConnection& connection, const PiecedStream& stream, PacketStreamModel& model,
                  const std::function<bool(bool streamEnded)>& takeArrived);
