/*
 * Stores pixels as one byte vector, four bytes r, g, b, a per pixel, row after row from the top.
 * Shapes are point tests in continuous coordinates. FillShape counts how many of 16 sample points
 * fall inside a pixel and passes that fraction to Blend as coverage. Fill writes bytes outright,
 * while Blend, FillShape and Draw composite non-premultiplied colours over what is already there.
 */
#include "tools/mediagen/rgba_canvas.h"

#include <algorithm>
#include <cmath>

namespace mediagen {

namespace {

// Clamps, then rounds to nearest: 255.6 gives 255, and 127.5 gives 128.
uint8_t ToByte(double value) {
  return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
}

constexpr int kSamplesPerAxis = 4;

}  // namespace

Rgba Mix(Rgba from, Rgba to, double t) {
  auto channel = [t](uint8_t a, uint8_t b) { return ToByte(a + (b - a) * t); };
  return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

Rgba Shade(Rgba colour, double factor) {
  return {ToByte(colour.r * factor), ToByte(colour.g * factor), ToByte(colour.b * factor), colour.a};
}

ShapeTest RoundedRect(double x, double y, double width, double height, double radius) {
  return [=](double px, double py) {
    // Bounds are half-open, as for pixels. The point is then measured from the nearest point of
    // the rectangle inset by radius, which rounds the corners into quarter circles.
    if (px < x || py < y || px >= x + width || py >= y + height) return false;
    const double cx = std::clamp(px, x + radius, x + width - radius);
    const double cy = std::clamp(py, y + radius, y + height - radius);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius;
  };
}

ShapeTest Circle(double centreX, double centreY, double radius) {
  return [=](double px, double py) {
    return (px - centreX) * (px - centreX) + (py - centreY) * (py - centreY) <= radius * radius;
  };
}

RgbaCanvas::RgbaCanvas(int width, int height)
    : width_(width), height_(height), bytes_(static_cast<size_t>(width) * height * 4, 0) {}

Rgba RgbaCanvas::At(int x, int y) const {
  const uint8_t* p = &bytes_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void RgbaCanvas::Blend(int x, int y, Rgba colour, double coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const double sourceAlpha = std::clamp(coverage, 0.0, 1.0) * colour.a / 255.0;
  // Zero alpha is skipped, which also keeps outAlpha above zero for the division below.
  if (sourceAlpha <= 0.0) return;
  uint8_t* p = &bytes_[(static_cast<size_t>(y) * width_ + x) * 4];
  const double destAlpha = p[3] / 255.0;
  const double outAlpha = sourceAlpha + destAlpha * (1.0 - sourceAlpha);
  auto channel = [&](uint8_t source, uint8_t dest) {
    // For example, opaque red at coverage 0.5 over a transparent pixel gives red 255 and alpha
    // 128, since a transparent destination has no weight.
    return ToByte((source * sourceAlpha + dest * destAlpha * (1.0 - sourceAlpha)) / outAlpha);
  };
  p[0] = channel(colour.r, p[0]);
  p[1] = channel(colour.g, p[1]);
  p[2] = channel(colour.b, p[2]);
  p[3] = ToByte(outAlpha * 255.0);
}

void RgbaCanvas::Fill(int x, int y, int width, int height, Rgba colour) {
  for (int row = std::max(y, 0); row < std::min(y + height, height_); ++row) {
    for (int column = std::max(x, 0); column < std::min(x + width, width_); ++column) {
      uint8_t* p = &bytes_[(static_cast<size_t>(row) * width_ + column) * 4];
      p[0] = colour.r;
      p[1] = colour.g;
      p[2] = colour.b;
      p[3] = colour.a;
    }
  }
}

void RgbaCanvas::FillVerticalGradient(int x, int y, int width, int height, Rgba top, Rgba bottom) {
  for (int row = 0; row < height; ++row) {
    // t runs from 0 on the first row to 1 on the last, and a single row uses top only.
    const double t = height > 1 ? static_cast<double>(row) / (height - 1) : 0.0;
    Fill(x, y + row, width, 1, Mix(top, bottom, t));
  }
}

void RgbaCanvas::FillShape(const ShapeTest& shape, Rgba colour) {
  constexpr double kStep = 1.0 / kSamplesPerAxis;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      int inside = 0;
      for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
        for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
          // On each axis, the sample centres sit at 0.125, 0.375, 0.625 and 0.875 of the pixel.
          if (shape(x + (sx + 0.5) * kStep, y + (sy + 0.5) * kStep)) ++inside;
        }
      }
      if (inside > 0) Blend(x, y, colour, static_cast<double>(inside) / (kSamplesPerAxis * kSamplesPerAxis));
    }
  }
}

void RgbaCanvas::Draw(const RgbaCanvas& source, int x, int y) {
  for (int row = 0; row < source.Height(); ++row) {
    for (int column = 0; column < source.Width(); ++column) {
      const Rgba pixel = source.At(column, row);
      // Fully transparent source pixels leave the destination untouched.
      Blend(x + column, y + row, pixel);
    }
  }
}

}  // namespace mediagen
