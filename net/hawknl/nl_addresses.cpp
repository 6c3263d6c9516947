// Addresses: the socket's own, the machine's, names and text.
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "net/hawknl/socket_slot.h"

namespace {

// The IPv4 addresses the name resolves to, in the resolver's order.
std::vector<uint32_t> ResolveIpv4(const char* name) {
  std::vector<uint32_t> hosts;
  addrinfo hints{};
  // Asking for IPv4 stream sockets only keeps the resolver from listing each address once per
  // socket type.
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // On failure nothing was allocated, so the empty list returns without freeaddrinfo.
  if (getaddrinfo(name, nullptr, &hints, &found) != 0) return hosts;
  for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    // The address stays in network byte order, as NLaddress.host holds it.
    hosts.push_back(reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr);
  }
  freeaddrinfo(found);
  return hosts;
}

// The addresses the machine's host name resolves to; 127.0.0.1 when none.
std::vector<uint32_t> MachineAddresses() {
  char name[256] = {};
  std::vector<uint32_t> hosts;
  // Passing one byte less than the zero-filled buffer keeps the name terminated even if
  // gethostname cuts it short.
  if (gethostname(name, sizeof name - 1) == 0) hosts = ResolveIpv4(name);
  // The loopback fallback means the list is never empty, so callers may always take its front.
  if (hosts.empty()) hosts.push_back(htonl(INADDR_LOOPBACK));
  return hosts;
}

// The socket's own address.
bool SocketAddress(NLsocket socket, sockaddr_in& address) {
  // FindSlot itself sets NL_INVALID_SOCKET for a number that is not open.
  const SlotPointer slot = FindSlot(socket);
  if (slot == nullptr) return false;
  socklen_t size = sizeof address;
  if (getsockname(slot->fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    SetLibraryError(NL_SYSTEM_ERROR);
    return false;
  }
  return true;
}

}  // namespace

NLboolean nlGetLocalAddr(NLsocket socket, NLaddress* address) {
  sockaddr_in local{};
  if (address == nullptr || !SocketAddress(socket, local)) return NL_FALSE;
  address->host = local.sin_addr.s_addr != htonl(INADDR_ANY) ? local.sin_addr.s_addr : MachineAddresses().front();
  address->port = ntohs(local.sin_port);
  address->valid = NL_TRUE;
  return NL_TRUE;
}

NLboolean nlGetAddrFromName(const NLchar* name, NLaddress* address) {
  // A null name is resolved as an empty string, and a failed or empty resolution sets
  // NL_SYSTEM_ERROR.
  const std::vector<uint32_t> hosts = ResolveIpv4(name != nullptr ? name : "");
  if (hosts.empty() || address == nullptr) {
    SetLibraryError(NL_SYSTEM_ERROR);
    return NL_FALSE;
  }
  address->host = hosts.front();
  // The port is cleared; the caller sets it afterwards with nlSetAddrPort.
  address->port = 0;
  address->valid = NL_TRUE;
  return NL_TRUE;
}

NLboolean nlSetAddrPort(NLaddress* address, NLushort port) {
  if (address == nullptr) return NL_FALSE;
  address->port = port;
  return NL_TRUE;
}

NLaddress* nlGetAllLocalAddr(NLint* count) {
  // The returned pointer points into this static array, which each call clears and refills.
  static std::vector<NLaddress> addresses;
  addresses.clear();
  for (uint32_t host : MachineAddresses()) addresses.push_back({host, 0, NL_TRUE});
  if (count != nullptr) *count = static_cast<NLint>(addresses.size());
  return addresses.data();
}

NLchar* nlAddrToString(const NLaddress* address, NLchar* string) {
  char dotted[INET_ADDRSTRLEN] = {};
  in_addr host{};
  host.s_addr = address->host;
  // INET_ADDRSTRLEN has room for the longest dotted form, 255.255.255.255.
  inet_ntop(AF_INET, &host, dotted, sizeof dotted);
  if (address->port == 0) {
    std::snprintf(string, NL_MAX_STRING_LENGTH, "%s", dotted);
  } else {
    std::snprintf(string, NL_MAX_STRING_LENGTH, "%s:%u", dotted, static_cast<unsigned>(address->port));
  }
  return string;
}
