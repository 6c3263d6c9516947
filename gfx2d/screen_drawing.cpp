// The screen object's drawing: sprites, pixels, lines, rectangles, text,
// the viewport and texture binding.
#include <cmath>

#include "devices/gp2x_display.h"
#include "gfx2d/open_gl_velloris.h"
#include "gfx2d/screen_numbers.h"
#include "platform/rgb565.h"
#include "swgl/swr_context.h"

// The sprite slot last given to BindSpriteTexture. It is recorded even when negative, which means
// no texture is bound.
int32_t gBoundSprite = 0;

namespace {

// The back-page pixel at a viewport position, or null outside the page.
uint16_t* PagePixel(int64_t x, int64_t y) {
  const Gp2xDisplay& display = gDisplay;
  // Viewport positions are moved by the display origin. The sum is done in 64 bits, so extreme
  // inputs cannot wrap before the bounds test.
  const int64_t pageX = x + display.originX;
  const int64_t pageY = y + display.originY;
  if (display.backPage == nullptr || pageX < 0 || pageX >= display.width || pageY < 0 || pageY >= display.height) {
    return nullptr;
  }
  return display.backPage + pageY * display.width + pageX;
}

}  // namespace

void OpenGLVelloris::DrawSprite(int32_t n, float x, float y) {
  if (!ValidSprite(n)) return;
  const SpriteSurface& sprite = sprites[n];
  sprite.Blit(Truncate(x), Truncate(y), 0, 0, sprite.width, sprite.height);
}

void OpenGLVelloris::DrawSpriteRotated(int32_t n, float x, float y, float angle, float zoom) {
  if (!ValidSprite(n)) return;
  const SpriteSurface& sprite = sprites[n];
  SpriteSurface turned;
  // Rotate fills a square copy, so side serves as both width and height below.
  sprite.Rotate(angle, turned);
  const int32_t side = turned.width;
  if (zoom != 1.0f) {
    // The turned copy is square: one zoomed side serves both directions.
    const float zoomedSide = std::fabs(zoom * static_cast<float>(side));
    // Centres the zoomed square on the unturned sprite's area. For a 20x10 sprite whose turned
    // square is 22 with zoom 2, zoomedSide is 44 and left is x - 12.
    const int32_t left = Truncate((zoomedSide - static_cast<float>(sprite.width)) * -0.5f + x);
    const int32_t top = Truncate((zoomedSide - static_cast<float>(sprite.height)) * -0.5f + y);
    const int64_t zoomed = Truncate(zoomedSide);
    turned.StretchBlit(left, top, static_cast<int32_t>(left + zoomed), static_cast<int32_t>(top + zoomed));
  } else {
    // Integer halves: with side 22 and width 20, left is x - 1.
    const int32_t left = static_cast<int32_t>(Truncate(x) - (static_cast<int64_t>(side) - sprite.width) / 2);
    const int32_t top = static_cast<int32_t>(Truncate(y) - (static_cast<int64_t>(side) - sprite.height) / 2);
    turned.Blit(left, top, 0, 0, side, side);
  }
}

void OpenGLVelloris::PlotPixel(float x, float y, uint32_t colour) {
  uint16_t* pixel = PagePixel(Truncate(x), Truncate(y));
  // The write goes through the display's pixelWriter, so the current writing mode applies, as it
  // does for other drawing.
  if (pixel != nullptr) gDisplay.pixelWriter(pixel, DialectToRgb565(colour));
}

void OpenGLVelloris::DrawLine(float x0, float y0, float x1, float y1, uint32_t colour) {
  gDisplay.Line(Truncate(x0), Truncate(y0), Truncate(x1), Truncate(y1), DialectToRgb565(colour));
}

void OpenGLVelloris::FillRect(float x, float y, float w, float h, uint32_t colour) {
  // A negative size extends the rectangle left of (or above) the corner,
  // which stays included.
  if (w < 0.0f) {
    // For x 10 and w -3, x becomes 8 and w becomes 3, covering columns 8 to 10.
    x = x + w + 1.0f;
    w = -w;
  }
  if (h < 0.0f) {
    y = y + h + 1.0f;
    h = -h;
  }
  gDisplay.FillRect(Truncate(x), Truncate(y), Truncate(w), Truncate(h), DialectToRgb565(colour));
}

