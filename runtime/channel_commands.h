// The dialect's eight file channels, 0 to 7: a program opens a file on a
// channel, reads or writes bytes, 16- and 32-bit integers, raw doubles,
// strings and text lines, and closes it. A channel number outside 0..7 (or
// NaN) ends the program with error 7; a failed transfer with error 3.
#pragma once

#include "runtime/basic_string.h"

// Mode 0 opens for writing (the file is replaced), any other for reading.
// 1.0 when a file is open afterwards.
double OPENCHANNEL(double channel, const BasicString& name, double mode);
void CLOSECHANNEL(double channel);
// 1.0 when the read commands have consumed the whole size measured at open.
double FILEATEND(double channel);

// Integers are written as the value truncated to an unsigned 32-bit number
// (negative and NaN give 0), of which the low 8, 16 or 32 bits go out.
void FILEWRITEBYTE(double channel, double value);
void FILEWRITEWORD(double channel, double value);
void FILEWRITELONG(double channel, double value);
void FILEWRITEDOUBLE(double channel, double value);
// The text's bytes with no length and no terminator; an empty text fails.
void FILEWRITESTR(double channel, const BasicString& text);
// The text and "\r\n".
void FILEWRITETEXTLINE(double channel, const BasicString& text);
void FILEWRITENUMBER(double channel, double value);

double FILEREADBYTE(double channel);
double FILEREADWORD(double channel);
double FILEREADLONG(double channel);
double FILEREADDOUBLE(double channel);
// n bytes, up to the first NUL among them; empty without touching the
// channel when n <= 0.
BasicString FILEREADSTR(double channel, double n);
BasicString FILEREADTEXTLINE(double channel);
// The leading number of the next text line; 0.0 when it holds none.
double FILEREADNUMBER(double channel);

// Closes every open channel, 7 down to 0; runs on the way out.
void CloseAllChannels();
