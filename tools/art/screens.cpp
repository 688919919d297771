/*
 * Paints the four full-screen pictures: play background, title, how-to-play and game over. Each
 * starts with PaintSpace and lays planet, sprites, panels and lettering over it, so the order of
 * calls is the stacking order. The helpers share one cairo context and lean on its current path
 * being empty: a shape is added, then a final fill or stroke consumes it. Panels place their text
 * by adding up fixed steps or the heights that ShowText returns. The menu rows and the score are
 * not drawn, only the cards they stand on.
 */
#include "screens.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "paint.h"
#include "palette.h"
#include "space.h"
#include "sprites.h"

namespace art {
namespace {

using namespace palette;

// The menu rows stand at x 620 to about 790, y 450 to 540 (black when
// chosen, grey otherwise); the score line at (50, 250), 50 pixels high, white.
// The menu's card and the light around it stay inside the window, the light
// kept clear of its right edge by its own margin.
constexpr double kMenuGlow = 6;
// The width comes to 192, so the card spans x 596 to 788 and its light 590 to 794, which leaves 6
// free before 800.
constexpr Box kMenuPanel{596, 434, 800 - 2 * kMenuGlow - 596, 124};
// Spans y 232 to 320, so a score line at y 250 to 300 has 18 above it and 20 below.
constexpr Box kScoreBand{28, 232, 744, 88};

// Draws text with its top-left corner at (x, y); returns the height it took.
double ShowText(cairo_t* cr, const Fonts& fonts, const std::string& text, Face face, double px,
                double x, double y, Rgb color, double wrapWidth = 0, bool markup = false) {
  // A wrapWidth of 0 is what callers pass for single lines. Markup must be on for text with span
  // tags, or the tags would show as letters.
  LayoutPtr layout = fonts.Layout(cr, text, face, px, wrapWidth, markup);
  SetColor(cr, color);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout.get());
  PangoRectangle logical;
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  return logical.height / double(PANGO_SCALE);
}

void ShowCentred(cairo_t* cr, const Fonts& fonts, const std::string& text, Face face, double px,
                 double cx, double y, Rgb color, bool markup = false) {
  // Measured with the same face, size and markup as the drawing below; a mismatch would push the
  // text off centre.
  const double width = TextWidth(cr, fonts, text, face, px, markup);
  ShowText(cr, fonts, text, face, px, cx - width / 2, y, color, 0, markup);
}

// Big lettering: a glow, a dark outline, and a fill graded from top to bottom.
struct Lettering {
  // Colours of the fill at the top, middle and bottom of the box; bottom also tints the inner edge
  // line.
  Rgb top, middle, bottom;
  Rgb glow;
};

void PaintLettering(cairo_t* cr, const Fonts& fonts, const std::string& text, Box box,
                    const Lettering& style) {
  // FittedTextPath appends to the path, so anything left over would be outlined and filled along
  // with the letters.
  cairo_new_path(cr);
  FittedTextPath(cr, fonts, text, Face::kLatinBold, box);
  GlowStroke(cr, style.glow, 34, 0.55, 10);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Strokes are centred on the outline and the fill later covers their inner halves. Of this 9
  // wide stroke 4.5 stays outside, and the 4 wide one after it takes the inner 2 of that, leaving
  // a dark rim of 2.5 around a tinted line.
  SetColor(cr, kOutline);
  cairo_set_line_width(cr, 9);
  cairo_stroke_preserve(cr);
  SetColor(cr, Mix(style.bottom, kOutline, 0.35));
  cairo_set_line_width(cr, 4);
  cairo_stroke_preserve(cr);
  Pattern fill = Linear(0, box.y, 0, box.y + box.h);
  AddStop(fill, 0, style.top);
  // The two middle stops lie close together for a sharp break across the letters: in a box at y 62
  // and 104 high they fall near y 112 and 116.
  AddStop(fill, 0.48, style.middle);
  AddStop(fill, 0.52, Mix(style.middle, style.bottom, 0.35));
  AddStop(fill, 1, style.bottom);
  cairo_set_source(cr, fill.get());
  cairo_fill(cr);
}

// A sprite drawn at a larger scale, its top-left corner at (x, y).
template <typename Paint>
void PaintScaled(cairo_t* cr, double x, double y, double scale, Paint paint) {
  cairo_save(cr);
  // Moving before scaling keeps x and y in the caller's units; the other way round the scale would
  // multiply them too.
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  paint(cr);
  cairo_restore(cr);
}

// A dark glass panel with a lit edge and a heading.
void PaintPanel(cairo_t* cr, const Fonts& fonts, Box box, const std::string& heading, Rgb accent) {
  RoundedRect(cr, box.x, box.y, box.w, box.h, 14);
  Pattern glass = Linear(0, box.y, 0, box.y + box.h);
  AddStop(glass, 0, Mix(kPanel, accent, 0.12), 0.92);
  AddStop(glass, 1, kPanel, 0.88);
  cairo_set_source(cr, glass.get());
  // The same outline serves the glass, the glow and the thin edge, so only the last stroke may
  // consume it.
  cairo_fill_preserve(cr);
  GlowStroke(cr, accent, 8, 0.35, 4);
  SetColor(cr, accent, 0.9);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // The heading sits on a short bar of the accent colour.
  RoundedRect(cr, box.x + 16, box.y + 14, 5, 26, 2.5);
  SetColor(cr, accent);
  cairo_fill(cr);
  ShowText(cr, fonts, heading, Face::kJapaneseBold, 24, box.x + 30, box.y + 9, kInk);
}

// A key of the keyboard with its name on it.
double KeyNamePx(const std::string& name) { return name.size() > 2 ? 16 : 20; }

double KeyWidth(cairo_t* cr, const Fonts& fonts, const std::string& name) {
  // The least width equals the key's height of 34, so a short name gets a square key; longer names
  // get 9 of room on each side.
  return std::max(34.0, TextWidth(cr, fonts, name, Face::kLatinBold, KeyNamePx(name)) + 18);
}

// Returns the key's width.
double PaintKey(cairo_t* cr, const Fonts& fonts, const std::string& name, double x, double y) {
  // The size test counts UTF-8 bytes, not letters: an arrow takes three bytes and is drawn at 16
  // like Esc, while Z is drawn at 20.
  const double px = KeyNamePx(name);
  const double width = KeyWidth(cr, fonts, name);
  constexpr double kHeight = 34;
  // The key's darker side, drawn first and 3 lower, so that only its bottom lip shows under the
  // cap.
  RoundedRect(cr, x, y + 3, width, kHeight, 7);
  SetColor(cr, Hex(0x5b6a88));
  cairo_fill(cr);
  RoundedRect(cr, x, y, width, kHeight, 7);
  Pattern cap = Linear(0, y, 0, y + kHeight);
  AddStop(cap, 0, Hex(0xffffff));
  AddStop(cap, 1, Hex(0xcfd8ea));
  cairo_set_source(cr, cap.get());
  cairo_fill(cr);
  const double textWidth = TextWidth(cr, fonts, name, Face::kLatinBold, px);
  // Takes 1.17 times the size as the height of the line: at 20 pixels the name starts 5.3 below
  // the key's top.
  ShowText(cr, fonts, name, Face::kLatinBold, px, x + (width - textWidth) / 2,
           y + (kHeight - px * 1.17) / 2, Hex(0x1a2440));
  return width;
}

// A row of keys and what they do, centred on cx: "[Z] [X] でタイトルへ".
void PaintKeyHint(cairo_t* cr, const Fonts& fonts, std::initializer_list<const char*> keys,
                  const std::string& what, double cx, double y, Rgb color) {
  constexpr double kGap = 8;
  double width = TextWidth(cr, fonts, what, Face::kJapaneseBold, 20);
  // Adds up the same widths and gaps that the drawing loop steps through, so x ends where the
  // words begin and the whole row is centred.
  for (const char* key : keys) width += KeyWidth(cr, fonts, key) + kGap;
  double x = cx - width / 2;
  for (const char* key : keys) x += PaintKey(cr, fonts, key, x, y) + kGap;
  ShowText(cr, fonts, what, Face::kJapaneseBold, 20, x, y + 3, color);
}

// Fragments of light thrown out from a point, for the title's and the game
// over's bursts.
void PaintSparks(cairo_t* cr, double cx, double cy, double reach, Rgb color, int count, Rng& rng) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < count; ++i) {
    const double angle = rng.Uniform(0, 2 * M_PI);
    // A spark starts at 0.2 to 0.7 of the reach and is 0.1 to 0.3 long, so it never passes the
    // reach: for 120 it starts 24 to 84 out and ends by 120.
    const double from = rng.Uniform(0.2, 0.7) * reach, to = from + rng.Uniform(0.1, 0.3) * reach;
    cairo_move_to(cr, cx + std::cos(angle) * from, cy + std::sin(angle) * from);
    cairo_line_to(cr, cx + std::cos(angle) * to, cy + std::sin(angle) * to);
    SetColor(cr, color, rng.Uniform(0.4, 0.9));
    cairo_set_line_width(cr, rng.Uniform(1, 2.5));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

//------------------------------------------------------------------------------
// Title
//------------------------------------------------------------------------------

void PaintPlanet(cairo_t* cr) {
  constexpr double cx = 150, cy = 860, r = 420;
  // The light goes down before the globe, which covers its middle and leaves a halo up to 90
  // beyond the edge.
  Glow(cr, cx, cy, r + 90, kCyan, 0.35);
  Circle(cr, cx, cy, r);
  // The bright spot is centred at (290, 530), up and to the right of the planet's middle but still
  // inside its circle, so the ground darkens away from there to the rim.
  Pattern ground = Radial(cx + 140, cy - 330, 30, cx, cy, r);
  AddStop(ground, 0, Hex(0x5fb8ff));
  AddStop(ground, 0.35, Hex(0x1f5fb8));
  AddStop(ground, 0.75, Hex(0x0c2358));
  AddStop(ground, 1, Hex(0x050c24));
  cairo_set_source(cr, ground.get());
  cairo_fill(cr);
  // Bands of cloud, clipped to the planet.
  cairo_save(cr);
  Circle(cr, cx, cy, r);
  cairo_clip(cr);
  Rng rng(42);
  for (int i = 0; i < 9; ++i) {
    // The bands start around y 480 and step by 38 to about 784, each shifted by up to 8.
    const double y = cy - r + 40 + i * 38 + rng.Uniform(-8, 8);
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    cairo_rotate(cr, -0.18);
    // Squashes the circle to a flat ellipse: a radius of 294 to 462 across becomes about 35 to 55
    // in height.
    cairo_scale(cr, 1, 0.12);
    Circle(cr, rng.Uniform(-60, 60), 0, r * rng.Uniform(0.7, 1.1));
    // The ellipse is already in the path and keeps its shape; restoring here stops the tilt and
    // squash from piling up band after band.
    cairo_restore(cr);
    SetColor(cr, Hex(0xbfe6ff), rng.Uniform(0.06, 0.14));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // The lit rim of its air.
  Circle(cr, cx, cy, r);
  // The ring runs from radius 402 to 426 and its stop at 0.75 falls on 420, so the air is
  // brightest exactly at the planet's edge and fades both ways.
  Pattern air = Radial(cx, cy, r - 18, cx, cy, r + 6);
  AddStop(air, 0, kCyan, 0);
  AddStop(air, 0.75, kCyan, 0.55);
  AddStop(air, 1, kCyan, 0);
  cairo_set_source(cr, air.get());
  cairo_set_line_width(cr, 24);
  cairo_stroke(cr);
}

void PaintMenuPanel(cairo_t* cr) {
  // The card is pale because the rows on it are black or grey. The stripe at its left covers x 605
  // to 609, short of the rows at 620.
  const Box box = kMenuPanel;
  // A soft light behind, then a pale card.
  RoundedRect(cr, box.x - kMenuGlow, box.y - kMenuGlow, box.w + 2 * kMenuGlow,
              box.h + 2 * kMenuGlow, 20);
  SetColor(cr, kCyan, 0.25);
  cairo_fill(cr);
  RoundedRect(cr, box.x, box.y, box.w, box.h, 16);
  Pattern card = Linear(0, box.y, 0, box.y + box.h);
  AddStop(card, 0, Hex(0xfbfdff));
  AddStop(card, 1, Hex(0xe2eaf7));
  cairo_set_source(cr, card.get());
  cairo_fill_preserve(cr);
  SetColor(cr, kCyan);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // A thin stripe down the left of the rows.
  RoundedRect(cr, box.x + 9, box.y + 14, 4, box.h - 28, 2);
  SetColor(cr, kWingBlue, 0.8);
  cairo_fill(cr);
}

//------------------------------------------------------------------------------
// How to play
//------------------------------------------------------------------------------

void PaintKeysPanel(cairo_t* cr, const Fonts& fonts, Box box) {
  PaintPanel(cr, fonts, box, "操作", kCyan);
  // Leaves 164 for the keys: four arrow keys at the least width of 34, each followed by a gap of
  // 4, take 152.
  const double keysX = box.x + 20, textX = box.x + 184;
  double y = box.y + 58;
  // Captures y by reference and moves it down 45 at the end, so the order of the calls is the
  // order of the rows.
  auto row = [&](std::initializer_list<const char*> keys, const char* what, const char* note) {
    double x = keysX;
    for (const char* key : keys) x += PaintKey(cr, fonts, key, x, y) + 4;
    ShowText(cr, fonts, what, Face::kJapaneseBold, 19, textX, y + 3, kInk);
    if (note != nullptr) {
      const double after = textX + TextWidth(cr, fonts, what, Face::kJapaneseBold, 19) + 8;
      // The smaller note starts 5 lower than the words before it, to sit nearer their baseline.
      ShowText(cr, fonts, note, Face::kJapanese, 15, after, y + 8, kInkDim);
    }
    y += 45;
  };
  row({"↑", "↓", "←", "→"}, "移動", nullptr);
  row({"Z"}, "ショット", "長押しで連射");
  row({"X"}, "ポーズ", "もう一度で再開");
  row({"Esc"}, "ゲーム終了", nullptr);
}

void PaintRulePanel(cairo_t* cr, const Fonts& fonts, Box box) {
  PaintPanel(cr, fonts, box, "足して 128 をねらえ！", kGold);
  const double x = box.x + 22;
  double y = box.y + 50;
  for (const char* line : {"左上の YOUR NUMBER があなたの数字。", "撃った敵の数字と足すと…"}) {
    y += ShowText(cr, fonts, line, Face::kJapanese, 17, x, y, kInkDim);
  }
  y += 6;
  struct Outcome {
    const char* sum;
    const char* result;
    Rgb color;
    const char* note;
  };
  const Outcome outcomes[] = {
      {"ちょうど 128", "+300点", kGold, "数字が新しくなる"},
      {"100〜127", "+50点", kHealGreen, nullptr},
      {"それ以外", "−50点", Hex(0xff6a6a), nullptr},
  };
  for (const Outcome& outcome : outcomes) {
    ShowText(cr, fonts, outcome.sum, Face::kJapaneseBold, 20, x, y, kInk);
    ShowText(cr, fonts, "→", Face::kJapaneseBold, 20, x + 140, y, kInkDim);
    ShowText(cr, fonts, outcome.result, Face::kJapaneseBold, 20, x + 172, y, outcome.color);
    // Moved on before the note is drawn, so the note falls under the result; it then takes 22
    // more, making that row 52 high instead of 30.
    y += 30;
    if (outcome.note != nullptr) {
      ShowText(cr, fonts, outcome.note, Face::kJapanese, 15, x + 172, y - 2, kInkDim);
      y += 22;
    }
  }
  ShowText(cr, fonts, "例：自分が 28 なら、100 の敵をねらう", Face::kJapanese, 15, x, y + 2,
           kInkDim);
}

// A line of text after a small picture of what it speaks of.
template <typename Paint>
double IconLine(cairo_t* cr, const Fonts& fonts, double x, double y, double iconScale,
                double iconSize, Paint paint, const std::string& text) {
  // Centres the picture in a cell 26 wide and 28 high: one that measures 22 after scaling sits 2
  // in and 3 down. The text starts at 36, which leaves 10 between.
  PaintScaled(cr, x + (26 - iconSize * iconScale) / 2, y + (28 - iconSize * iconScale) / 2,
              iconScale, paint);
  return ShowText(cr, fonts, text, Face::kJapanese, 18, x + 36, y, kInk, 0, true);
}

void PaintHpPanel(cairo_t* cr, const Fonts& fonts, Box box) {
  PaintPanel(cr, fonts, box, "HP", Hex(0xff6a6a));
  const double x = box.x + 22;
  double y = box.y + 54;
  // The same red as the panel's accent, written as Pango markup; IconLine turns markup on for its
  // text.
  const std::string red = "<span foreground='#ff6a6a' weight='bold'>";
  y += ShowText(cr, fonts, "はじめは 200、これが最大。", Face::kJapanese, 18, x, y, kInk) + 6;
  y += IconLine(cr, fonts, x, y, 2.2, kShotSize, PaintEnemyShot,
                "敵の弾に当たると " + red + "−5</span>") + 6;
  y += IconLine(cr, fonts, x, y, 0.56, kEnemySize,
                [&](cairo_t* c) { PaintEnemy(c, fonts, 64); },
                "敵にぶつかると " + red + "−10</span>") + 6;
  ShowText(cr, fonts, "0 になるとゲームオーバー。", Face::kJapanese, 18, x, y, kInk);
}

void PaintItemPanel(cairo_t* cr, const Fonts& fonts, Box box) {
  PaintPanel(cr, fonts, box, "回復アイテム", kHealGreen);
  PaintScaled(cr, box.x + 22, box.y + 62, 1.5, [&](cairo_t* c) { PaintItem(c, fonts); });
  const double x = box.x + 104;
  double y = box.y + 56;
  const char* lines[] = {
      "敵を倒すと出てくる。",
      "ショットを当てて取ると",
      "<span foreground='#3dff8a' weight='bold'>HP +20</span>（最大 200 まで）",
  };
  for (const char* line : lines) {
    // Markup is on for all the lines because the last one has a span, so a plain line added here
    // must escape & and <.
    y += ShowText(cr, fonts, line, Face::kJapanese, 18, x, y, kInk, 0, true) + 6;
  }
}

//------------------------------------------------------------------------------
// Game over
//------------------------------------------------------------------------------

void PaintScoreBand(cairo_t* cr) {
  const Box band = kScoreBand;
  RoundedRect(cr, band.x, band.y, band.w, band.h, 12);
  SetColor(cr, Hex(0x020308), 0.9);
  cairo_fill(cr);
  // Lit edges above and below, fading at both ends.
  for (double y : {band.y, band.y + band.h}) {
    Pattern edge = Linear(band.x, 0, band.x + band.w, 0);
    AddStop(edge, 0, kFlame, 0);
    AddStop(edge, 0.2, kFlame, 0.9);
    AddStop(edge, 0.8, kShotRed, 0.9);
    AddStop(edge, 1, kShotRed, 0);
    cairo_set_source(cr, edge.get());
    // Two high and starting 1 above y, so the line straddles the band's edge.
    cairo_rectangle(cr, band.x, y - 1, band.w, 2);
    cairo_fill(cr);
  }
}

// The player's ship, broken in two along a jagged line, in a burst of fire.
void PaintWreck(cairo_t* cr) {
  constexpr double cx = 600, cy = 430;
  Rng rng(404);
  for (int i = 0; i < 7; ++i) {
    Glow(cr, cx + rng.Uniform(-90, 40), cy + rng.Uniform(-70, 30), rng.Uniform(30, 60),
         Hex(0x1a1418), 0.6);  // smoke
  }
  // Smoke, fire and sparks go under the ship; the two small glows at the end go over it and light
  // up the break.
  Glow(cr, cx, cy, 130, kFlame, 0.3);
  PaintSparks(cr, cx, cy, 120, kShotHot, 22, rng);

  // In the ship's own units, running past it at both ends. Both halves are cut along these same
  // points, so their torn edges match.
  constexpr std::pair<double, double> kCrack[] = {
      {25, -5}, {23, 8}, {27.5, 16}, {22, 25}, {28, 33}, {23.5, 43}, {26, 55}};
  for (int side = 0; side < 2; ++side) {
    const double away = side == 0 ? -1 : 1;
    cairo_save(cr);
    // Points pass through these steps from last to first: the ship's (25, 25) goes to the origin,
    // is doubled, shifted 15 to its half's side, turned by 2.6 radians give or take 0.14 (about
    // 149 and 8 degrees), and moved to (600, 430).
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, 2.6 + away * 0.14);
    cairo_translate(cr, away * 15, 0);
    cairo_scale(cr, 2, 2);
    cairo_translate(cr, -25, -25);
    // This half's side of the crack.
    cairo_move_to(cr, side == 0 ? -10 : 60, -5);
    // Closes the crack into a polygon reaching out to x -10 or 60, so the clip keeps just one half
    // of the ship.
    for (auto [x, y] : kCrack) cairo_line_to(cr, x, y);
    cairo_line_to(cr, side == 0 ? -10 : 60, 55);
    cairo_close_path(cr);
    cairo_clip(cr);
    // The half, scorched towards the break (only where the ship is).
    cairo_push_group(cr);
    PaintShip(cr);
    Pattern burn = Linear(25 - away * 6, 0, 25, 0);
    AddStop(burn, 0, Hex(0x000000), 0);
    AddStop(burn, 1, Hex(0x000000), 0.6);
    cairo_set_source(cr, burn.get());
    // ATOP paints only where the group already has something. Drawn straight on the picture
    // instead of in a group, it would darken the space around the ship too.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_paint(cr);
    // Ending the group also brings back the operator from before it, so the paint below lays the
    // half normally over the fire.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  Glow(cr, cx, cy, 34, kFlame, 0.8);
  Glow(cr, cx, cy, 16, kFlameCore, 0.9);
}

}  // namespace

void PaintPlayBackground(cairo_t* cr) {
  // Kept dim, so white lettering and every sprite stand out on it anywhere.
  PaintSpace(cr, kScreenWidth, kScreenHeight,
             {.seed = 128,
              .ground = kVoid,
              .nebulae = {kNebulaViolet, kNebulaBlue, kNebulaTeal},
              .nebulaStrength = 0.05,
              .faintStars = 900,
              .stars = 110,
              .brightStars = 8,
              .wrapY = true});
}

void PaintTitle(cairo_t* cr, const Fonts& fonts) {
  PaintSpace(cr, kScreenWidth, kScreenHeight,
             {.seed = 2024,
              .ground = Hex(0x040614),
              .nebulae = {kNebulaViolet, kNebulaRose, kNebulaBlue},
              .nebulaStrength = 0.09,
              .faintStars = 900,
              .stars = 160,
              .brightStars = 14,
              .wrapY = false});
  // Goes right after the sky, since the sprites, the lettering and the menu card all have to lie
  // over it.
  PaintPlanet(cr);

  // Two enemies whose numbers make 128, and the ship rising between them.
  PaintScaled(cr, 120, 250, 1.6, [&](cairo_t* c) { PaintEnemy(c, fonts, 28); });
  PaintScaled(cr, 600, 262, 1.6, [&](cairo_t* c) { PaintEnemy(c, fonts, 100); });
  PaintScaled(cr, 470, 352, 1.0, [&](cairo_t* c) { PaintEnemy(c, fonts, 63); });
  // The shots climb from y 300 to 270 and 240. They come before the ship, so it stays on top where
  // they meet.
  for (int i = 0; i < 3; ++i) PaintScaled(cr, 389, 300 - i * 30, 2.2, PaintPlayerShot);
  PaintScaled(cr, 330, 330, 2.8, PaintShip);

  PaintLettering(cr, fonts, "QUINTAREL", {60, 62, 680, 104},
                 {Hex(0xffffff), Hex(0x8ff4ff), Hex(0x5a4dff), kCyan});
  ShowCentred(cr, fonts, "足して <span foreground='#ffcf4a' weight='bold'>128</span> を撃ちぬけ！",
              Face::kJapaneseBold, 28, 400, 184, kInk, true);
  PaintMenuPanel(cr);
}

void PaintHowToPlay(cairo_t* cr, const Fonts& fonts) {
  PaintSpace(cr, kScreenWidth, kScreenHeight,
             {.seed = 777,
              .ground = kVoid,
              .nebulae = {kNebulaBlue, kNebulaViolet},
              .nebulaStrength = 0.06,
              .faintStars = 700,
              .stars = 80,
              .brightStars = 6,
              .wrapY = false});
  ShowText(cr, fonts, "操作方法", Face::kJapaneseBold, 38, 32, 16, kInk);
  ShowText(cr, fonts, "HOW TO PLAY", Face::kLatinBold, 18, 200, 34, kCyan);
  // The four panels form two columns, x 24 to 396 and 408 to 776, and two rows, y 82 to 332 and
  // 346 to 532; the key hint at 548 needs the space below.
  PaintKeysPanel(cr, fonts, {24, 82, 372, 250});
  PaintRulePanel(cr, fonts, {408, 82, 368, 250});
  PaintHpPanel(cr, fonts, {24, 346, 372, 186});
  PaintItemPanel(cr, fonts, {408, 346, 368, 186});

  PaintKeyHint(cr, fonts, {"Z", "Enter", "X"}, "でタイトルに戻る", 400, 548, kInk);
}

void PaintGameOver(cairo_t* cr, const Fonts& fonts) {
  PaintSpace(cr, kScreenWidth, kScreenHeight,
             {.seed = 666,
              .ground = Hex(0x070307),
              .nebulae = {Hex(0x8a1020), kNebulaRose, Hex(0x3a0a40)},
              .nebulaStrength = 0.08,
              .faintStars = 600,
              .stars = 70,
              .brightStars = 5,
              .wrapY = false});
  PaintWreck(cr);
  PaintLettering(cr, fonts, "GAME OVER", {70, 70, 660, 110},
                 {Hex(0xfff2c0), Hex(0xffa21f), Hex(0xc01028), kShotRed});
  // Comes after the wreck, whose smoke and fire can reach up to y 300, inside the band; its nearly
  // opaque black keeps the score readable there.
  PaintScoreBand(cr);
  PaintKeyHint(cr, fonts, {"Z", "X", "Enter"}, "でタイトルへ", 400, 540, kInkDim);
}

}  // namespace art
