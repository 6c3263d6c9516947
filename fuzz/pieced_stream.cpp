/*
 * Splits the input into a first byte, used as the piece size, and the stream after it. A zero
 * first byte sets the piece size to the input's whole length.
 */
#include "fuzz/pieced_stream.h"

PiecedStream::PiecedStream(const uint8_t* data, size_t size)
    : pieceSize(size > 0 && data[0] != 0 ? data[0] : size),
      bytes(size > 0 ? data + 1 : data),
      size(size > 0 ? size - 1 : 0) {}
