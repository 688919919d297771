/*
 * Turns positions in the game's units into buffer pixels and passes each call on to the surface,
 * the image store or the text renderer.
 */
#include "kit/display/painter.h"

#include <algorithm>
#include <climits>

#include "kit/frame/surface.h"
#include "kit/image/image.h"
#include "kit/text/text.h"

namespace kit {

int AtDensity(int units, int density) {
  // Multiplied in 64 bits before clamping: 2000000000 at density 2 gives 2147483647 instead of
  // overflowing.
  return static_cast<int>(std::clamp<long long>(static_cast<long long>(units) * density, INT_MIN, INT_MAX));
}

KitRect AtDensity(const KitRect& rect, int density) {
  return {AtDensity(rect.left, density), AtDensity(rect.top, density), AtDensity(rect.right, density),
          AtDensity(rect.bottom, density)};
}

void Painter::Clear(const KitRect* rect) const {
  if (rect)
    target.FillRect(AtDensity(*rect, density), 0xFF000000u);
  else
    target.Fill(0xFF000000u);
}

void Painter::Graph(int x, int y, int handle, bool useAlpha) const {
  // Without a picture for the handle, nothing is drawn.
  if (const Image* image = images.AtDensity(handle, density))
    DrawImage(target, AtDensity(x, density), AtDensity(y, density), *image, useAlpha);
}

void Painter::Text(int x, int y, std::string_view utf8, uint32_t color) const {
  // Set before every draw, because the renderer keeps its own density.
  text.SetDensity(density);
  text.Draw(target, AtDensity(x, density), AtDensity(y, density), utf8, color);
}

}  // namespace kit
