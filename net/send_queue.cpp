#include "net/send_queue.h"

#include <algorithm>

#include "net/hawknl/many_sockets.h"

void SendQueue::Push(NetFrame& frame, NLsocket socket, Clock::time_point now) {
  if (!Waiting(socket)) waitingSince_ = now;
  const NLint size = SealForWire(frame);
  frames_.emplace_back(frame.bytes, frame.bytes + size);
  queuedBytes_ += static_cast<size_t>(size);
}

bool SendQueue::Flush(NLsocket socket) {
  while (!frames_.empty()) {
    const std::vector<uint8_t>& frame = frames_.front();
    const NLint size = static_cast<NLint>(frame.size());
    NLint count = nlWrite(socket, frame.data(), size);
    if (count < 0) count = nlWrite(socket, frame.data(), size);  // a failed write is tried once more
    if (count < 0) return false;
    if (count == 0) return true;
    queuedBytes_ -= frame.size();
    frames_.pop_front();
  }
  return true;
}

bool SendQueue::Waiting(NLsocket socket) const {
  SendProgress progress;
  return !frames_.empty() || (GetSendProgress(socket, progress) && progress.unsentBytes > 0);
}

SendQueue::Clock::time_point SendQueue::LastProgress(NLsocket socket) const {
  SendProgress progress;
  if (!GetSendProgress(socket, progress)) return waitingSince_;
  return std::max(waitingSince_, progress.lastTaken);
}
