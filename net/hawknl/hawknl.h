// The HawkNL calls and constants the engine's networking uses, implemented
// over POSIX sockets and threads. Sockets of the packet kind speak HawkNL's
// framing on the wire: every packet is 'N', 'L', its length as a big-endian
// 16-bit number, then its bytes.
//
// Where the original library misbehaves this one does the sound thing:
// writes never raise SIGPIPE, closing a socket flushes for a bounded time
// and does not linger, a packet arrives whole whatever the first call on
// its socket was, a peer closing in the middle of a packet reads as the end
// of the stream, the reference count of nlInit never goes below 0, and
// sockets opened on a fixed port (the ones that listen) may reuse it at
// once.
#pragma once

#include <cstdint>

using NLboolean = uint8_t;
using NLint = int32_t;
using NLushort = uint16_t;
using NLenum = uint32_t;
using NLsocket = int32_t;
using NLchar = char;
using NLvoid = void;

constexpr NLboolean NL_FALSE = 0;
constexpr NLboolean NL_TRUE = 1;
constexpr NLsocket NL_INVALID = -1;

constexpr NLenum NL_IP = 3;

// Socket kinds: a plain TCP stream, and TCP carrying whole packets.
constexpr NLenum NL_RELIABLE = 0x10;
constexpr NLenum NL_RELIABLE_PACKETS = 0x11;

// nlEnable flags.
constexpr NLenum NL_BLOCKING_IO = 0x40;
constexpr NLenum NL_SOCKET_STATS = 0x41;

// nlPollGroup: sockets ready to be read.
constexpr NLenum NL_READ_STATUS = 0x50;

// Errors, as nlGetError gives them.
constexpr NLenum NL_NO_ERROR = 0;
constexpr NLenum NL_INVALID_SOCKET = 0x103;
constexpr NLenum NL_SELECT_NET_ERROR = 0x105;
constexpr NLenum NL_SYSTEM_ERROR = 0x106;
constexpr NLenum NL_SOCK_DISCONNECT = 0x107;
constexpr NLenum NL_NOT_LISTEN = 0x108;
constexpr NLenum NL_CON_REFUSED = 0x109;
constexpr NLenum NL_NO_PENDING = 0x10a;
constexpr NLenum NL_MESSAGE_END = 0x10c;
constexpr NLenum NL_BUFFER_SIZE = 0x111;
constexpr NLenum NL_PACKET_SIZE = 0x112;
constexpr NLenum NL_CON_PENDING = 0x114;
constexpr NLenum NL_PACKET_SYNC = 0x116;

constexpr NLint NL_MAX_PACKET_LENGTH = 16384;
constexpr NLint NL_MAX_GROUPS = 128;
constexpr NLint NL_FIRST_GROUP = 200001;
// Room nlAddrToString needs.
constexpr int NL_MAX_STRING_LENGTH = 256;

// An IPv4 address and port.
struct NLaddress {
  uint32_t host = 0;  // network byte order
  NLushort port = 0;
  NLboolean valid = NL_FALSE;
};

struct NLmutexRecord;
using NLmutex = NLmutexRecord*;
using NLThreadFunc = void* (*)(void* data);

// Reference counted: the first nlInit starts the library afresh (blocking
// off), the nlShutdown that brings the count back to 0 closes every socket;
// an nlShutdown at 0 does nothing. nlInit clears the calling thread's error.
NLboolean nlInit();
void nlShutdown();
NLboolean nlSelectNetwork(NLenum network);
NLboolean nlEnable(NLenum name);
// The calling thread's last error; successes leave it as it was.
NLenum nlGetError();

// A socket opened on port 0 is bound only when it connects or listens.
NLsocket nlOpen(NLushort port, NLenum type);
NLboolean nlListen(NLsocket socket);
// -1 with NL_NO_PENDING when nobody is waiting, NL_NOT_LISTEN on a socket
// that does not listen (never did, or was shut down), NL_SYSTEM_ERROR for
// any other failure.
NLsocket nlAcceptConnection(NLsocket socket);
// Without blocking it returns at once; the outcome shows on the next read
// or write (NL_CON_PENDING while under way, NL_CON_REFUSED once refused).
NLboolean nlConnect(NLsocket socket, const NLaddress* address);
NLboolean nlClose(NLsocket socket);
// Packet sockets: one whole packet, 0 when none is complete, -1 with
// NL_MESSAGE_END once the peer closed, NL_BUFFER_SIZE when the packet does
// not fit (it stays), NL_PACKET_SYNC once for a stream out of step.
NLint nlRead(NLsocket socket, NLvoid* buffer, NLint nbytes);
// Packet sockets: the whole count when the packet was taken, 0 and nothing
// taken while an earlier packet is partly unsent, -1 on failure.
NLint nlWrite(NLsocket socket, const NLvoid* buffer, NLint nbytes);

NLint nlGroupCreate();
NLboolean nlGroupDestroy(NLint group);
NLboolean nlGroupAddSocket(NLint group, NLsocket socket);
NLboolean nlGroupDeleteSocket(NLint group, NLsocket socket);
// Fills at most number entries with the group's sockets that hold a whole
// packet, a close or an error; waits up to timeout ms (0: not at all).
// -1 with NL_BUFFER_SIZE when more than number sockets are ready.
NLint nlPollGroup(NLint group, NLenum name, NLsocket* sockets, NLint number, NLint timeout);

NLboolean nlGetLocalAddr(NLsocket socket, NLaddress* address);
NLboolean nlGetAddrFromName(const NLchar* name, NLaddress* address);
NLboolean nlSetAddrPort(NLaddress* address, NLushort port);
// The machine's IPv4 addresses (port 0); the array stays valid until the
// next call.
NLaddress* nlGetAllLocalAddr(NLint* count);
// "a.b.c.d", or "a.b.c.d:port" when the port is not 0; string holds at
// least NL_MAX_STRING_LENGTH bytes.
NLchar* nlAddrToString(const NLaddress* address, NLchar* string);

// Starts a detached thread (the engine never joins one; joinable must be
// NL_FALSE).
NLboolean nlThreadCreate(NLThreadFunc function, void* data, NLboolean joinable);
NLboolean nlMutexInit(NLmutex* mutex);
NLboolean nlMutexLock(NLmutex* mutex);
NLboolean nlMutexUnlock(NLmutex* mutex);
NLboolean nlMutexDestroy(NLmutex* mutex);
