/*
 * Implements the program's network commands on the shared NetSession in gRuntime.network: hosting,
 * joining, adding and removing players, sending and reading Text, asking the host about players,
 * listing local addresses and downloading a file. Each public command runs its work through
 * AtCommandBoundary. Host and Join reset the session, open and connect the session socket, then
 * start the worker. Queries about players travel to the host as request frames through
 * NetSession::Request. Most commands return a fixed fallback value when gRuntime.network is null.
 */
#include "net/net_commands.h"

#include <optional>
#include <string>

#include "net/command_boundary.h"
#include "net/net_session.h"
#include "platform/number_convert.h"
#include "runtime/concat.h"
#include "runtime/runtime_state.h"

namespace {

constexpr NLushort kDefaultPort = 26000;
constexpr size_t kAddressListSize = 4096;
constexpr size_t kAddressRoom = 32;

NLushort PortFromText(const BasicString& text) {
  const double value = text.ToNumber();
  // Zero, negative and NaN values (the negated comparison catches NaN) all give the default port.
  if (!(value > 0.0)) return kDefaultPort;
  // Larger numbers wrap: 70000 gives port 4464, and 65536 gives 0.
  return static_cast<NLushort>(ToInt64(value) % 65536);
}

int32_t IdFromText(const BasicString& text) { return ToInt32(text.ToNumber()); }

// The host's answer to a request carrying one number; false without one.
bool AskHost(NetFrameType type, int32_t value, NetFrame& answer) {
  if (gRuntime.network == nullptr) return false;
  // The request is addressed to the host with source 0 and carries the value. The same frame is
  // then read as the answer.
  answer.StartWithInt(type, kHostId, 0, value);
  return gRuntime.network->Request(answer) != 0;
}

bool ConnectTo(NetSession& session, NLaddress& address, NLushort port) {
  nlSetAddrPort(&address, port);
  if (nlConnect(session.sessionSocket, &address) == NL_TRUE) return true;
  // On failure the session socket is closed before returning.
  NetSession::CloseSocket(session.sessionSocket);
  return false;
}

double Host(const BasicString& port) {
  if (gRuntime.network == nullptr) return 0.0;
  NetSession& session = *gRuntime.network;
  const NLushort listenPort = PortFromText(port);
  // Reset runs before any socket is opened, as it does in Join and LocalAddresses.
  session.Reset();
  session.listenSocket = nlOpen(listenPort, session.socketKind);
  if (session.listenSocket == NL_INVALID) return 0.0;
  if (nlListen(session.listenSocket) == NL_FALSE) {
    NetSession::CloseSocket(session.listenSocket);
    return 0.0;
  }
  session.sessionSocket = nlOpen(0, session.socketKind);
  if (session.sessionSocket == NL_INVALID) return 0.0;
  // The host is a client of its own game.
  NLaddress self;
  // The connect target is the session socket's local address with the listen port set on it.
  nlGetLocalAddr(session.sessionSocket, &self);
  if (!ConnectTo(session, self, listenPort)) return 0.0;
  // hosting is set only after the self-connect succeeds.
  session.hosting = 1;
  return session.StartWorker() ? 1.0 : 0.0;
}

double Join(const BasicString& address, const BasicString& port) {
  if (gRuntime.network == nullptr) return 0.0;
  NetSession& session = *gRuntime.network;
  const NLushort hostPort = PortFromText(port);
  session.Reset();
  session.sessionSocket = nlOpen(0, session.socketKind);
  if (session.sessionSocket == NL_INVALID) return 0.0;
  NLaddress host;
  // An empty address joins a host on this machine.
  if (address.Length() == 0) {
    nlGetLocalAddr(session.sessionSocket, &host);
  } else {
    nlGetAddrFromName(address.CStr(), &host);
  }
  if (!ConnectTo(session, host, hostPort)) return 0.0;
  session.hosting = 0;
  if (!session.StartWorker()) return 0.0;
  NetFrame hello;
  hello.Start(NetFrameType::Hello, kHostId, 0);
  // Only a Hello the host answers confirms the join; otherwise the session is disconnected and 0
  // is returned.
  if (session.Request(hello) != 0) return 1.0;
  session.Disconnect();
  return 0.0;
}

BasicString AddPlayer(const BasicString& name) {
  if (gRuntime.network == nullptr) return NumberToString(kIdNew);
  return NumberToString(gRuntime.network->AddPlayerAndWait(name.CStr(), 0));
}

BasicString NextMessage(const BasicString& id) {
  if (gRuntime.network == nullptr) return BasicString();
  NetSession& session = *gRuntime.network;
  const int32_t playerId = IdFromText(id);
  std::optional<InboxMessage> message;
  {
    // The lock is held only while the message is taken out of the inbox.
    SessionLock hold(session);
    for (NetPlayer& player : session.players) {
      // An unknown id returns an empty string, the same as an empty inbox.
      if (player.record.id != playerId) continue;
      message = player.inbox.Take();
      break;
    }
  }
  if (!message) return BasicString();
  // lastSenderId changes only when a message is actually returned.
  gRuntime.lastSenderId = message->source;
  return BasicString(message->text.c_str());
}

double SendText(const BasicString& from, const BasicString& to, const BasicString& text) {
  // A text longer than one frame payload is refused with 0.
  if (gRuntime.network == nullptr || text.Length() > kMaxFramePayload) return 0.0;
  const int32_t addressee = IdFromText(to);
  NetFrame frame;
  // Sending to the host's id broadcasts to all players.
  frame.StartWithText(NetFrameType::Text, addressee == kHostId ? kAllPlayers : addressee, IdFromText(from), text.CStr(),
                      text.Length());
  return gRuntime.network->SendToHost(frame) ? 1.0 : 0.0;
}

double RemovePlayer(const BasicString& id) {
  const int32_t playerId = IdFromText(id);
  // A missing session and a negative id still report 1.
  if (gRuntime.network == nullptr || playerId < 0) return 1.0;
  gRuntime.network->RemovePlayer(playerId);
  return 1.0;
}

BasicString PlayerIdAt(double n) {
  NetFrame answer;
  // No session and no answer both give "0", which is also what the host sends when the list ends.
  if (!AskHost(NetFrameType::PlayerIdAt, ToInt32(n), answer)) return BasicString("0");
  return NumberToString(answer.PayloadInt());
}

BasicString NameOfPlayer(const BasicString& id) {
  NetFrame answer;
  if (!AskHost(NetFrameType::PlayerName, IdFromText(id), answer)) return BasicString("NO_DATA");
  return BasicString(answer.PayloadText());
}

BasicString LocalAddresses() {
  if (gRuntime.network == nullptr) return BasicString();
  NetSession& session = *gRuntime.network;
  session.Reset();
  // The addresses are read while this socket is open, and the socket is closed before they are
  // formatted.
  const NLsocket socket = nlOpen(kDefaultPort, session.socketKind);
  if (socket == NL_INVALID) return BasicString();
  NLint count = 0;
  const NLaddress* addresses = nlGetAllLocalAddr(&count);
  nlClose(socket);
  std::string list;
  for (NLint index = 0; index < count; ++index) {
    char text[NL_MAX_STRING_LENGTH];
    list += nlAddrToString(&addresses[index], text);
    // Addresses are separated by '|'.
    if (index + 1 < count) list += '|';
    // The list stops once fewer than kAddressRoom characters of kAddressListSize are left; for
    // example, at 4070 characters it stops, because 4070 + 32 > 4096.
    if (list.size() + kAddressRoom > kAddressListSize) break;
  }
  return BasicString(list.c_str());
}

}  // namespace

