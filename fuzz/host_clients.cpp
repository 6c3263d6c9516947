/*
 * Keeps up to three client connections to the host, made on first use by Open, and interleaves
 * writing with reading so the host never stalls on a full buffer. ReadArrived is the only place
 * bytes come in: it polls the open connections, feeds each arrival to that connection's
 * HostFrames, runs the host check after every chunk, and marks a connection closed when its client
 * reports the end.
 */
#include "fuzz/host_clients.h"

#include <poll.h>

#include <chrono>

#include "fuzz/fuzz_support.h"

namespace {

using Clock = std::chrono::steady_clock;

// The host reads one frame per connection and cycle, and closes a
// connection once it has read its end: inputs need a small part of this.
constexpr auto kHostBound = std::chrono::seconds(10);
constexpr int kPollMs = 5;

}  // namespace

HostClients::Connection& HostClients::Open(int connection) {
  // Every connection's HostFrames gets the same assignedIds_ set.
  if (connections_[connection] == nullptr) connections_[connection] = std::make_unique<Connection>(host_, assignedIds_);
  return *connections_[connection];
}

void HostClients::Send(int connection, const uint8_t* bytes, size_t count) {
  Connection& target = Open(connection);
  const auto deadline = Clock::now() + kHostBound;
  size_t done = 0;
  while (true) {
    done += target.client.SendSome(bytes + done, count - done);
    // Reads without waiting after every write, so the host's replies cannot fill the other
    // direction while this end is writing.
    ReadArrived(0, nullptr);
    if (done == count) return;
    FuzzRequire(Clock::now() < deadline, "the host reads nothing more from a connection");
    // Waits for room on the target or for anything the host sends, whichever comes first.
    ReadArrived(kPollMs, &target);
  }
}

void HostClients::Settle(int connection) {
  Connection& target = Open(connection);
  const auto deadline = Clock::now() + kHostBound;
  while (!target.closed && target.client.Unread() && Clock::now() < deadline) ReadArrived(1, nullptr);
}

bool HostClients::EndAll() {
  // The host serves what it read before it reads any stream's end, which
  // drops that connection's players.
  for (int connection = 0; connection < kConnections; ++connection) {
    if (connections_[connection] != nullptr) Settle(connection);
  }
  // Streams end only after every connection has settled, so no connection's end reaches the host
  // ahead of another's data.
  for (const auto& connection : connections_) {
    if (connection != nullptr) connection->client.EndStream();
  }
  const auto deadline = Clock::now() + kHostBound;
  while (true) {
    bool allClosed = true;
    for (const auto& connection : connections_) allClosed = allClosed && (connection == nullptr || connection->closed);
    if (allClosed) return true;
    if (Clock::now() >= deadline) return false;
    ReadArrived(kPollMs, nullptr);
  }
}

bool HostClients::CutShortUnforced() const {
  for (const auto& connection : connections_) {
    if (connection != nullptr && connection->frames.CutShort() && connection->frames.FitsSendBuffer()) return true;
  }
  return false;
}

void HostClients::ReadArrived(int waitMs, const Connection* writing) {
  pollfd entries[kConnections];
  nfds_t count = 0;
  for (const auto& connection : connections_) {
    if (connection == nullptr || connection->closed) continue;
    const short events = connection.get() == writing ? POLLIN | POLLOUT : POLLIN;
    entries[count++] = {connection->client.Fd(), events, 0};
  }
  // The poll result is not checked; after a timeout each open connection is still asked for what
  // arrived.
  if (count > 0 && waitMs > 0) poll(entries, count, waitMs);
  for (const auto& connection : connections_) {
    if (connection == nullptr || connection->closed) continue;
    connection->closed = !connection->client.ReadArrived([&](const uint8_t* bytes, size_t size) {
      connection->frames.Add(bytes, size);
      checkHost_();
    });
  }
}
