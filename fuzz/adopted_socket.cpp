/*
 * Wraps the descriptor in a reliable-packet slot marked connected, and registers it in the layer's
 * table.
 */
#include "fuzz/adopted_socket.h"

#include <memory>

#include "net/hawknl/socket_slot.h"

NLsocket AdoptPacketSocket(int fd, bool listening) {
  auto slot = std::make_shared<SocketSlot>(fd, NL_RELIABLE_PACKETS, false);
  slot->listening = listening;
  slot->link = LinkState::kConnected;
  return AddSlot(std::move(slot));
}
