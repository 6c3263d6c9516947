#include "lifecycle/startup.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "devices/gp2x_pad.h"
#include "devices/sound_device.h"
#include "devices/sound_sample.h"
#include "gfx2d/open_gl_velloris.h"
#include "gfx2d/screen_commands.h"
#include "lifecycle/exit_path.h"
#include "lifecycle/show_frame.h"
#include "net/net_session.h"
#include "platform/number_convert.h"
#include "runtime/archive_source.h"
#include "runtime/frame_clock.h"
#include "runtime/own_path.h"
#include "runtime/runtime_state.h"
#include "runtime/string_commands.h"
#include "scene3d/velloris3d.h"

namespace {

void StartFrameClocks() {
  const double now = FrameClockNow();
  gRuntime.frameTime = now;
  gRuntime.previousFrameTime = now;
  gRuntime.startTime = now;
}

// The clock's low 32 bits: they change from one start to the next, where
// the whole millisecond count saturated to 32 bits would not.
uint32_t RandomSeedFromClock() { return static_cast<uint32_t>(ToInt64(FrameClockNow())); }

// Without a screen the program cannot run at all.
void OpenScreen() {
  gRuntime.screen = new OpenGLVelloris;
  if (gRuntime.screen->OpenScreen(gRuntime.width, gRuntime.height, gRuntime.frameRate) != 0) return;
  std::puts("The screen cannot be opened");
  FailWithError(kErrorChannelOrMemory);
}

// Font 0 (the built-in font, then "smalfont.bmp" when it loads) shows
// "Loading..." centred on the screen.
void ShowLoadingText() {
  double screenWidth = 0.0, screenHeight = 0.0;
  SCREENSIZE(screenWidth, screenHeight);
  BasicString builtinFont;
  LOADFONTSLOT(builtinFont, 0.0);
  BasicString fontFile("smalfont.bmp");
  LOADFONTSLOT(fontFile, 0.0);
  double glyphWidth = 0.0, glyphHeight = 0.0;
  FONTGLYPHSIZE(glyphWidth, glyphHeight);
  const BasicString loading("Loading...");
  SHOWTEXTAT(loading, (screenWidth - LENGTH(loading) * glyphWidth) * 0.5, (screenHeight - glyphHeight) * 0.5);
  SHOWFRAME();
}

// Every step of start-up after the exit handler.
void StartRuntime(const char* title) {
  OpenScreen();
  gRuntime.title.AssignCStr(title);
  gRuntime.pad = new Gp2xPad;
  gRuntime.audio = new SoundDevice;
  gRuntime.soundSlots = new SoundSample[kSoundSlotCount];
  gRuntime.network = new NetSession;
  gRuntime.scene = new Velloris3D(gRuntime.screen);
  IsaacSeed(gRuntime.random, RandomSeedFromClock());
  if (gRuntime.windowFlag != 0) {
    gRuntime.screen->SetDisplayFlag();
  } else {
    gRuntime.screen->ClearDisplayFlag();
  }
  gRuntime.pad->Open();
  gRuntime.currentFont = 0;
  const std::string ownPath = FindOwnPath();
  ChangeDirectoryReported(DirectoryOf(ownPath));
  gRuntime.musicSource = new ArchiveSource;
  gRuntime.dataSource = new ArchiveSource;
  SetArchivePath(ownPath.c_str(), ownPath.c_str());
  CLEARBACKGROUND();
  StartFrameClocks();
  gRuntime.screen->PresentFrame();
  gRuntime.screen->SetViewport(0, 0, 0, 0);
  ShowLoadingText();
  StartFrameClocks();
  std::puts("Init OK");
}

}  // namespace

// Running out of memory while the runtime's objects are made ends the
// program as every other failed allocation does: error 7 through the exit
// path, which releases what was made so far.
int RuntimeStartup(const char* title) {
  std::atexit(ExitToMenuAtExit);
  try {
    StartRuntime(title);
  } catch (const std::bad_alloc&) {
    AllocationFailed();
  }
  return 0;
}
