// The handheld's display: two 320 x 240 RGB565 pages in upper memory, one
// shown while the other is drawn, flipped on vertical sync; the blitter
// for clears, fills and copies; the per-pixel writer that stores, blends
// or adds; the depth buffer it shares with the software GL; and the CPU
// clock, raised while the program runs.
#pragma once

#include <cstdint>

using PixelWriter = void (*)(uint16_t* pixel, uint16_t colour);

constexpr uint32_t kPage0Physical = 0x3101000u;
constexpr uint32_t kPage1Physical = 0x3381000u;
constexpr uint32_t kPageBytes = 0x25800u;  // 320 x 240 x 2
constexpr int32_t kPageWidth = 320;
constexpr int32_t kPageHeight = 240;

class Gp2xDisplay {
 public:
  Gp2xDisplay();
  ~Gp2xDisplay();
  Gp2xDisplay(const Gp2xDisplay&) = delete;
  Gp2xDisplay& operator=(const Gp2xDisplay&) = delete;

  // Maps and programs everything; false (with a message) when upper
  // memory, a page or the depth buffer cannot be had, or the size does not
  // fit a page.
  bool Init(int32_t pageWidth, int32_t pageHeight, uint8_t rotatedFlag);
  // Shows the back page on the next vertical sync and draws into the old
  // front page from now on; the blend mode goes back to plain.
  void Flip();
  void FlipRaw();
  void ShowFirstPage();

  // Blitter operations on the back page; positions are viewport
  // coordinates for FillRect, page coordinates for the blits (which the
  // caller has clipped).
  void Clear();
  void FillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour);
  void Blit(uint32_t sourcePhysical, int32_t sx, int32_t sy, int32_t stride, int32_t dx, int32_t dy, int32_t w,
            int32_t h);
  void BlitKeyed(uint32_t sourcePhysical, int32_t sx, int32_t sy, int32_t stride, int32_t dx, int32_t dy, int32_t w,
                 int32_t h, uint16_t key);
  void ClosingBlit();
  // A line through the pixel writer, cut to the page point by point.
  void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour);

  // The 2D viewport on the page; it never reaches outside the page.
  void SetViewportArea(int32_t x, int32_t y, int32_t w, int32_t h);
  // 0 plain stores, negative blends, positive adds; clamped to -255..255.
  void SetBlendMode(int32_t value);
  void SetCpuClock(uint32_t megahertz);
  void Release();
  void GetSize(int32_t& w, int32_t& h) const;
  // Turns a width x height buffer a quarter turn in place.
  void RotatePage(uint16_t* pixels) const;

  uint8_t rotated = 1;
  int32_t blendValue = 0;
  uint16_t* frontPage = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t originX = 0;
  int32_t originY = 0;
  int32_t clipWidth = 0;
  int32_t clipHeight = 0;
  uint16_t* backPage = nullptr;
  uint16_t* depthBuffer = nullptr;
  PixelWriter pixelWriter;

 private:
  void BlitWithControl(uint32_t sourcePhysical, int32_t sx, int32_t sy, int32_t stride, int32_t dx, int32_t dy,
                       int32_t w, int32_t h, uint32_t control);
  void RunClosingBlit();
  void PlotLinePoint(int64_t x, int64_t y, uint16_t colour);

  uint32_t frontPhysical_ = kPage0Physical;
  uint32_t backPhysical_ = kPage1Physical;
  bool registersSaved_ = false;
  uint16_t savedClockEnable_ = 0;
  uint16_t savedClockEnableMask_ = 0;
  uint16_t* page1_ = nullptr;  // mapped once per process
};

extern Gp2xDisplay gDisplay;

// The CPU clock PLL word for a clock of the given megahertz.
uint16_t CpuPllWord(uint32_t megahertz);
