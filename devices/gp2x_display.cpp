/*
 * Drives the display: the global gDisplay maps two physical pages, shows one and draws into the
 * other. It hands the back page and a depth buffer from upper memory to the software GL. Init must
 * succeed before drawing. It saves the clock registers once, enables the blitter clock, points the
 * display at page 0 and clears page 1. Flip swaps the pages at vertical sync, and the destructor
 * restores the saved clocks.
 */
#include "devices/gp2x_display.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "devices/display_waits.h"
#include "devices/pixel_writers.h"
#include "devices/upper_memory.h"
#include "platform/display_hardware.h"
#include "platform/mmsp2_registers.h"
#include "platform/physical_memory.h"
#include "swgl/swr_context.h"

// It is a global, so its destructor restores the hardware at program exit.
Gp2xDisplay gDisplay;

namespace {

constexpr uint16_t kClockEnableBlitter = 0x0400;
constexpr uint16_t kPllRunning = 0x5904;  // 238.3872 MHz
constexpr uint16_t kPllAtExit = 0x4904;   // 199.0656 MHz

uint16_t LowHalf(uint32_t value) { return static_cast<uint16_t>(value & 0xFFFF); }
uint16_t HighHalf(uint32_t value) { return static_cast<uint16_t>(value >> 16); }

uint16_t* MapPage(uint32_t physical) { return static_cast<uint16_t*>(MapPhysicalMemory(physical, kPageBytes)); }

// The blit that makes the blitter read its first page once.
void RunFirstBlit() {
  // Only the registers are set here; Init writes the control word and starts the blit.
  WriteBlitterRegister(kBlitDestControl, 0x60);
  WriteBlitterRegister(kBlitDestAddress, kPage0Physical);
  WriteBlitterRegister(kBlitSourceControl, 0x100);
  WriteBlitterRegister(kBlitPatternControl, 0);
  WriteBlitterRegister(kBlitSize, 0x00010008);
}

// Returns false so that Init can return its result right after printing the reason.
bool DisplayFailed(const char* why) {
  std::printf("Display: %s\n", why);
  return false;
}

}  // namespace

uint16_t CpuPllWord(uint32_t megahertz) {
  // For example, 200 gives 600,000,000 / 7,372,800 = 81, minus 8 is 73 = 0x49, so the word is
  // 0x4904, the same as kPllAtExit.
  return static_cast<uint16_t>((((megahertz * 3000000u / 7372800u) - 8u) & 0xFFu) << 8 | 0x04u);
}

Gp2xDisplay::Gp2xDisplay() : pixelWriter(WritePixelPlain) {}

Gp2xDisplay::~Gp2xDisplay() {
  Release();
  std::fputs("Cleaning up...", stdout);
  // Only what Init saved is restored, and the blitter is waited for before the clock word changes.
  if (registersSaved_) {
    WriteDisplayRegister(kRegClockEnable, savedClockEnable_);
    WriteDisplayRegister(kRegClockEnableMask, savedClockEnableMask_);
    WaitBlitterIdle();
    WriteDisplayRegister(kRegCpuPll, kPllAtExit);
    registersSaved_ = false;
  }
  UpperShutdown();
}

