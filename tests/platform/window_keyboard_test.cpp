// The window's keyboard plays the pad, and closing the window ends the
// program. SDL's dummy video driver stands in for a display; the key
// events are put into SDL's queue as a desktop would put them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "devices/gp2x_display.h"
#include "devices/gp2x_pad.h"
#include "gfx2d/open_gl_velloris.h"
#include "lifecycle/key_commands.h"
#include "lifecycle/show_frame.h"
#include "platform/gpio.h"
#include "platform/gpio_bits.h"
#include "platform/window.h"
#include "runtime/runtime_state.h"
#include "tests/support/subprocess.h"

namespace {

// The window is tried once per process, at the first page shown; these
// settings come before that.
const bool kWindowSettings = setenv("GP2X_DISPLAY", "window", 1) == 0 && setenv("SDL_VIDEODRIVER", "dummy", 1) == 0;

void PushKey(SDLKey key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.type = event.type;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  ASSERT_EQ(SDL_PushEvent(&event), 0);
}

class WindowKeyboardTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kWindowSettings);
    setenv("GP2X_ROOT", root_.Path().c_str(), 1);  // no button device there
    unsetenv("GP2X_PAD_SCRIPT");
    static const std::vector<uint16_t> page(320 * 240, 0);
    WindowShowPage(page.data());
    ASSERT_TRUE(WindowIsOpen());
    descriptor_ = PlatformGpioOpen();
    ASSERT_GE(descriptor_, 0);
  }
  void TearDown() override {
    PlatformGpioClose(descriptor_);
    unsetenv("GP2X_ROOT");
  }

  uint32_t ReadWord() const {
    unsigned char bytes[4] = {};
    EXPECT_EQ(PlatformGpioRead(descriptor_, bytes, sizeof bytes), 4);
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
  }

  TemporaryDirectory root_;
  int descriptor_ = -1;
};

TEST_F(WindowKeyboardTest, KeysHoldThePadsButtonsUntilReleased) {
  struct Case {
    std::vector<SDLKey> keys;
    uint32_t buttons;
  };
  const Case cases[] = {
      {{SDLK_UP}, GpioMask(kGpioUp)},
      {{SDLK_DOWN}, GpioMask(kGpioDown)},
      {{SDLK_LEFT}, GpioMask(kGpioLeft)},
      {{SDLK_UP, SDLK_RIGHT}, GpioMask(kGpioUp) | GpioMask(kGpioRight)},
      {{SDLK_RETURN}, GpioMask(kGpioStart)},
      {{SDLK_KP_ENTER}, GpioMask(kGpioStart)},
      {{SDLK_TAB}, GpioMask(kGpioSelect)},
      {{SDLK_a, SDLK_b}, GpioMask(kGpioA) | GpioMask(kGpioB)},
      {{SDLK_x}, GpioMask(kGpioX)},
      {{SDLK_y}, GpioMask(kGpioY)},
      {{SDLK_q}, GpioMask(kGpioL)},
      {{SDLK_w}, GpioMask(kGpioR)},
      {{SDLK_PLUS}, GpioMask(kGpioVolumeUp)},
      {{SDLK_EQUALS}, GpioMask(kGpioVolumeUp)},
      {{SDLK_MINUS}, GpioMask(kGpioVolumeDown)},
      {{SDLK_ESCAPE}, kGpioQuitCombination},
      {{SDLK_z, SDLK_SPACE}, 0},  // keys that play no button
  };
  for (const Case& c : cases) {
    for (SDLKey key : c.keys) PushKey(key, true);
    EXPECT_EQ(ReadWord(), c.buttons) << c.keys.front();
    EXPECT_EQ(ReadWord(), c.buttons) << "still held: " << c.keys.front();
    for (SDLKey key : c.keys) PushKey(key, false);
    EXPECT_EQ(ReadWord(), 0u) << "released: " << c.keys.front();
  }
}

TEST_F(WindowKeyboardTest, LosingTheFocusLetsGoOfEveryKey) {
  PushKey(SDLK_a, true);
  EXPECT_EQ(ReadWord(), GpioMask(kGpioA));
  SDL_Event event{};
  event.type = SDL_ACTIVEEVENT;
  event.active.type = SDL_ACTIVEEVENT;
  event.active.gain = 0;
  event.active.state = SDL_APPINPUTFOCUS;
  ASSERT_EQ(SDL_PushEvent(&event), 0);
  EXPECT_EQ(ReadWord(), 0u);
}

// The runtime's screen and pad on the window, as start-up makes them.
void StartScreenAndPad() {
  gRuntime.screen = new OpenGLVelloris;
  if (gRuntime.screen->OpenScreen(320, 240, 30) == 0) std::exit(3);
  gRuntime.pad = new Gp2xPad;
  gRuntime.pad->Open();
}

TEST_F(WindowKeyboardTest, ClosingTheWindowEndsTheProgramAtTheNextFrameOrKeyWait) {
  struct Case {
    const char* name;
    void (*waitForTheProgram)();
  };
  const Case cases[] = {{"frame", SHOWFRAME}, {"key wait", WAITFORKEY}};
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          StartScreenAndPad();
          PushKey(SDLK_RETURN, true);  // a key for the key wait
          c.waitForTheProgram();       // still open: goes on
          std::fputs("still open\n", stderr);
          SDL_Event event{};
          event.type = SDL_QUIT;
          SDL_PushEvent(&event);
          WindowPumpEvents();
          if (!WindowClosed() || gRuntime.screen->IsOpen() != 0) std::exit(4);
          c.waitForTheProgram();
          std::exit(5);
        },
        testing::ExitedWithCode(0), "still open")
        << c.name;
  }
}

}  // namespace
