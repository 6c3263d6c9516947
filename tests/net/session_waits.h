// Waits a session test makes on the test's own network object, each ending
// at the deadline, and the numbered texts that show order.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "net/net_session.h"
#include "runtime/runtime_state.h"
#include "tests/net/loopback.h"

// Waits (up to the deadline) until the condition, read under the lock, holds.
template <typename Condition>
bool WaitUnderLock(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + kNetDeadline;
  while (std::chrono::steady_clock::now() < deadline) {
    {
      SessionLock hold(*gRuntime.network);
      if (condition(*gRuntime.network)) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Repeats the query until it gives the wanted answer or the deadline passes;
// the last answer.
template <typename Query>
std::string AnswerWithin(Query query, const std::string& wanted) {
  const auto deadline = std::chrono::steady_clock::now() + kNetDeadline;
  std::string answer;
  do {
    answer = query();
    if (answer == wanted) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } while (std::chrono::steady_clock::now() < deadline);
  return answer;
}

// The next message for the player, waiting for one up to the deadline.
std::string NextMessage(const char* id);

// The text numbered so that order shows, at least size bytes long.
std::string NumberedText(int number, size_t size);
