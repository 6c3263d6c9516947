// The screen object's life: construction, opening the display, frame
// presentation, freeing sprites and destruction.
#include <cstring>

#include "devices/gp2x_display.h"
#include "gfx2d/frame_pacing.h"
#include "gfx2d/open_gl_velloris.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "runtime/frame_clock.h"

bool ValidSprite(int32_t n) { return n >= 0 && n < kSpriteSlots; }
bool ValidScreenSurface(int32_t n) { return n >= 0 && n < kScreenSurfaces; }
// One validator serves both arrays only while their sizes match.
static_assert(kFontSlots == kRenderTargets, "fonts and render targets share their slot range");
bool ValidFontOrTargetSlot(int32_t n) { return n >= 0 && n < kFontSlots; }

OpenGLVelloris::OpenGLVelloris()
    : spriteInfo(new SpriteInfo[kSpriteSlots]()), sprites(new SpriteSurface[kSpriteSlots]) {
  FreeAllSprites();
}

OpenGLVelloris::~OpenGLVelloris() {
  // Ends any active render target first, so the screen area it covers is put back before the
  // sprites go.
  UseRealScreen();
  FreeAllSprites();
}

void OpenGLVelloris::ResetSprite(int32_t n) {
  SpriteInfo& info = spriteInfo[n];
  // The two reserved fields are cleared only once the screen is open.
  if (isOpen != 0) info.reserved0 = info.reserved1 = 0;
  // A storage size of -1 marks an empty slot.
  info.storageWidth = info.storageHeight = -1;
  info.imageWidth = info.imageHeight = 0;
  sprites[n].Free();
}

void OpenGLVelloris::FreeSprite(int32_t n) {
  if (ValidSprite(n)) ResetSprite(n);
}

void OpenGLVelloris::FreeAllSprites() {
  for (int32_t n = 0; n < kSpriteSlots; ++n) ResetSprite(n);
  for (SpriteSurface& surface : screenSurfaces) surface.Free();
}

void OpenGLVelloris::FreeScreenSurface(int32_t n) {
  if (ValidScreenSurface(n)) screenSurfaces[n].Free();
}

int OpenGLVelloris::OpenScreen(int32_t screenWidth, int32_t screenHeight, int32_t frameRate) {
  SetFrameRate(frameRate);
  width = screenWidth;
  height = screenHeight;
  displayFlag = 0;
  // When Init fails, 0 is returned with width, height and the frame rate already set and isOpen
  // unchanged.
  if (!gDisplay.Init(screenWidth, screenHeight, 0)) return 0;
  nextFrameTime = FrameClockNow();
  lastFrameTime = nextFrameTime;
  SetViewport(0, 0, 0, 0);
  isOpen = 1;
  return 1;
}

// Reports whether the window was closed, not isOpen.
int OpenGLVelloris::IsOpen() const { return WindowClosed() ? 0 : 1; }

// The period is 1000 / fps, so 50 fps gives 20. A rate of 0 or less gives 2.
void OpenGLVelloris::SetFrameRate(int32_t fps) { framePeriod = fps <= 0 ? 2.0 : 1000.0 / fps; }

void OpenGLVelloris::SetKeyColour(uint32_t colour) {
  keyColour = colour;
  fontKeyColour = colour;
}

double OpenGLVelloris::PresentFrame() {
  // Any active render target is finished first, so the flipped page holds the real screen.
  UseRealScreen();
  gDisplay.Flip();
  PlatformFramePresented(framePeriod);
  const SpriteSurface& background = screenSurfaces[0];
  // The next frame starts from background surface 0 when it has pixels, and otherwise from a
  // cleared page.
  if (background.height != 0 && background.pixels != nullptr) {
    background.BlitFullScreen();
  } else {
    gDisplay.Clear();
  }
  if (gDisplay.depthBuffer != nullptr) {
    // Every byte of the 2-byte depth entries is set to 0xFF, resetting the depth buffer for the
    // next frame.
    std::memset(gDisplay.depthBuffer, 0xFF, static_cast<size_t>(gDisplay.width) * gDisplay.height * 2);
  }
  // PaceFrame advances the two frame times by framePeriod using the clock and busy-wait functions
  // given, and its result is returned.
  return PaceFrame(nextFrameTime, lastFrameTime, framePeriod, FrameClockNow, PlatformBusyWaitRound);
}
