// The desktop icon: the player's ship on a tile of deep space.
#pragma once

#include <cairo.h>

namespace art {

constexpr int kIconSize = 256;

void PaintIcon(cairo_t* cr);

}  // namespace art
