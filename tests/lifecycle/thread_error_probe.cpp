// A program for the tests of an error raised on a thread of the program's
// own while the main thread uses the INI store:
//   thread_error_probe MODE INI_FILE [FIFO]
// It stores an INI value in INI_FILE, then:
//   error          starts the runtime and stores values in a loop, while
//                  its thread reads element 5 of an array of 2 elements
//                  after 30 ms (error 9);
//   out-of-memory  the same, its thread throwing std::bad_alloc, which
//                  nothing catches;
//   during-exit    makes FIFO a named pipe, on which its thread runs
//                  INIUSE: opening the pipe holds the command. The program
//                  leaves while the command waits, and once the main
//                  thread waits for the INI store, lines come through the
//                  pipe and memory runs out in the command. It runs without
//                  start-up, so that the shutdown releases nothing the
//                  command uses.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <string>
#include <thread>

#include "lifecycle/exit_path.h"
#include "lifecycle/startup.h"
#include "runtime/arrays.h"
#include "runtime/ini_commands.h"
#include "runtime/runtime_state.h"
#include "tests/support/failing_allocation.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr auto kDeadline = std::chrono::seconds(20);

void IndexPastTheEnd() {
  NumberArray two;
  two.Dim(2.0);
  std::printf("element 5: %g\n", *two.ElementAt(5));
}

[[noreturn]] void StoreValuesForEver() {
  for (int count = 0;; ++count) {
    BasicString text;
    text = count;
    INISTOREVALUE("loop", "count", text);
    INIVALUE_S("loop", "count");
  }
}

[[noreturn]] void FailOnAThreadWhileStoring(void (*fail)()) {
  gRuntime.width = 320;
  gRuntime.height = 240;
  gRuntime.frameRate = 30;
  RuntimeStartup("probe");
  std::thread([fail] {
    std::this_thread::sleep_for(milliseconds(30));
    fail();
  }).detach();
  StoreValuesForEver();
}

// Whether the thread is blocked in the system call.
bool BlockedIn(pid_t thread, long call) {
  std::ifstream state("/proc/self/task/" + std::to_string(thread) + "/syscall");
  long current = -1;
  return state >> current && current == call;
}

// The writing end of the pipe, opened once a reader is opening it; -1
// when none comes before the deadline.
int OpenWhenReaderComes(const char* fifo) {
  for (const auto end = steady_clock::now() + kDeadline; steady_clock::now() < end;) {
    const int writer = open(fifo, O_WRONLY | O_NONBLOCK);
    if (writer >= 0) {
      fcntl(writer, F_SETFL, 0);
      return writer;
    }
    std::this_thread::sleep_for(milliseconds(1));
  }
  return -1;
}

// A thousand pairs of 64 bytes to a line: the reader takes a line in parts
// of 64 bytes and cannot move back in a pipe, so each line fills a part.
std::string PipedLines() {
  std::string lines;
  for (int line = 0; line < 1000; ++line) {
    std::string pair = "key" + std::to_string(line) + "=";
    pair.resize(62, 'v');
    lines += pair + "\r\n";
  }
  return lines;
}

// Once the main thread waits for the INI store and the command reads the
// pipe, memory runs short and the lines come through the pipe: the
// command's list of pairs outgrows what is left. (Before its read the
// command opens the pipe more than once, looking the name up; the writer
// stays open until then, or a later open would wait for good.)
void SendLinesOnceTheMainThreadWaits(int writer, pid_t commandThread) {
  const pid_t mainThread = getpid();
  for (const auto end = steady_clock::now() + kDeadline;
       steady_clock::now() < end && !(BlockedIn(mainThread, SYS_futex) && BlockedIn(commandThread, SYS_read));) {
    std::this_thread::sleep_for(milliseconds(1));
  }
  const std::string lines = PipedLines();
  RefuseAllocationsFrom(16 * 1024);
  if (write(writer, lines.data(), lines.size()) < 0) std::puts("the lines were not sent");
  close(writer);
}

void LeaveWhileAnIniCommandWaits(const char* fifo) {
  unlink(fifo);
  if (mkfifo(fifo, 0600) != 0) return;
  std::atomic<pid_t> commandThread{0};
  std::thread([fifo, &commandThread] {
    commandThread = static_cast<pid_t>(syscall(SYS_gettid));
    INIUSE(fifo);
  }).detach();
  const int writer = OpenWhenReaderComes(fifo);
  if (writer < 0) return;
  while (commandThread == 0) std::this_thread::yield();
  std::thread([writer, thread = commandThread.load()] { SendLinesOnceTheMainThreadWaits(writer, thread); }).detach();
  ExitToMenu();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string mode = argv[1];
  INIUSE(argv[2]);
  INISTOREVALUE("probe", "key", "stored before the error");
  if (mode == "error") FailOnAThreadWhileStoring(IndexPastTheEnd);
  if (mode == "out-of-memory") FailOnAThreadWhileStoring([] { throw std::bad_alloc(); });
  if (mode == "during-exit" && argc > 3) LeaveWhileAnIniCommandWaits(argv[3]);
  return 2;
}
