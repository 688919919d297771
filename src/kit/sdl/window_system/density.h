// The frame's density from what a window system says of its scale: how many
// of its pixels stand for `units` of the window's (or of a display's
// desktop), rounded up to a whole number, so that a display at 125 % or
// 150 % gets frames of twice the size, reduced smoothly to the window, and
// one at 200 % or 300 % frames of exactly its pixels.
#pragma once

namespace kit::sdl {

// At least 1. A pixel over a whole multiple is the system's rounding (a
// window 800 units wide at 200 % may be 1601 pixels), not a further scale.
constexpr int DensityOf(int units, int pixels) {
  if (units <= 0 || pixels <= units) return 1;
  const int whole = pixels / units;
  return pixels - whole * units > whole ? whole + 1 : whole;
}

}  // namespace kit::sdl
