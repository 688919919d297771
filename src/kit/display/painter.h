// The frame's drawing calls carried out on the back buffer at its density:
// each call's positions and sizes are in the game's units, and land at
// density times them in the buffer's pixels, the pictures from their copies
// at that density and the texts rasterised at density times their size. The
// kit's operations and the display list's replay both draw through it.
#pragma once

#include <cstdint>
#include <string_view>

#include "kit/types/types.h"

namespace kit {

class Surface;
class ImageStore;
class TextRenderer;

// A position or length in units, in pixels at the density (clamped to int).
int AtDensity(int units, int density);
KitRect AtDensity(const KitRect& rect, int density);

struct Painter {
  Surface& target;
  ImageStore& images;
  TextRenderer& text;
  int density = 1;

  void Clear(const KitRect* rect) const;        // null: the whole target
  void Graph(int x, int y, int handle, bool useAlpha) const;
  void Text(int x, int y, std::string_view utf8, uint32_t color) const;   // in the renderer's font
};

}  // namespace kit