// The game name is accepted but not used.
double NETHOST(const BasicString& /*gameName*/, const BasicString& port) {
  return AtCommandBoundary([&] { return Host(port); });
}

double NETJOIN(const BasicString& /*playerName*/, const BasicString& address, const BasicString& port) {
  return AtCommandBoundary([&] { return Join(address, port); });
}

BasicString NETADDPLAYER_S(const BasicString& name) {
  return AtCommandBoundary([&] { return AddPlayer(name); });
}

BasicString NETNEXTMSG_S(const BasicString& id) {
  return AtCommandBoundary([&] { return NextMessage(id); });
}

double NETSENDTEXT(const BasicString& from, const BasicString& to, const BasicString& text) {
  return AtCommandBoundary([&] { return SendText(from, to, text); });
}

double NETREMOVEPLAYER(const BasicString& id) {
  return AtCommandBoundary([&] { return RemovePlayer(id); });
}

BasicString NETPLAYERIDAT_S(double n) {
  return AtCommandBoundary([&] { return PlayerIdAt(n); });
}

BasicString NETNAMEOFPLAYER_S(const BasicString& id) {
  return AtCommandBoundary([&] { return NameOfPlayer(id); });
}

BasicString NETLOCALADDRESSES_S() {
  return AtCommandBoundary([] { return LocalAddresses(); });
}

double NETDOWNLOAD(const BasicString& server, const BasicString& path, double port, const BasicString& file) {
  // The port is converted with ToInt32 before the download starts.
  return AtCommandBoundary(
      [&] { return NetSession::DownloadToFile(server.CStr(), path.CStr(), ToInt32(port), file.CStr()); });
}
