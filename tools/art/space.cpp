/*
 * Fills a rectangle with the ground colour, then lays cloud puffs, faint dots, round stars and
 * flared stars over it, in that order. The four layers draw from one generator passed by
 * reference, so a draw added, dropped or reordered in one layer shifts everything painted after
 * it. A layer takes a shape's random values before handing it to Wrapped, which keeps the copies
 * at the top and bottom edges identical.
 */
#include "space.h"

#include <cmath>
#include <functional>

#include "palette.h"

namespace art {
namespace {

using namespace palette;

// Calls draw(y) for the shape at y, and again one height up or down wherever
// the shape, `reach` pixels tall either side, would cross an edge.
void Wrapped(int height, bool wrapY, double y, double reach,
             const std::function<void(double)>& draw) {
  draw(y);
  if (!wrapY) return;
  // At height 600, a shape at y 10 with reach 30 starts at -20, so a second copy at 610 shows its
  // top 20 pixels along the bottom edge.
  if (y - reach < 0) draw(y + height);
  if (y + reach > height) draw(y - height);
}

Rgb StarColor(Rng& rng) {
  const double pick = rng.Uniform(0, 1);
  if (pick < 0.6) return kStarWhite;
  return pick < 0.85 ? kStarBlue : kStarGold;
}

// Clouds: puffs strung along a few winding bands, big and faint ones first.
void PaintNebulae(cairo_t* cr, int width, int height, const SpaceStyle& style, Rng& rng) {
  // Without colours the modulo below would divide by zero. Leaving here also takes no draws, so
  // the stars then start from the seed's first values.
  if (style.nebulae.empty()) return;
  const int bands = 3;
  for (int band = 0; band < bands; ++band) {
    const Rgb color = style.nebulae[band % style.nebulae.size()];
    double x = rng.Uniform(0, width);
    double y = rng.Uniform(0, height);
    double heading = rng.Uniform(0, 2 * M_PI);
    for (int puff = 0; puff < 70; ++puff) {
      heading += rng.Uniform(-0.6, 0.6);
      x += std::cos(heading) * 14;
      y += std::sin(heading) * 14;
      // Taking the angle from pi flips the cosine and keeps the sine: the band reverses sideways
      // but keeps its vertical drift.
      if (x < -100 || x > width + 100) heading = M_PI - heading;  // turn back into view
      // Adding the height first keeps fmod's result from going negative: at height 600, -5 becomes
      // 595 and 610 becomes 10.
      y = std::fmod(y + height, height);
      const double radius = rng.Uniform(30, 130) * (puff % 7 == 0 ? 1.8 : 1.0);
      const double alpha = style.nebulaStrength * rng.Uniform(0.4, 1.0);
      const Rgb tint = Mix(color, style.nebulae[(band + 1) % style.nebulae.size()],
                           rng.Uniform(0, 0.4));
      const double px = x + rng.Uniform(-40, 40);
      Wrapped(height, style.wrapY, y, radius, [&](double py) {
        Glow(cr, px, py, radius, tint, alpha);
      });
    }
  }
}

void PaintFaintStars(cairo_t* cr, int width, int height, const SpaceStyle& style, Rng& rng) {
  for (int i = 0; i < style.faintStars; ++i) {
    const double x = rng.Below(width), y = rng.Below(height);
    const Rgb color = StarColor(rng);
    const double alpha = rng.Uniform(0.15, 0.6);
    // Whole pixels: a faint star stays one sharp dot.
    cairo_rectangle(cr, x, y, 1, 1);
    SetColor(cr, color, alpha);
    cairo_fill(cr);
  }
}

void PaintStars(cairo_t* cr, int width, int height, const SpaceStyle& style, Rng& rng) {
  for (int i = 0; i < style.stars; ++i) {
    const double x = rng.Uniform(0, width), y = rng.Uniform(0, height);
    const Rgb color = StarColor(rng);
    const double size = rng.Uniform(0.6, 1.3);
    const double alpha = rng.Uniform(0.55, 1.0);
    // The halo's radius is the reach, since it is the larger of the two shapes.
    Wrapped(height, style.wrapY, y, 4 * size, [&](double py) {
      Glow(cr, x, py, 4 * size, color, 0.35 * alpha);
      Circle(cr, x, py, size);
      SetColor(cr, color, alpha);
      cairo_fill(cr);
    });
  }
}

// A few near stars with a soft halo and a four-pointed flare.
void PaintBrightStars(cairo_t* cr, int width, int height, const SpaceStyle& style, Rng& rng) {
  for (int i = 0; i < style.brightStars; ++i) {
    // Arms reach at most 13 pixels, so the margin of 20 keeps flares whole at the sides, where
    // nothing wraps.
    const double x = rng.Uniform(20, width - 20), y = rng.Uniform(0, height);
    const Rgb color = StarColor(rng);
    const double arm = rng.Uniform(6, 13);
    Wrapped(height, style.wrapY, y, arm + 2, [&](double py) {
      Glow(cr, x, py, arm * 0.9, color, 0.45);
      for (int horizontal = 0; horizontal < 2; ++horizontal) {
        const double dx = horizontal ? arm : 0, dy = horizontal ? 0 : arm;
        Pattern ray = Linear(x - dx, py - dy, x + dx, py + dy);
        AddStop(ray, 0, color, 0);
        AddStop(ray, 0.5, color, 0.9);
        AddStop(ray, 1, color, 0);
        cairo_set_source(cr, ray.get());
        cairo_set_line_width(cr, 1.1);
        cairo_move_to(cr, x - dx, py - dy);
        cairo_line_to(cr, x + dx, py + dy);
        cairo_stroke(cr);
      }
      Circle(cr, x, py, 1.5);
      SetColor(cr, kStarWhite);
      cairo_fill(cr);
    });
  }
}

}  // namespace

void PaintSpace(cairo_t* cr, int width, int height, const SpaceStyle& style) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, width, height);
  // The clip cuts off whatever hangs over the rectangle and bounds the cairo_paint below; the
  // restore at the end lifts it for the caller.
  cairo_clip(cr);
  SetColor(cr, style.ground);
  cairo_paint(cr);
  Rng rng(style.seed);
  PaintNebulae(cr, width, height, style, rng);
  PaintFaintStars(cr, width, height, style, rng);
  PaintStars(cr, width, height, style, rng);
  PaintBrightStars(cr, width, height, style, rng);
  cairo_restore(cr);
}

}  // namespace art