uint32_t OpenGLVelloris::GetPixel(int32_t x, int32_t y) const {
  const uint16_t* pixel = PagePixel(x, y);
  // Positions off the page read as 0.
  return pixel == nullptr ? 0 : Rgb565ToDialect(*pixel);
}

uint32_t OpenGLVelloris::StoredKeyColour() const {
  // A key of 0 returns 0 without probing the page.
  if (keyColour == 0) return 0;
  // The probe is viewport pixel (4,4). When that is off the page, the key is only converted, not
  // written.
  uint16_t* probe = PagePixel(4, 4);
  uint16_t stored = DialectToRgb565(keyColour);
  if (probe != nullptr) {
    // The key goes through the current writer, as drawing would store it;
    // the pixel it replaced is put back as it was.
    const uint16_t saved = *probe;
    gDisplay.pixelWriter(probe, stored);
    stored = *probe;
    *probe = saved;
  }
  // Returns the stored key's 8-bit channels in bits 31..8, red highest, with the low byte 0.
  return static_cast<uint32_t>(Red8(stored)) << 24 | static_cast<uint32_t>(Green8(stored)) << 16 |
         static_cast<uint32_t>(Blue8(stored)) << 8;
}

void OpenGLVelloris::BindSpriteTexture(int32_t n) {
  // Slots past the end are ignored. Negative values unbind the texture and color key is left as it
  // was.
  if (n >= kSpriteSlots) return;
  gBoundSprite = n;
  if (n < 0) {
    SwrBindTexture(nullptr, 0, 0);
    return;
  }
  const SpriteSurface& sprite = sprites[n];
  SwrBindTexture(sprite.pixels, sprite.width, sprite.height);
  SwrSetColorKey(sprite.keyColour, sprite.hasKey);
}

int OpenGLVelloris::CaptureToSprite(int32_t n, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!ValidSprite(n)) return 0;
  // Grab takes corner coordinates. The far corner is summed in 64 bits before narrowing.
  sprites[n].Grab(x, y, static_cast<int32_t>(static_cast<int64_t>(x) + w),
                  static_cast<int32_t>(static_cast<int64_t>(y) + h), keyColour);
  SpriteInfo& info = spriteInfo[n];
  // ToSize16 clamps the sizes into the 16-bit fields of the record.
  info.storageWidth = info.imageWidth = ToSize16(w);
  info.storageHeight = info.imageHeight = ToSize16(h);
  return 1;
}

void OpenGLVelloris::DrawScreenBuffer(int32_t n) {
  if (!ValidScreenSurface(n)) return;
  const SpriteSurface& surface = screenSurfaces[n];
  surface.Blit(0, 0, 0, 0, surface.width, surface.height);
}

void OpenGLVelloris::CaptureToScreenSurface(int32_t n) {
  // Always grabs the whole display.
  if (ValidScreenSurface(n)) screenSurfaces[n].Grab(0, 0, gDisplay.width, gDisplay.height, keyColour);
}

void OpenGLVelloris::SetViewport(int32_t x, int32_t y, int32_t w, int32_t h) {
  // A width or height below 1 means the whole display. UseRealScreen and OpenScreen pass zeros to
  // get this.
  if (w < 1 || h < 1) {
    w = gDisplay.width;
    h = gDisplay.height;
  }
  viewportX = x;
  viewportY = y;
  viewportWidth = w;
  viewportHeight = h;
  gDisplay.SetViewportArea(x, y, w, h);
  SwrCullFace(kSwrCullFront);
  SwrLoadIdentity();
  SwrSetDepthTest(0);
  SwrViewport(x, y, w, h);
  // With top 0 and bottom h, y grows downward, so GL positions match pixel positions in the
  // viewport.
  SwrOrtho(0, w, h, 0, -1.0f, 1.0f);
}

void OpenGLVelloris::PrintText(int32_t slot, const char* text, float x, float y) {
  // An invalid slot prints nothing.
  if (ValidFontOrTargetSlot(slot)) fonts[slot].Print(text, Truncate(x), Truncate(y));
}
