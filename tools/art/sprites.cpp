#include "sprites.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "paint.h"
#include "palette.h"

namespace art {
namespace {

using namespace palette;

using Points = std::initializer_list<std::pair<double, double>>;

// A closed polygon; mirrored about x = 25, the axis of a 50-unit sprite, when asked.
void Polygon(cairo_t* cr, Points points, bool mirrored = false) {
  cairo_new_sub_path(cr);  // so the first line_to only moves
  for (auto [x, y] : points) cairo_line_to(cr, mirrored ? 50 - x : x, y);
  cairo_close_path(cr);
}

void MirroredPair(cairo_t* cr, Points points) {
  Polygon(cr, points);
  Polygon(cr, points, true);
}

void FillOutlined(cairo_t* cr, const Pattern& fill, double outline) {
  cairo_set_source(cr, fill.get());
  cairo_fill_preserve(cr);
  SetColor(cr, kOutline, 0.95);
  cairo_set_line_width(cr, outline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void PaintFlame(cairo_t* cr) {
  Glow(cr, 25, 45, 7, kFlame, 0.55);
  Pattern flame = Linear(0, 38, 0, 50);
  AddStop(flame, 0, kFlameCore);
  AddStop(flame, 0.35, kFlame);
  AddStop(flame, 1, kFlameEdge, 0);
  cairo_move_to(cr, 21.5, 38);
  cairo_curve_to(cr, 21.5, 43, 23.5, 46, 25, 49.5);
  cairo_curve_to(cr, 26.5, 46, 28.5, 43, 28.5, 38);
  cairo_close_path(cr);
  cairo_set_source(cr, flame.get());
  cairo_fill(cr);
}

void PaintWings(cairo_t* cr) {
  // Swept main wings, blue, lit along their leading edge.
  MirroredPair(cr, {{21, 15.5}, {3.2, 31}, {3, 41.5}, {20, 37}});
  Pattern wing = Linear(0, 18, 0, 42);
  AddStop(wing, 0, kCyan);
  AddStop(wing, 0.45, kWingBlue);
  AddStop(wing, 1, kWingDeep);
  FillOutlined(cr, wing, 1.2);
  // Wing-tip cannons.
  for (double x : {4.2, 45.8}) {
    RoundedRect(cr, x - 1.4, 23.5, 2.8, 17, 1.3);
  }
  Pattern gun = Linear(0, 23.5, 0, 40.5);
  AddStop(gun, 0, kHullLight);
  AddStop(gun, 1, kHullDark);
  FillOutlined(cr, gun, 0.9);
  // Tail fins.
  MirroredPair(cr, {{20, 30}, {13, 43}, {19.5, 42}});
  Pattern fin = Linear(0, 30, 0, 43);
  AddStop(fin, 0, kHullMid);
  AddStop(fin, 1, kHullDark);
  FillOutlined(cr, fin, 1);
}

void PaintHull(cairo_t* cr) {
  cairo_move_to(cr, 25, 1.5);
  cairo_curve_to(cr, 28, 6, 30.5, 14, 30.5, 24);
  cairo_line_to(cr, 29.5, 39);
  cairo_line_to(cr, 20.5, 39);
  cairo_line_to(cr, 19.5, 24);
  cairo_curve_to(cr, 19.5, 14, 22, 6, 25, 1.5);
  cairo_close_path(cr);
  // Lit from the upper left: a bright left flank, a shaded right one.
  Pattern hull = Linear(19.5, 0, 30.5, 0);
  AddStop(hull, 0, kHullMid);
  AddStop(hull, 0.35, kHullLight);
  AddStop(hull, 1, kHullDark);
  FillOutlined(cr, hull, 1.2);
  // Engine nozzle.
  RoundedRect(cr, 21.5, 36.5, 7, 3.5, 1);
  SetColor(cr, kHullDark);
  cairo_fill(cr);
}

void PaintCanopy(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 25, 17);
  cairo_scale(cr, 2.6, 5.5);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  Pattern glass = Linear(0, 11.5, 0, 22.5);
  AddStop(glass, 0, kCyan);
  AddStop(glass, 0.6, Hex(0x1a58c8));
  AddStop(glass, 1, kWingDeep);
  FillOutlined(cr, glass, 0.9);
  cairo_save(cr);
  cairo_translate(cr, 24, 14.5);
  cairo_scale(cr, 0.8, 2);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  SetColor(cr, kHullLight, 0.85);
  cairo_fill(cr);
}

void EnemyShell(cairo_t* cr, const Tint& tint, bool golden) {
  Glow(cr, 25, 25, 25, tint.rim, 0.75);
  // Spikes, so an enemy reads as a mine and never as a bubble; the 100 wears
  // a crown of eight.
  const int spikes = golden ? 8 : 4;
  for (int i = 0; i < spikes; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 25, 25);
    cairo_rotate(cr, M_PI / 4 + i * 2 * M_PI / spikes);
    // The diagonal ones may reach further, towards the square's corners.
    const double tip = i % (spikes / 4) == 0 ? 29 : 24.5;
    Polygon(cr, {{-5.5, -17}, {0, -tip}, {5.5, -17}});
    cairo_restore(cr);
  }
  SetColor(cr, golden ? kGold : Mix(tint.rim, kStarWhite, 0.35));
  cairo_fill_preserve(cr);
  SetColor(cr, kOutline, 0.9);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);

