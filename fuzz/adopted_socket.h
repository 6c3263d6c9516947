// Descriptors a fuzz target opened itself, made sockets of the HawkNL
// layer through its own socket table, so the engine reads, polls and
// accepts on them through the layer's calls as on the sockets nlOpen
// makes. The layer takes over the descriptor.
#pragma once

#include "net/hawknl/hawknl.h"

// A connected packet socket, or with listening a listening one (its
// descriptor non-blocking, as the layer's are).
NLsocket AdoptPacketSocket(int fd, bool listening);
