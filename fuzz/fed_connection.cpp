/*
 * Makes a socket pair per connection: one end is adopted into the HawkNL table and a one-socket
 * poll group, and the fuzz target writes the other. FeedInPieces moves Send and the model in step,
 * so the model always holds exactly the bytes the reader could have received. Every wait is
 * bounded by five seconds, and any failure aborts through FuzzRequire.
 */
#include "fuzz/fed_connection.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include "fuzz/adopted_socket.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr int kWaitBoundMs = 5000;

void StartLibraryOnce() {
  // A function-local static runs nlInit and nlSelectNetwork once per process; later constructions
  // only check the stored result.
  static const bool started = nlInit() == NL_TRUE && nlSelectNetwork(NL_IP) == NL_TRUE;
  FuzzRequire(started, "the network layer does not start");
}

}  // namespace

FedConnection::FedConnection() {
  StartLibraryOnce();
  int ends[2];
  FuzzRequire(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0, "cannot make a socket pair");
  farEnd_ = ends[1];
  socket_ = AdoptPacketSocket(ends[0], false);
  group_ = nlGroupCreate();
  FuzzRequire(group_ != NL_INVALID && nlGroupAddSocket(group_, socket_) == NL_TRUE, "cannot make a socket group");
}

FedConnection::~FedConnection() {
  nlGroupDestroy(group_);
  nlClose(socket_);
  close(farEnd_);
}

void FedConnection::Send(const uint8_t* bytes, size_t count) {
  size_t done = 0;
  while (done < count) {
    // The send does not block, and MSG_NOSIGNAL keeps a closed reader from raising SIGPIPE. A
    // partial send only advances done.
    const ssize_t sent = send(farEnd_, bytes + done, count - done, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent > 0) {
      done += sent;
      continue;
    }
    // A return of zero or any other error aborts. EAGAIN means the buffer is full, so the loop
    // waits for room.
    FuzzRequire(sent < 0 && (errno == EAGAIN || errno == EINTR), "the far end cannot send");
    pollfd entry{farEnd_, POLLOUT, 0};
    FuzzRequire(poll(&entry, 1, kWaitBoundMs) > 0, "the connection takes no more bytes");
  }
}

void FedConnection::EndStream() { shutdown(farEnd_, SHUT_WR); }

bool FedConnection::WaitReadable() {
  NLsocket ready = NL_INVALID;
  return nlPollGroup(group_, NL_READ_STATUS, &ready, 1, kWaitBoundMs) == 1;
}

void FeedInPieces(FedConnection& connection, const PiecedStream& stream, PacketStreamModel& model,
                  const std::function<bool(bool streamEnded)>& takeArrived) {
  for (size_t offset = 0; offset < stream.size; offset += stream.pieceSize) {
    const size_t count = std::min(stream.pieceSize, stream.size - offset);
    connection.Send(stream.bytes + offset, count);
    model.Add(stream.bytes + offset, count);
    if (!takeArrived(false)) return;
  }
  connection.EndStream();
  takeArrived(true);
}
