// How a fuzz input is sent by a peer: its first byte is the size of the
// pieces the peer writes (0: all at once), the rest is the stream.
#pragma once

#include <cstddef>
#include <cstdint>

struct PiecedStream {
  PiecedStream(const uint8_t* data, size_t size);
  size_t pieceSize;
  const uint8_t* bytes;
  size_t size;
};
