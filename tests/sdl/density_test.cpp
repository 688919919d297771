// The frame's density from a system's pixels per unit: whole scales exactly,
// the scales between them at the whole number above, the system's rounding
// of a size by a pixel no further scale.
#include <gtest/gtest.h>

#include "kit/sdl/window_system/density.h"

namespace {

struct DensityCase {
  const char* what;
  int units;
  int pixels;
  int density;
};

TEST(Density, IsTheWholeNumberAtOrAboveThePixelsPerUnit) {
  const DensityCase cases[] = {
      {"100 %", 800, 800, 1},
      {"125 %", 800, 1000, 2},
      {"150 %", 800, 1200, 2},
      {"175 %", 800, 1400, 2},
      {"200 %", 800, 1600, 2},
      {"200 %, a pixel more by rounding", 801, 1603, 2},
      {"250 %", 800, 2000, 3},
      {"300 %", 800, 2400, 3},
      {"a display mode of fewer pixels than the desktop", 1000, 800, 1},
      {"no size yet", 0, 0, 1},
  };
  for (const DensityCase& c : cases) EXPECT_EQ(kit::sdl::DensityOf(c.units, c.pixels), c.density) << c.what;
}

}  // namespace
