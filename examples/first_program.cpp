// A first program on the engine: shapes and a text until START is pressed.
#include "gfx2d/paint_commands.h"
#include "gfx2d/polygon_commands.h"
#include "gfx2d/screen_commands.h"
#include "lifecycle/exit_path.h"
#include "lifecycle/key_commands.h"
#include "lifecycle/show_frame.h"
#include "lifecycle/startup.h"
#include "runtime/runtime_state.h"

int main() {
  gRuntime.width = 320;  // the settings the program stores before start-up
  gRuntime.height = 240;
  gRuntime.windowFlag = 1;
  gRuntime.frameRate = 30;
  RuntimeStartup("First program");
  const BasicString greeting("Press START");
  const double kStartKey = 28.0;  // Enter's scan code: the pad's START
  while (SCANCODESTATE(kStartKey) == 0.0) {
    PAINTRECT(20.0, 20.0, 120.0, 80.0, 0x0000FF);  // colours are 0xBBGGRR: red
    PAINTLINE(0.0, 239.0, 319.0, 120.0, 0x00FF00);
    POLYBEGIN(-1.0);  // no sprite: a plain polygon, its points anticlockwise
    POLYPOINT(200.0, 20.0, 0.0, 0.0, 0xFF0000);
    POLYPOINT(200.0, 100.0, 0.0, 0.0, 0xFF0000);
    POLYPOINT(300.0, 100.0, 0.0, 0.0, 0xFF0000);
    POLYFINISH();
    SHOWTEXTAT(greeting, 100.0, 150.0);
    SHOWFRAME();
  }
  ExitToMenu();
}
