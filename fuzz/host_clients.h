// The clients of one fuzz input: up to three connections to the host,
// opened on first use. While they send, and until the host has closed each
// of them, everything the host sends on any of them is read as it arrives
// and checked (HostFrames), and the host's own state is checked after each
// arrival. Every wait has a bound.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>

#include "fuzz/host_frames.h"
#include "fuzz/local_stream.h"

class HostClients {
 public:
  static constexpr int kConnections = 3;

  HostClients(const LocalAddress& host, std::function<void()> checkHost)
      : host_(host), checkHost_(std::move(checkHost)) {}

  // Sends every byte on the connection (a closed one takes the rest).
  void Send(int connection, const uint8_t* bytes, size_t count);
  // Waits, for a bounded time, until the host has read everything sent on
  // the connection, so that what the next connection sends comes after it.
  void Settle(int connection);
  // Ends every connection's stream once the host has read what came
  // before; false when the host has not closed them all within the bound.
  bool EndAll();
  // Whether a connection's last frame stopped part way although the host
  // could never have been kept waiting for room on it.
  bool CutShortUnforced() const;

 private:
  struct Connection {
    explicit Connection(const LocalAddress& host, std::set<int32_t>& assignedIds)
        : client(host), frames(assignedIds) {}
    LocalClient client;
    HostFrames frames;
    bool closed = false;
  };

  Connection& Open(int connection);
  // Waits up to waitMs for the host to send on an open connection (or, with
  // writing, for room on that one), then reads everything that arrived.
  void ReadArrived(int waitMs, const Connection* writing);

  const LocalAddress& host_;
  std::function<void()> checkHost_;
  std::set<int32_t> assignedIds_;
  std::array<std::unique_ptr<Connection>, kConnections> connections_;
};
