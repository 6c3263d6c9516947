// Stream connections to the engine inside this process over Unix-domain
// sockets instead of loopback TCP: the engine listens and accepts through
// its own layer calls as on a TCP port, but no window, acknowledgement or
// retransmission timer sits between the two ends, so bytes never wait in
// the network for the machine's load to ease.
#pragma once

#include <sys/socket.h>
#include <sys/un.h>

#include <cstddef>
#include <cstdint>
#include <functional>

#include "net/hawknl/hawknl.h"

struct LocalAddress {
  sockaddr_un name{};
  socklen_t length = 0;
};

// A listening socket in the abstract namespace under a name the system
// picks (so parallel fuzzing processes never meet), adopted by the layer as
// the host's own listening socket.
NLsocket ListenLocally(LocalAddress& address);

// The host's connection to itself: a connection to the address whose own
// end is bound to a name the system picks, so the host tells it from the
// clients' unnamed ends; adopted by the layer as a connected packet socket.
NLsocket ConnectLocally(const LocalAddress& address);

// The client's end of one connection. Nothing here blocks: the caller
// polls Fd() and gives every wait its bound.
class LocalClient {
 public:
  explicit LocalClient(const LocalAddress& address);
  ~LocalClient();
  LocalClient(const LocalClient&) = delete;
  LocalClient& operator=(const LocalClient&) = delete;

  int Fd() const { return fd_; }
  // Sends what the connection takes now and gives the count. Once the
  // engine has closed the connection it takes everything: the rest is lost.
  size_t SendSome(const uint8_t* bytes, size_t count);
  // Ends the sending side: the engine sees the end of the stream.
  void EndStream();
  // Hands everything that has arrived to received; false once the engine
  // has closed the connection.
  bool ReadArrived(const std::function<void(const uint8_t* bytes, size_t count)>& received);
  // Whether bytes sent are still waiting for the engine to read them.
  bool Unread() const;

 private:
  int fd_ = -1;
};
