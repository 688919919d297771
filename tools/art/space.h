// Deep space: a dark ground, soft nebulae and stars. With `wrapY` every shape
// near the top or bottom edge is drawn again one height away, so the picture
// repeats vertically without a seam.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "paint.h"

namespace art {

struct SpaceStyle {
  uint64_t seed;
  Rgb ground;                  // colour of empty space
  std::vector<Rgb> nebulae;    // colours of the clouds
  double nebulaStrength;       // peak alpha of one cloud puff
  int faintStars, stars, brightStars;
  bool wrapY;
};

void PaintSpace(cairo_t* cr, int width, int height, const SpaceStyle& style);

}  // namespace art
