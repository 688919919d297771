// Small drawing helpers shared by every picture: colours, shapes, lettering
// as paths, soft glows, and the program's own fixed-seed random numbers.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

#include "fonts.h"

namespace art {

struct Rgb {
  double r, g, b;
};

constexpr Rgb Hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t);  // t 0 gives a, 1 gives b

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// Gradients, released when they go out of scope.
struct PatternDeleter {
  void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};
using Pattern = std::unique_ptr<cairo_pattern_t, PatternDeleter>;
Pattern Linear(double x0, double y0, double x1, double y1);
Pattern Radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1);
void AddStop(const Pattern& pattern, double offset, Rgb c, double alpha = 1.0);

// Paths (the caller fills or strokes them).
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void Circle(cairo_t* cr, double cx, double cy, double radius);

// A soft round light: alpha falls from `alpha` at the centre to 0 at `radius`.
void Glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha);

// Strokes the current path several times, wide and faint to narrow and
// stronger, which reads as a glow around it. Keeps the path.
void GlowStroke(cairo_t* cr, Rgb c, double width, double alpha, int passes = 6);

// Lettering as a path. The text's ink box is fitted into the box (x, y, w, h):
// scaled to fill its height, narrowed if it would be wider, and centred.
struct Box {
  double x, y, w, h;
};
void FittedTextPath(cairo_t* cr, const Fonts& fonts, const std::string& text, Face face,
                    Box box);

// Lettering as a path with its logical top-left corner at (x, y), at px pixels.
// Returns the logical width.
double TextPath(cairo_t* cr, const Fonts& fonts, const std::string& text, Face face, double px,
                double x, double y);

// Width of a text's logical box at px pixels.
double TextWidth(cairo_t* cr, const Fonts& fonts, const std::string& text, Face face, double px,
                 bool markup = false);

// Small, fast, and the same on every compiler: splitmix64.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  double Uniform(double lo, double hi);  // [lo, hi)
  int Below(int n);                      // 0 .. n-1

 private:
  uint64_t state_;
};

}  // namespace art
