#include "icon.h"

#include "palette.h"
#include "space.h"
#include "sprites.h"

namespace art {

using namespace palette;

void PaintIcon(cairo_t* cr) {
  cairo_save(cr);
  // A rounded tile, clear around its corners, holding a patch of space.
  RoundedRect(cr, 8, 8, 240, 240, 44);
  cairo_clip_preserve(cr);
  PaintSpace(cr, kIconSize, kIconSize,
             {.seed = 57,
              .ground = kDeepBlue,
              .nebulae = {kNebulaViolet, kNebulaBlue},
              .nebulaStrength = 0.12,
              .faintStars = 90,
              .stars = 14,
              .brightStars = 2,
              .wrapY = false});
  Glow(cr, 128, 150, 120, kNebulaTeal, 0.35);

  // The ship, large, firing upwards.
  for (int i = 0; i < 2; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 117, 14 + i * 30);
    cairo_scale(cr, 2.2, 2.2);
    PaintPlayerShot(cr);
    cairo_restore(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, 38, 62);
  cairo_scale(cr, 3.6, 3.6);
  PaintShip(cr);
  cairo_restore(cr);

  // A lit rim, inside the tile.
  cairo_reset_clip(cr);
  RoundedRect(cr, 10, 10, 236, 236, 42);
  SetColor(cr, kPanelEdge, 0.9);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace art
