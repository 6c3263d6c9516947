// The table behind the channel commands.
#pragma once

#include <cstdint>

#include "runtime/file_channel.h"

constexpr int kChannelCount = 8;

// The channel that the number names; a number outside 0..7 (NaN included)
// ends the program with error 7.
FileChannel& CheckedChannel(double channel);
// The channel's open file; a closed channel ends the program with error 3.
FILE* OpenFileOf(FileChannel& channel);
// Counts bytes as consumed without letting the 32-bit position wrap.
void AdvanceReadPosition(FileChannel& channel, int64_t count);
