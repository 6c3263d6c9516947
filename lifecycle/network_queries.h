// The runtime's two questions about the network game.
#pragma once

#include "runtime/basic_string.h"

// The number of players the host counts; 0.0 without a game or an answer.
double NETREQUESTNUM();
// The id of the sender of the last message NETNEXTMSG$ took, "0" before one.
BasicString NETLASTSENDER_S();
