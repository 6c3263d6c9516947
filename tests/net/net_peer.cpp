// The other engine of the two-process network tests: it starts the runtime
// and then runs network commands read line by line from standard input,
// answering each on a line of its own that starts with "= ".
//
//   host PORT | join ADDRESS PORT | add NAME | send FROM TO TEXT | next ID
//   sender | count | idat N | name ID | remove ID | fdlimit | exit
//
// "fdlimit" lowers the limit of open files to what is open now, so the
// next connection the host accepts fails.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "lifecycle/exit_path.h"
#include "lifecycle/network_queries.h"
#include "lifecycle/startup.h"
#include "net/net_commands.h"
#include "runtime/concat.h"
#include "runtime/runtime_state.h"

namespace {

void Answer(const BasicString& text) {
  std::printf("= %s\n", text.CStr());
  std::fflush(stdout);
}

void LimitOpenFilesToThoseOpen() {
  const int lowestFree = dup(0);
  close(lowestFree);
  const rlimit limit{static_cast<rlim_t>(lowestFree), static_cast<rlim_t>(lowestFree)};
  setrlimit(RLIMIT_NOFILE, &limit);
}

BasicString Run(const std::string& command, std::istringstream& arguments) {
  std::string first, second;
  if (command == "host") {
    arguments >> first;
    return NumberToString(NETHOST(BasicString(), BasicString(first.c_str())));
  }
  if (command == "join") {
    arguments >> first >> second;
    return NumberToString(NETJOIN(BasicString(), BasicString(first.c_str()), BasicString(second.c_str())));
  }
  if (command == "add") {
    arguments >> first;
    return NETADDPLAYER_S(BasicString(first.c_str()));
  }
  if (command == "send") {
    arguments >> first >> second;
    std::string text;
    std::getline(arguments >> std::ws, text);
    return NumberToString(NETSENDTEXT(first.c_str(), second.c_str(), text.c_str()));
  }
  arguments >> first;
  if (command == "next") return NETNEXTMSG_S(BasicString(first.c_str()));
  if (command == "sender") return NETLASTSENDER_S();
  if (command == "count") return NumberToString(NETREQUESTNUM());
  if (command == "idat") return NETPLAYERIDAT_S(BasicString(first.c_str()).ToNumber());
  if (command == "name") return NETNAMEOFPLAYER_S(BasicString(first.c_str()));
  if (command == "remove") return NumberToString(NETREMOVEPLAYER(BasicString(first.c_str())));
  if (command == "fdlimit") {
    LimitOpenFilesToThoseOpen();
    return BasicString("1");
  }
  return BasicString("unknown command");
}

}  // namespace

int main() {
  gRuntime.width = 320;
  gRuntime.height = 240;
  gRuntime.frameRate = 30;
  RuntimeStartup("peer");
  Answer("ready");
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream arguments(line);
    std::string command;
    arguments >> command;
    if (command == "exit") ExitToMenu();
    Answer(Run(command, arguments));
  }
  ExitToMenu();
}
