// The screen object: the one owner of the sprites (65536 slots with their
// size records), the 8 screen surfaces (surface 0 is the background every
// frame starts from), the 32 render targets and the 32 fonts. It opens the
// display, presents and paces every frame, and turns the dialect's float
// positions and 0xBBGGRR colours into work for the display, the sprite
// surfaces and the fonts.
//
// Sprite numbers outside 0..65535, surfaces outside 0..7, fonts and render
// targets outside 0..31 are ignored by every operation.
#pragma once

#include <cstdint>
#include <memory>

#include "gfx2d/bitmap_font.h"
#include "gfx2d/sprite_surface.h"
#include "platform/rgb565.h"

constexpr int32_t kSpriteSlots = 65536;
constexpr int32_t kScreenSurfaces = 8;
constexpr int32_t kRenderTargets = 32;
constexpr int32_t kFontSlots = 32;
// The sprite in which a render target keeps the screen area it covers.
constexpr int32_t kRenderTargetScratchSprite = 65503;
// Largest side of a render target's picture.
constexpr int32_t kMaxRenderTargetSide = 1024;

struct SpriteInfo {
  int32_t reserved0;
  int32_t reserved1;
  int16_t storageWidth;  // -1 for an empty slot
  int16_t storageHeight;
  int16_t imageWidth;    // 0 for an empty slot
  int16_t imageHeight;
  int16_t frameWidth;    // 0: the whole image
  int16_t frameHeight;
};

struct RenderTarget {
  int32_t reserved0;
  int32_t reserved1;
  int32_t sprite;  // holds the target's picture
};

// The sprite last bound as the software GL's texture; negative for none.
extern int32_t gBoundSprite;

class OpenGLVelloris {
 public:
  OpenGLVelloris();
  virtual ~OpenGLVelloris();
  OpenGLVelloris(const OpenGLVelloris&) = delete;
  OpenGLVelloris& operator=(const OpenGLVelloris&) = delete;

  // Opens the display; 1, or 0 when the display cannot be opened.
  int OpenScreen(int32_t screenWidth, int32_t screenHeight, int32_t frameRate);
  // 1 while the screen is there to draw on; 0 once the stand-in's window
  // has been closed, which ends the program at its next frame or input wait.
  int IsOpen() const;
  // Paces frames at fps frames per second; 0 or less means every 2 ms.
  void SetFrameRate(int32_t fps);
  // The key colour of sprites and fonts loaded or grabbed from now on.
  void SetKeyColour(uint32_t colour);
  // Ends the frame: finishes a render target, flips, starts the new back
  // page from the background (or black), clears the depth buffer and
  // waits for the frame's deadline. Returns the milliseconds waited + 1.
  double PresentFrame();

  void DrawSprite(int32_t n, float x, float y);
  // The whole sprite scaled into the rectangle from (x, y) to (x + w, y + h).
  void DrawSpriteStretched(int32_t n, float x, float y, float w, float h);
  void DrawSpriteRotated(int32_t n, float x, float y, float angle, float zoom);
  // Animation frame f of sprite n with its top-left at (x, y).
  void DrawFrame(int32_t n, int32_t f, float x, float y);
  // Animation frame f drawn through the software GL, turned by angle
  // degrees (counter-clockwise on the screen) and zoomed about the frame's
  // centre, or stretched into the rectangle from (x, y) of size w x h. The
  // sprite becomes the bound texture. Nothing is drawn for a sprite number
  // outside the slots, a frame width or height of 0, or an image narrower
  // than one frame; a negative frame size draws its frame turned.
  void DrawFrameRotated(int32_t n, int32_t f, float x, float y, float angle, float zoom);
  void DrawFrameStretched(int32_t n, int32_t f, float x, float y, float w, float h);
  // Polygons drawn through the software GL as a fan around the first
  // point: sprite n's texture (none for a negative n), points in screen
  // pixels with texture positions in the image's pixels (v from the top)
  // and 0xBBGGRR colours. Points and drawing use the sprite bound at the
  // time, which frame commands and the 3D scene also change; drawing binds
  // it again and keeps the points, so the polygon can be drawn again or
  // extended.
  void BeginPolygon(int32_t n);
  void AddPolyVertex(int32_t x, int32_t y, float u, float v, uint32_t colour);
  void DrawPolygon();
  // The frame size that divides sprite n's image into animation frames.
  void SetFrameSize(int32_t n, int32_t w, int32_t h);
  // The size of sprite n's surface; 0 x 0 for a number outside the slots.
  void SpriteSize(int32_t n, int32_t& w, int32_t& h) const;
  // Pixel-exact overlap of two sprites, or of one animation frame of each
  // (the whole image for a sprite without a frame size): 1 or 0.
  uint8_t SpritesCollide(int32_t nA, int32_t nB, int32_t xA, int32_t yA, int32_t xB, int32_t yB) const;
  uint8_t FramesCollide(int32_t nA, int32_t fA, int32_t xA, int32_t yA, int32_t nB, int32_t fB, int32_t xB,
                        int32_t yB) const;
  void PlotPixel(float x, float y, uint32_t colour);
  void DrawLine(float x0, float y0, float x1, float y1, uint32_t colour);
  void FillRect(float x, float y, float w, float h, uint32_t colour);
  uint32_t GetPixel(int32_t x, int32_t y) const;
  void BindSpriteTexture(int32_t n);
  // Text and sprites placed in the 3D scene are not drawn.
  void DrawText3D(int32_t /*font*/, const char* /*text*/, float /*x*/, float /*y*/, float /*z*/, float /*w*/) {}
  void DrawSprite3D(int16_t /*sprite*/, float /*x*/, float /*y*/, float /*z*/, float /*a*/, float /*b*/) {}
  // The key colour as the back page stores it: R << 24 | G << 16 | B << 8.
  uint32_t StoredKeyColour() const;

