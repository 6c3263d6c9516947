// HawkNL packet reassembly: the input is what a peer sends on a packet
// connection, in pieces (its second byte is their size, see PiecedStream).
// After every piece the reader takes what has wholly arrived through
// nlRead, with a buffer of the size the first byte chooses, allocated to
// exactly that size so a write past it is caught. Each read must give the
// next whole packet and never more than the buffer; 0 with the error left
// alone while a packet is incomplete; NL_BUFFER_SIZE for a packet bigger
// than the buffer, which stays for a full-size read; NL_PACKET_SYNC once
// for a bad header and the end of the stream (NL_MESSAGE_END) from then on,
// as once the peer closed.
#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "fuzz/fed_connection.h"
#include "fuzz/fuzz_support.h"
#include "net/hawknl/socket_slot.h"

namespace {

constexpr NLint kBufferSizes[] = {NL_MAX_PACKET_LENGTH, 0, 1, 3, 4, 100, 1044, NL_MAX_PACKET_LENGTH - 1};

class PacketReader {
 public:
  PacketReader(FedConnection& connection, PacketStreamModel& model, NLint bufferSize)
      : connection_(connection), model_(model), bufferSize_(bufferSize) {}

  // Reads every packet the model says has arrived; false once the stream
  // is over.
  bool TakeArrived(bool streamEnded) {
    while (true) {
      const uint8_t* payload = nullptr;
      size_t length = 0;
      switch (model_.Peek(payload, length)) {
        case PacketStreamModel::Next::kIncomplete:
          if (streamEnded) {
            RequireEnd();
            return false;
          }
          FuzzRequire(Read(bufferSize_) == 0, "a read gave a packet that has not wholly arrived");
          FuzzRequire(nlGetError() == NL_NO_ERROR, "a read that found no whole packet set an error");
          return true;
        case PacketStreamModel::Next::kOutOfSync:
          FuzzRequire(connection_.WaitReadable(), "a bad header does not make the socket ready");
          FuzzRequire(Read(bufferSize_) == -1 && nlGetError() == NL_PACKET_SYNC, "a bad header is not reported");
          RequireEnd();
          return false;
        case PacketStreamModel::Next::kPacket:
          TakePacket(payload, length);
          break;
      }
    }
  }

 private:
  // One nlRead into a buffer of exactly size bytes; what it gave is kept.
  NLint Read(NLint size) {
    const std::unique_ptr<uint8_t[]> buffer(new uint8_t[size]);
    SetLibraryError(NL_NO_ERROR);
    const NLint count = nlRead(connection_.Socket(), buffer.get(), size);
    FuzzRequire(count <= size && count <= NL_MAX_PACKET_LENGTH, "a read gave more than the buffer or the maximum");
    read_.assign(buffer.get(), buffer.get() + std::max(count, 0));
    return count;
  }

  void TakePacket(const uint8_t* payload, size_t length) {
    FuzzRequire(connection_.WaitReadable(), "a whole packet does not make the socket ready");
    NLint count = Read(bufferSize_);
    if (length > static_cast<size_t>(bufferSize_)) {
      FuzzRequire(count == -1 && nlGetError() == NL_BUFFER_SIZE, "a packet bigger than the buffer is not refused");
      count = Read(NL_MAX_PACKET_LENGTH);
    }
    FuzzRequire(count == static_cast<NLint>(length) && std::equal(read_.begin(), read_.end(), payload),
                "a read did not give the next packet");
    model_.Take();
  }

  // The stream is over and stays over.
  void RequireEnd() {
    FuzzRequire(connection_.WaitReadable(), "the end of the stream does not make the socket ready");
    for (int read = 0; read < 2; ++read) {
      FuzzRequire(Read(bufferSize_) == -1 && nlGetError() == NL_MESSAGE_END, "the end of the stream is not reported");
    }
  }

  FedConnection& connection_;
  PacketStreamModel& model_;
  const NLint bufferSize_;
  std::vector<uint8_t> read_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const NLint bufferSize = kBufferSizes[data[0] % std::size(kBufferSizes)];
  FedConnection connection;
  PacketStreamModel model;
  PacketReader reader(connection, model, bufferSize);
  FeedInPieces(connection, PiecedStream(data + 1, size - 1), model,
               [&reader](bool streamEnded) { return reader.TakeArrived(streamEnded); });
  return 0;
}
