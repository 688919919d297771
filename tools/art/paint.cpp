/*
 * Gives the pictures their shared drawing steps on cairo: colours, gradients, shapes, glows,
 * letter outlines and a repeatable number sequence. The shape and lettering functions only append
 * to the context's current path, so the caller clears it beforehand if needed and fills or strokes
 * it afterwards. Glow discards that path, while GlowStroke leaves it for the next stroke or fill.
 * Text is laid out by Fonts and measured in Pango units, hence the divisions by PANGO_SCALE.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>

namespace art {

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

Pattern Linear(double x0, double y0, double x1, double y1) {
  return Pattern(cairo_pattern_create_linear(x0, y0, x1, y1));
}

Pattern Radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1) {
  return Pattern(cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1));
}

void AddStop(const Pattern& pattern, double offset, Rgb c, double alpha) {
  cairo_pattern_add_color_stop_rgba(pattern.get(), offset, c.r, c.g, c.b, alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // Half the shorter side is the most a corner can take before the arcs overlap; a 5 by 26 bar
  // with radius 2.5 gets fully round ends.
  const double r = std::min({radius, w / 2, h / 2});
  // Leaves no current point; otherwise cairo_arc would first draw a line from the last point to
  // this corner.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_close_path(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
  Pattern light = Radial(cx, cy, 0, cx, cy, radius);
  AddStop(light, 0, c, alpha);
  AddStop(light, 0.35, c, alpha * 0.45);
  AddStop(light, 1, c, 0);
  cairo_set_source(cr, light.get());
  cairo_new_path(cr);
  Circle(cr, cx, cy, radius);
  cairo_fill(cr);
}

void GlowStroke(cairo_t* cr, Rgb c, double width, double alpha, int passes) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < passes; ++i) {
    // With 6 passes t runs from 0 to 5/6, so the last stroke is a sixth of the width and never
    // zero.
    const double t = static_cast<double>(i) / passes;  // 0: widest
    SetColor(cr, c, alpha / passes * (0.5 + t));
    cairo_set_line_width(cr, width * (1 - t));
    cairo_stroke_preserve(cr);
  }
  // The path is not part of cairo's saved state, so it survives this while line width, caps, joins
  // and source go back.
  cairo_restore(cr);
}

void FittedTextPath(cairo_t* cr, const Fonts& fonts, const std::string& text, Face face,
                    Box box) {
  constexpr double kDesignPx = 100;
  LayoutPtr layout = fonts.Layout(cr, text, face, kDesignPx);
  PangoRectangle ink;
  pango_layout_get_extents(layout.get(), &ink, nullptr);
  const double inkX = ink.x / double(PANGO_SCALE), inkY = ink.y / double(PANGO_SCALE);
  const double inkW = ink.width / double(PANGO_SCALE), inkH = ink.height / double(PANGO_SCALE);
  const double scaleY = box.h / inkH;
  // Ink of 800 by 80 in a box of 680 by 104 gives scaleY 1.3 and scaleX 0.85: full height,
  // narrowed letters.
  const double scaleX = std::min(scaleY, box.w / inkW);
  cairo_save(cr);
  cairo_translate(cr, box.x + (box.w - inkW * scaleX) / 2, box.y + (box.h - inkH * scaleY) / 2);
  cairo_scale(cr, scaleX, scaleY);
  cairo_translate(cr, -inkX, -inkY);
  cairo_move_to(cr, 0, 0);
  // The layout keeps the glyph positions it was shaped with; updating it to
  // this uneven scale would space the glyphs by the vertical scale.
  pango_cairo_layout_path(cr, layout.get());
  // The points entered the path already transformed, so undoing the matrix does not move the
  // letters.
  cairo_restore(cr);
}

double TextPath(cairo_t* cr, const Fonts& fonts, const std::string& text, Face face, double px,
                double x, double y) {
  LayoutPtr layout = fonts.Layout(cr, text, face, px);
  PangoRectangle logical;
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  cairo_move_to(cr, x, y);
  pango_cairo_layout_path(cr, layout.get());
  return logical.width / double(PANGO_SCALE);
}

double TextWidth(cairo_t* cr, const Fonts& fonts, const std::string& text, Face face, double px,
                 bool markup) {
  LayoutPtr layout = fonts.Layout(cr, text, face, px, 0, markup);
  PangoRectangle logical;
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  return logical.width / double(PANGO_SCALE);
}

uint64_t Rng::Next() {
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

double Rng::Uniform(double lo, double hi) {
  // The top 53 bits fit a double exactly; times 2 to the power -53 they run from 0 to just under
  // 1.
  return lo + (hi - lo) * static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

int Rng::Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

}  // namespace art
