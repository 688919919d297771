// The four full-window pictures, 800 x 600.
#pragma once

#include <cairo.h>

#include "fonts.h"

namespace art {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

void PaintPlayBackground(cairo_t* cr);                   // scrolls with a period of 600
void PaintTitle(cairo_t* cr, const Fonts& fonts);        // the menu is lettered over it
void PaintHowToPlay(cairo_t* cr, const Fonts& fonts);
void PaintGameOver(cairo_t* cr, const Fonts& fonts);     // the score line is lettered over it

}  // namespace art