  // A shell in the tens' colour, lit from the upper left.
  Circle(cr, 25, 25, 20.5);
  Pattern shell = Radial(18, 16, 1, 25, 25, 20.5);
  AddStop(shell, 0, Mix(tint.rim, kStarWhite, 0.55));
  AddStop(shell, 0.45, tint.rim);
  AddStop(shell, 1, tint.body);
  cairo_set_source(cr, shell.get());
  cairo_fill_preserve(cr);
  SetColor(cr, kOutline);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);

  // An inner ring; gold on the 100.
  Circle(cr, 25, 25, 18);
  SetColor(cr, golden ? kGold : tint.shade, golden ? 0.95 : 0.55);
  cairo_set_line_width(cr, golden ? 2 : 1.3);
  cairo_stroke(cr);
}

void EnemyDigits(cairo_t* cr, const Fonts& fonts, int number, const Tint& tint) {
  const std::string text = std::to_string(number);
  // Two digits fill most of the shell; the three of 100 stand inside its
  // golden ring, outline and all.
  const Box box = text.size() == 1   ? Box{14, 13.5, 22, 23}
                  : text.size() == 2 ? Box{7, 13.5, 36, 23}
                                     : Box{11, 17, 28, 16};
  FittedTextPath(cr, fonts, text, Face::kLatinBold, box);
  // Dark numerals edged in a light shade of the tens' colour: the heads-up
  // display's white text, drawn over an enemy near the top, then stays apart
  // from the enemy's number instead of running into it.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, Mix(tint.rim, Hex(0xffffff), 0.25));
  cairo_set_line_width(cr, 3.2);
  cairo_stroke_preserve(cr);
  Pattern ink = Linear(0, box.y, 0, box.y + box.h);
  AddStop(ink, 0, Mix(tint.shade, kOutline, 0.35));
  AddStop(ink, 1, Mix(tint.shade, kOutline, 0.65));
  cairo_set_source(cr, ink.get());
  cairo_fill(cr);
}

}  // namespace

void PaintShip(cairo_t* cr) {
  cairo_save(cr);
  PaintFlame(cr);
  PaintWings(cr);
  PaintHull(cr);
  PaintCanopy(cr);
  // Running lights on the wing tips.
  Glow(cr, 4.2, 23.5, 3.2, kCyan, 0.95);
  Glow(cr, 45.8, 23.5, 3.2, kCyan, 0.95);
  cairo_restore(cr);
}

void PaintEnemy(cairo_t* cr, const Fonts& fonts, int number) {
  cairo_save(cr);
  const Tint tint = EnemyTint(number);
  EnemyShell(cr, tint, number == 100);
  EnemyDigits(cr, fonts, number, tint);
  cairo_restore(cr);
}

void PaintPlayerShot(cairo_t* cr) {
  cairo_save(cr);
  Glow(cr, 5, 5, 5, kCyan, 0.9);
  RoundedRect(cr, 2.9, 0.3, 4.2, 9.4, 2.1);
  Pattern bolt = Linear(0, 0.3, 0, 9.7);
  AddStop(bolt, 0, kStarWhite);
  AddStop(bolt, 0.5, Hex(0xc8f8ff));
  AddStop(bolt, 1, kCyan);
  cairo_set_source(cr, bolt.get());
  cairo_fill(cr);
  cairo_restore(cr);
}

void PaintEnemyShot(cairo_t* cr) {
  cairo_save(cr);
  // A hot orb: white-yellow core, orange body, a red rim with a dark edge.
  Glow(cr, 5, 5, 5, kShotRed, 1.0);
  Circle(cr, 5, 5, 4.4);
  Pattern orb = Radial(4.3, 4.3, 0, 5, 5, 4.4);
  AddStop(orb, 0, kFlameCore);
  AddStop(orb, 0.3, kShotHot);
  AddStop(orb, 0.62, kFlame);
  AddStop(orb, 1, kShotRed);
  cairo_set_source(cr, orb.get());
  cairo_fill_preserve(cr);
  SetColor(cr, Hex(0x400008), 0.8);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void PaintItem(cairo_t* cr, const Fonts& fonts) {
  cairo_save(cr);
  // The whole square shows, so it is the item: a green tile edge to edge,
  // its corners only a shade darker than its rim.
  cairo_rectangle(cr, 0, 0, 40, 40);
  SetColor(cr, Hex(0x06301c));
  cairo_fill(cr);
  RoundedRect(cr, 1.5, 1.5, 37, 37, 6);
  Pattern body = Radial(20, 14, 2, 20, 20, 26);
  AddStop(body, 0, Hex(0x2fc878));
  AddStop(body, 0.6, Hex(0x128a4c));
  AddStop(body, 1, kHealDeep);
  cairo_set_source(cr, body.get());
  cairo_fill_preserve(cr);
  SetColor(cr, kHealGreen);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  // A glint on the upper edge.
  RoundedRect(cr, 6, 4.5, 28, 3, 1.5);
  SetColor(cr, kStarWhite, 0.35);
  cairo_fill(cr);

  FittedTextPath(cr, fonts, "+", Face::kLatinBold, {12.5, 6, 15, 15});
  FittedTextPath(cr, fonts, "HP", Face::kLatinBold, {8.5, 23.5, 23, 10.5});
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, Hex(0x02180c), 0.95);
  cairo_set_line_width(cr, 2.6);
  cairo_stroke_preserve(cr);
  SetColor(cr, kStarWhite);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace art
