/*
 * Polls every millisecond for the player's next message until the net deadline, giving an empty
 * string if none came. Numbered texts are padded with a letter chosen by the number.
 */
#include "tests/net/session_waits.h"

#include "net/net_commands.h"

std::string NextMessage(const char* id) {
  const auto deadline = std::chrono::steady_clock::now() + kNetDeadline;
  do {
    const BasicString message = NETNEXTMSG_S(id);
    if (message.Length() > 0) return message.CStr();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (std::chrono::steady_clock::now() < deadline);
  return "";
}

std::string NumberedText(int number, size_t size) {
  std::string text = std::to_string(number) + ":";
  if (text.size() < size) text.resize(size, static_cast<char>('a' + number % 26));
  return text;
}
