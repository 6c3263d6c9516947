/*
 * Carries out the four steps of the exit path, which exit_path.cpp runs in order: the runtime's
 * objects are deleted and their pointers set to null, the end report is printed, the flushes run,
 * and the process is replaced with a menu program.
 */
#include "lifecycle/exit_steps.h"

#include <unistd.h>

#include <cstdio>

#include "devices/gp2x_pad.h"
#include "devices/music_commands.h"
#include "devices/sound_device.h"
#include "devices/sound_sample.h"
#include "gfx2d/open_gl_velloris.h"
#include "lifecycle/exit_path.h"
#include "net/net_session.h"
#include "platform/handheld_paths.h"
#include "platform/number_convert.h"
#include "platform/sd_card.h"
#include "runtime/archive_source.h"
#include "runtime/flushed_objects.h"
#include "runtime/own_path.h"
#include "runtime/runtime_state.h"

namespace {

// Replaces the process with a menu program; returns only when it failed.
void TryMenuProgram(const char* program, const char* argumentZero) {
  // argumentZero becomes the menu program's argv[0] and need not match the file that is run; when
  // execl succeeds, nothing after it runs.
  execl(program, argumentZero, static_cast<char*>(nullptr));
}

}  // namespace

void RuntimeShutdown() {
  std::puts("shutdown");
  std::fflush(stdout);
  MUSICSTOP();
  // Each pointer is set to null after its delete. LAUNCHPROGRAM runs the shutdown and may then
  // raise an error that runs the exit path and the shutdown again, and the second run then deletes
  // nothing twice.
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

void ReportEndOnLine() {
  if (gRuntime.debugLineFlag == 0) return;
  std::puts("-End On Line");
  std::printf("%d\n", ToInt32(gRuntime.errorCode));
  // The line is printed one lower than it is stored; for example, a recorded 12.0 prints 11.
  std::printf("%d\n", ToInt32(gRuntime.errorLine - 1.0));
  std::printf("%d\n", ToInt32(gRuntime.currentLine));
  std::printf("%d\n", ToInt32(gRuntime.currentFile));
}

void FlushAndKeepTheFlushedObjects() {
  KeepFlushedObjectsToTheEnd();
  FlushEverything();
}

void HandOverToMenu() {
  ChangeDirectoryReported(DirectoryOf(FindOwnPath()));
  // sync comes before any exec, so data the flushes wrote is handed to storage before the menu
  // takes over.
  sync();
  TryMenuProgram("gp2xmenu.pge", "gp2xmenu.gpe");
  TryMenuProgram("gp2xmenu.pgu", "gp2xmenu.gpu");
  TryMenuProgram("gp2xmenu", "gp2xmenu");
  ChangeDirectoryReported(HandheldPath("/usr/gp2x"));
  TryMenuProgram("gp2xmenu", "gp2xmenu");
  // This is reached only when no candidate started, either beside the program or under /usr/gp2x.
  // The step then returns and the pass ends.
  std::puts("exit");
  std::fflush(stdout);
}
