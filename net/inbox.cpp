/*
 * Keeps a player's messages in arrival order and counts the bytes they hold. Each message counts
 * as its record size plus its text length, and Push, Take and DropNewest each adjust heldBytes_ by
 * that same amount, so the count always equals the sum over the messages held.
 */
#include "net/inbox.h"

#include <cstring>
#include <utility>

namespace {

size_t HeldFor(size_t textLength) { return sizeof(InboxMessage) + textLength; }

}  // namespace

size_t Inbox::BytesToHold(const NetFrame& text) { return HeldFor(std::strlen(text.PayloadText())); }

void Inbox::Push(const NetFrame& text) {
  // The text is copied up to its first NUL, which matches the strlen used by BytesToHold.
  InboxMessage message{text.Source(), text.Destination(), text.PayloadText()};
  heldBytes_ += HeldFor(message.text.size());
  messages_.push_back(std::move(message));
}

std::optional<InboxMessage> Inbox::Take() {
  if (messages_.empty()) return std::nullopt;
  InboxMessage message = std::move(messages_.front());
  messages_.pop_front();
  heldBytes_ -= HeldFor(message.text.size());
  return message;
}

size_t Inbox::DropNewest() {
  if (messages_.empty()) return 0;
  const size_t bytes = HeldFor(messages_.back().text.size());
  messages_.pop_back();
  heldBytes_ -= bytes;
  return bytes;
}

void Inbox::clear() {
  messages_.clear();
  heldBytes_ = 0;
}
