// The dialect's network commands. Players are named by their ids as text.
// As the addressee of NETSENDTEXT, 0 and -1 both send to all players.
#pragma once

#include "runtime/basic_string.h"

// Hosts a game on the port (26000 for a text that is no positive number,
// else its integer part modulo 65536); the game name is not used.
double NETHOST(const BasicString& gameName, const BasicString& port);
// Joins the game at the address ("" for this machine) and port; 1.0 once
// the host answered. The player name is not used.
double NETJOIN(const BasicString& playerName, const BasicString& address, const BasicString& port);
// A new local player (name cut to 127 characters); its id, or "-1" when
// the host did not answer, and at once when 64 of the program's players
// already hold a place.
BasicString NETADDPLAYER_S(const BasicString& name);
// The oldest message for the local player; "" when none.
BasicString NETNEXTMSG_S(const BasicString& id);
// Sends the text (at most 1024 bytes) to one player, or to all for 0 or -1;
// 1.0 when it went out.
double NETSENDTEXT(const BasicString& from, const BasicString& to, const BasicString& text);
double NETREMOVEPLAYER(const BasicString& id);
BasicString NETPLAYERIDAT_S(double n);
BasicString NETNAMEOFPLAYER_S(const BasicString& id);
// Ends any game; the machine's addresses joined by "|".
BasicString NETLOCALADDRESSES_S();
// Fetches path from server:port over HTTP/1.0 into the file; 1.0 when the
// server ended the transfer by closing the connection.
double NETDOWNLOAD(const BasicString& server, const BasicString& path, double port, const BasicString& file);