bool Gp2xDisplay::Init(int32_t pageWidth, int32_t pageHeight, uint8_t rotatedFlag) {
  UpperInit();
  Release();
  // The old pages and depth buffer are gone: the software GL draws nothing
  // until a successful start hands it the new ones.
  SwrSetRenderTarget(nullptr, nullptr);
  if (gUpperBlockMap.base == nullptr) return DisplayFailed("no upper memory");
  if (pageWidth < 1 || pageHeight < 1 || pageWidth > kPageWidth || pageHeight > kPageHeight) {
    return DisplayFailed("the screen size does not fit a page");
  }
  rotated = rotatedFlag;
  width = pageWidth;
  height = pageHeight;
  originX = originY = 0;
  clipWidth = width;
  clipHeight = height;
  frontPage = nullptr;

  const void* blitterWindow = OpenDisplayRegisters();
  if (blitterWindow == nullptr) return DisplayFailed("the registers cannot be mapped");
  std::printf("Got blitter at: %p\n", blitterWindow);
  // Saved only once, so a second Init cannot record values the first one already changed; the
  // destructor restores these.
  if (!registersSaved_) {
    savedClockEnable_ = ReadDisplayRegister(kRegClockEnable);
    savedClockEnableMask_ = ReadDisplayRegister(kRegClockEnableMask);
    registersSaved_ = true;
  }
  WriteDisplayRegister(kRegClockEnableMask, 0xFFFF);
  // The OR keeps every clock already enabled and adds the blitter's.
  WriteDisplayRegister(kRegClockEnable, ReadDisplayRegister(kRegClockEnable) | kClockEnableBlitter);

  frontPage = MapPage(kPage0Physical);
  // Page 1 is mapped once and kept across Init calls, while page 0 is mapped again each time.
  if (page1_ == nullptr) page1_ = MapPage(kPage1Physical);
  if (frontPage == nullptr || page1_ == nullptr) return DisplayFailed("the pages cannot be mapped");

  WriteDisplayRegister(kRegCpuPll, kPllRunning);
  WriteDisplayRegister(kRegFrameLow, LowHalf(kPage0Physical));
  WriteDisplayRegister(kRegFirstFrameLow, LowHalf(kPage0Physical));
  WriteDisplayRegister(kRegFrameHigh, HighHalf(kPage0Physical));
  WriteDisplayRegister(kRegFirstFrameHigh, HighHalf(kPage0Physical));
  // Set before Clear below, which fills the page at backPhysical_.
  backPhysical_ = kPage1Physical;
  frontPhysical_ = kPage0Physical;

  RunFirstBlit();
  backPage = page1_;
  WriteBlitterRegister(kBlitControl, 0x3AA);
  StartBlitter();
  Clear();
  std::printf("BackBuffer is %p (virtual)\n", static_cast<void*>(backPage));

  depthBuffer = static_cast<uint16_t*>(UpperMalloc(static_cast<uint32_t>(width * height * 2)));
  if (depthBuffer == nullptr) return DisplayFailed("no room for the depth buffer");
  SwrInit(backPage, depthBuffer, width);
  SwrSetColorBufferSize(width, height);
  return true;
}

void Gp2xDisplay::FlipRaw() {
  std::swap(frontPhysical_, backPhysical_);
  std::swap(frontPage, backPage);
  // Drawing already queued in the blitter finishes before the new front page is shown.
  if ((ReadBlitterRegister(kBlitStatus) & kBlitBusy) != 0) WaitBlitterIdle();
  WaitVerticalSync();
  WriteDisplayRegister(kRegFrameLow, LowHalf(frontPhysical_));
  WriteDisplayRegister(kRegFrameHigh, HighHalf(frontPhysical_));
}

void Gp2xDisplay::Flip() {
  FlipRaw();
  SwrSetRenderTarget(backPage, depthBuffer);
  // A blend mode lasts only until the next Flip.
  pixelWriter = WritePixelPlain;
  blendValue = 0;
}

void Gp2xDisplay::ShowFirstPage() {
  // Afterwards page 0 is the front page, whichever page was shown before.
  if (frontPhysical_ != kPage0Physical) FlipRaw();
}

// The pages stay mapped; only the pointers and the depth buffer go.
void Gp2xDisplay::Release() {
  if (depthBuffer != nullptr) UpperFree(depthBuffer);
  depthBuffer = nullptr;
  frontPage = nullptr;
  backPage = nullptr;
}

void Gp2xDisplay::SetCpuClock(uint32_t megahertz) { WriteDisplayRegister(kRegCpuPll, CpuPllWord(megahertz)); }

void Gp2xDisplay::GetSize(int32_t& w, int32_t& h) const {
  // When rotated, a 320 x 240 page reports 240 x 320.
  w = rotated != 0 ? height : width;
  h = rotated != 0 ? width : height;
}

void Gp2xDisplay::RotatePage(uint16_t* pixels) const {
  // Init keeps the size within a page, so the page-sized scratch always
  // holds the turned copy.
  static uint16_t scratch[kPageWidth * kPageHeight];
  const int64_t count = static_cast<int64_t>(width) * height;
  if (pixels == nullptr || count <= 0 || count > kPageWidth * kPageHeight) return;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      // Pixel (x, y) lands at row width - 1 - x, column y of a height-wide image; on a 320 x 240
      // page, (319, 0) goes to index 0.
      scratch[static_cast<int64_t>(width - 1 - x) * height + y] = pixels[static_cast<int64_t>(y) * width + x];
    }
  }
  // The turned image has the same pixel count, so it is copied back over the source in place.
  std::memcpy(pixels, scratch, static_cast<size_t>(count) * sizeof(uint16_t));
}
