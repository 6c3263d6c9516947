/*
 * Keeps copies of sealed frames and hands them to the socket front first, counting the bytes still
 * queued. Push marks when waiting began, Flush drops each frame the socket takes, and LastProgress
 * joins that mark with the socket's own progress to time a stalled peer.
 */
#include "net/send_queue.h"

#include <algorithm>

#include "net/hawknl/many_sockets.h"

void SendQueue::Push(NetFrame& frame, NLsocket socket, Clock::time_point now) {
  // A new wait starts only when nothing was waiting.
  if (!LastProgress(socket)) waitingSince_ = now;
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

std::optional<SendQueue::Clock::time_point> SendQueue::LastProgress(NLsocket socket) const {
  SendProgress progress;
  const bool open = GetSendProgress(socket, progress);
  if (frames_.empty() && (!open || progress.unsentBytes == 0)) return std::nullopt;
  return open ? std::max(waitingSince_, progress.lastTaken) : waitingSince_;
}
