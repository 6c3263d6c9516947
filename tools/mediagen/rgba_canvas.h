// An RGBA picture in memory (8 bits a channel, rows from the top) with the
// few drawing operations the media tool needs. Shapes are anti-aliased by
// supersampling and composited "over" what is already there.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace mediagen {

struct Rgba {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 255;
};

// Mixes two colours: t = 0 gives from, t = 1 gives to (alpha included).
Rgba Mix(Rgba from, Rgba to, double t);
// Scales the colour channels by factor (clamped), alpha unchanged.
Rgba Shade(Rgba colour, double factor);

// Tells for a point (in pixel units, pixel (x, y) covers [x, x+1) x [y, y+1))
// whether it lies inside a shape.
using ShapeTest = std::function<bool(double x, double y)>;

ShapeTest RoundedRect(double x, double y, double width, double height, double radius);
ShapeTest Circle(double centreX, double centreY, double radius);

class RgbaCanvas {
 public:
  RgbaCanvas(int width, int height);  // all pixels transparent

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgba At(int x, int y) const;
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::vector<uint8_t>& Bytes() { return bytes_; }

  // Composites colour over pixel (x, y) with the given coverage (0..1);
  // points outside the picture are ignored.
  void Blend(int x, int y, Rgba colour, double coverage = 1.0);
  // Replaces the pixels of the rectangle outright.
  void Fill(int x, int y, int width, int height, Rgba colour);
  // Fills the rectangle with a top-to-bottom gradient.
  void FillVerticalGradient(int x, int y, int width, int height, Rgba top, Rgba bottom);
  // Composites colour wherever the shape covers a pixel, using 4 x 4 samples
  // a pixel for the edges.
  void FillShape(const ShapeTest& shape, Rgba colour);
  // Copies another canvas onto this one at (x, y), compositing over.
  void Draw(const RgbaCanvas& source, int x, int y);

 private:
  int width_;
  int height_;
  std::vector<uint8_t> bytes_;
};

}  // namespace mediagen
