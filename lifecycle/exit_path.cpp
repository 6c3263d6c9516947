#include "lifecycle/exit_path.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "devices/gp2x_pad.h"
#include "devices/music_commands.h"
#include "devices/sound_device.h"
#include "devices/sound_sample.h"
#include "gfx2d/open_gl_velloris.h"
#include "net/net_session.h"
#include "platform/handheld_paths.h"
#include "platform/number_convert.h"
#include "platform/sd_card.h"
#include "runtime/archive_source.h"
#include "runtime/own_path.h"
#include "runtime/runtime_state.h"

namespace {

// Set once the process is on its way out through exit(); a later pass of
// the exit path must not call exit() again.
bool gExiting = false;

// Replaces the process with a menu program; returns only when it failed.
void TryMenuProgram(const char* program, const char* argumentZero) {
  execl(program, argumentZero, static_cast<char*>(nullptr));
}

void PrintEndOnLine() {
  std::puts("-End On Line");
  std::printf("%d\n", ToInt32(gRuntime.errorCode));
  std::printf("%d\n", ToInt32(gRuntime.errorLine - 1.0));
  std::printf("%d\n", ToInt32(gRuntime.currentLine));
  std::printf("%d\n", ToInt32(gRuntime.currentFile));
}

// Everything of the exit path up to the final "exit" line.
void RunExitPath() {
  RuntimeShutdown();
  if (gRuntime.debugLineFlag != 0) PrintEndOnLine();
  FlushEverything();
  ChangeDirectoryReported(DirectoryOf(FindOwnPath()));
  sync();
  TryMenuProgram("gp2xmenu.pge", "gp2xmenu.gpe");
  TryMenuProgram("gp2xmenu.pgu", "gp2xmenu.gpu");
  TryMenuProgram("gp2xmenu", "gp2xmenu");
  ChangeDirectoryReported(HandheldPath("/usr/gp2x"));
  TryMenuProgram("gp2xmenu", "gp2xmenu");
  std::puts("exit");
  std::fflush(stdout);
}

// Runs one part of the exit path; false when it failed on its way.
template <typename Part>
bool Attempt(Part part) noexcept {
  try {
    part();
    return true;
  } catch (...) {
    return false;
  }
}

// The exit path ends the process whatever happens on its way: when memory
// has run out (error 7 leaves this way) one of its steps may fail to
// allocate in turn. What is left of it is then given up but for the
// flushes, and the process ends all the same: a runtime error never goes
// back into the program.
void RunExitPathToTheEnd() noexcept {
  if (!Attempt(RunExitPath)) Attempt(FlushEverything);
  std::fflush(nullptr);
}

}  // namespace

void InstallExitPath() { InstallErrorExit(ExitToMenu); }

void RuntimeShutdown() {
  std::puts("shutdown");
  std::fflush(stdout);
  MUSICSTOP();
  delete gRuntime.screen;
  gRuntime.screen = nullptr;
  delete gRuntime.pad;
  gRuntime.pad = nullptr;
  delete[] gRuntime.soundSlots;  // destroys the slots from the last to the first
  gRuntime.soundSlots = nullptr;
  delete gRuntime.audio;
  gRuntime.audio = nullptr;
  EndNetSession(gRuntime.network);
  ReleaseArchiveSource(gRuntime.musicSource);
  ReleaseArchiveSource(gRuntime.dataSource);
  ReleaseSdCardDirectory();
}

void ExitToMenu() {
  RunExitPathToTheEnd();
  if (gExiting) _exit(0);  // already inside exit(): never nest it
  gExiting = true;
  std::exit(0);
}

void ExitToMenuAtExit() {
  gExiting = true;
  RunExitPathToTheEnd();
}

void ENDPROGRAM() { FailWithError(kErrorNone); }

void LAUNCHPROGRAM(const BasicString& path) {
  RuntimeShutdown();
  FlushEverything();
  execl(path.CStr(), path.CStr(), static_cast<char*>(nullptr));
  std::printf("failed to call: %s\n", path.CStr());
  ENDPROGRAM();
}
