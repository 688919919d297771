// The play field's sprites, each drawn in its own square of design units
// (50 for the ship and the enemies, 10 for the shots, 40 for the item) from
// the current origin, so the title and how-to pictures can show them larger.
#pragma once

#include <cairo.h>

#include "fonts.h"

namespace art {

constexpr int kShipSize = 50;
constexpr int kEnemySize = 50;
constexpr int kShotSize = 10;
constexpr int kItemSize = 40;

void PaintShip(cairo_t* cr);
void PaintEnemy(cairo_t* cr, const Fonts& fonts, int number);  // number 1 to 100
void PaintPlayerShot(cairo_t* cr);
void PaintEnemyShot(cairo_t* cr);
void PaintItem(cairo_t* cr, const Fonts& fonts);  // fills its whole square

}  // namespace art