  // Render targets, emulated on the back page.
  void NewScreen(int32_t n, int32_t s, int32_t w, int32_t h);
  void UseScreen(int32_t n);
  void UseRealScreen();

  void FreeSprite(int32_t n);
  void FreeAllSprites();
  void FreeScreenSurface(int32_t n);
  // Grabs the back-page rectangle from (x, y) to (x + w, y + h) into
  // sprite n with the key colour; returns 1.
  int CaptureToSprite(int32_t n, int32_t x, int32_t y, int32_t w, int32_t h);
  void DrawScreenBuffer(int32_t n);
  // The whole back page, as it is, becomes screen surface n.
  void CaptureToScreenSurface(int32_t n);
  // The 2D viewport; a w or h below 1 means the whole screen.
  void SetViewport(int32_t x, int32_t y, int32_t w, int32_t h);
  void SetDisplayFlag() { displayFlag = 1; }
  void ClearDisplayFlag() { displayFlag = 0; }

  void PrintText(int32_t slot, const char* text, float x, float y);
  int LoadFont(int32_t slot, const char* path);
  void LoadBuiltinFont(int32_t slot);
  void FontCellSize(int32_t slot, int32_t& w, int32_t& h) const;

  // Image files.
  int LoadSprite(int32_t n, const char* name, int32_t key);
  int LoadScreenSurface(int32_t n, const char* name);
  int SaveSprite(int32_t n, const char* name) const;
  int SaveScreen(const char* name) const;

  std::unique_ptr<SpriteInfo[]> spriteInfo;
  float alpha = 0.0f;
  RenderTarget renderTargets[kRenderTargets] = {};
  int32_t currentTarget = -1;
  std::unique_ptr<SpriteSurface[]> sprites;
  SpriteSurface screenSurfaces[kScreenSurfaces];
  BitmapFont fonts[kFontSlots];
  int32_t width = 0;
  int32_t height = 0;
  uint8_t displayFlag = 0;
  int32_t viewportX = 0;
  int32_t viewportY = 0;
  int32_t viewportWidth = 0;
  int32_t viewportHeight = 0;
  uint32_t keyColour = kDefaultKeyColour;
  uint32_t fontKeyColour = 0;
  uint8_t isOpen = 0;
  double nextFrameTime = 0.0;
  double framePeriod = 0.0;
  // The frame clock's reading at the end of the last frame; a later
  // reading below it means the clock was set back.
  double lastFrameTime = 0.0;

 private:
  // Empties a sprite's size record (as an open screen does) and surface.
  void ResetSprite(int32_t n);
};

bool ValidSprite(int32_t n);
bool ValidScreenSurface(int32_t n);
bool ValidFontOrTargetSlot(int32_t n);
