// Beyond the HawkNL calls: what one thread that serves many of the layer's
// sockets needs: to wait on all of them at once, to tell a peer that takes
// its bytes, however slowly, from one that takes none, and to close a
// socket without waiting for its peer.
#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

#include "net/hawknl/hawknl.h"

struct SocketWaitEntry {
  NLsocket socket;
  bool read;   // wake when bytes, an end, an error or a connection arrive
  bool write;  // wake when the socket can take bytes
};

// Sleeps until a socket is ready as its entry asks (one that holds the rest
// of a packet also when it can take bytes), the wake descriptor can be
// read, or timeoutMs passes (-1: no limit). Sockets that are not open, and
// a wake descriptor below 0, are passed over.
void WaitOnSockets(const std::vector<SocketWaitEntry>& entries, int wakeDescriptor, int timeoutMs);

// What the layer still holds of the packets written to a socket, and when
// the peer last took a byte written to it.
struct SendProgress {
  size_t unsentBytes = 0;
  std::chrono::steady_clock::time_point lastTaken;
};
// False for a socket that is not open.
bool GetSendProgress(NLsocket socket, SendProgress& progress);

// Whether the accepted socket is the far end of the connecting one: its
// peer's address is the connecting socket's own, whatever the family.
bool IsPeerOf(NLsocket accepted, NLsocket connecting);

// Closes the socket as nlClose does, but sends only what the peer takes at
// once of a partly sent packet: the rest is dropped.
void CloseWithoutWaiting(NLsocket socket);
