#include "gfx2d/drawing_alpha.h"

#include <algorithm>
#include <cmath>

#include "devices/gp2x_display.h"
#include "gfx2d/open_gl_velloris.h"
#include "platform/number_convert.h"

namespace {

constexpr int32_t kStrongest = 255;

}  // namespace

void SetDrawingAlpha(OpenGLVelloris& screen, float alpha) {
  if (alpha == 0.0f || std::isnan(alpha)) {
    gDisplay.SetBlendMode(0);
    screen.alpha = 1.0f;
    return;
  }
  // Clamped before the display takes the value as 16 bits, where a large
  // alpha would otherwise wrap round to the opposite way of drawing.
  const int32_t strength = std::clamp(ToInt32(static_cast<double>(alpha * 255.0f)), -kStrongest, kStrongest);
  gDisplay.SetBlendMode(alpha < 0.0f ? std::min(strength, -1) : std::max(strength, 1));
  screen.alpha = std::min(std::fabs(alpha), 1.0f);
}
