// Reading the screen in tests: pictures as the kit decodes them, the ink a
// text leaves on a known ground, and the same texts drawn by the kit's text
// renderer on that ground, for pixel-exact comparisons. (That renderer's own
// placing of glyphs is checked apart from it, in text_test.cpp.)
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/image/image.h"
#include "kit/kit.h"
#include "kit/frame/surface.h"
#include "kit/text/text.h"

namespace screen {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// Text colours, 0xRRGGBB.
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kGray = 0x808080;
constexpr uint32_t kWhite = 0xFFFFFF;

inline uint32_t Rgb(const kit::Image& image, int x, int y) {
  return image.pixels[static_cast<size_t>(y) * image.width + x] & 0xFFFFFF;
}

// [left, right) x [top, bottom)
struct Rect {
  int left, top, right, bottom;
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

inline bool InAny(const std::vector<Rect>& rects, int x, int y) {
  return std::any_of(rects.begin(), rects.end(), [&](const Rect& r) { return r.Contains(x, y); });
}

//------------------------------------------------------------------------------
// Pictures
//------------------------------------------------------------------------------
inline kit::Image LoadPicture(const std::string& path) {
  kit::Image image;
  std::string reason;
  EXPECT_TRUE(kit::LoadImageFile(path.c_str(), &image, &reason)) << path << ": " << reason;
  return image;
}

// A picture of the game's img folder, decoded as the game decodes it.
inline kit::Image GamePicture(const std::string& file) {
  return LoadPicture(std::string(QUINTAREL_SOURCE_DIR) + "/img/" + file);
}

inline kit::Image BlackScreen() {
  kit::Image image;
  image.width = kWidth;
  image.height = kHeight;
  image.pixels.assign(static_cast<size_t>(kWidth) * kHeight, 0xFF000000u);
  return image;
}

inline bool SameSize(const kit::Image& a, const kit::Image& b) {
  return a.width == b.width && a.height == b.height && !a.pixels.empty() &&
         a.pixels.size() == b.pixels.size();
}

// Pixels of `area` whose colour differs between the two pictures.
inline long Differences(const kit::Image& a, const kit::Image& b, Rect area = {0, 0, kWidth, kHeight}) {
  if (!SameSize(a, b)) return LONG_MAX;
  long count = 0;
  for (int y = std::max(area.top, 0); y < std::min(area.bottom, a.height); ++y)
    for (int x = std::max(area.left, 0); x < std::min(area.right, a.width); ++x) count += Rgb(a, x, y) != Rgb(b, x, y);
  return count;
}

inline long DifferencesOutside(const kit::Image& a, const kit::Image& b, const std::vector<Rect>& areas) {
  if (!SameSize(a, b)) return LONG_MAX;
  long count = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) count += !InAny(areas, x, y) && Rgb(a, x, y) != Rgb(b, x, y);
  return count;
}

//------------------------------------------------------------------------------
// Texts
//------------------------------------------------------------------------------
// A text the screen must show: its top-left corner, colour and font.
struct Text {
  int x, y;
  uint32_t color;
  std::string text;
  int size = 28;
  int thickness = 6;
};

inline std::ostream& operator<<(std::ostream& out, const Text& t) {
  return out << '"' << t.text << "\" at (" << t.x << ", " << t.y << ") size " << t.size;
}

// Where a text's ink may lie: the rows of its characters' height, from
// further left than a selected menu row moves (30) to the right edge.
inline Rect Band(const Text& t) { return {std::max(0, t.x - 40), t.y, kWidth, t.y + t.size}; }

inline std::vector<Rect> Bands(const std::vector<Text>& texts) {
  std::vector<Rect> bands;
  for (const Text& t : texts) bands.push_back(Band(t));
  return bands;
}

// The pixels of `area` that differ from the ground: where they lie, how many
// are the text's colour itself, and how many are no blend of the ground and
// that colour (ink of some other colour).
struct Ink {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;  // inclusive
  long pixels = 0;
  long solid = 0;
  long foreign = 0;
};

inline bool Between(int value, int a, int b) { return value >= std::min(a, b) - 1 && value <= std::max(a, b) + 1; }

inline Ink InkOf(const kit::Image& shot, const kit::Image& ground, Rect area, uint32_t color) {
  Ink ink;
  if (!SameSize(shot, ground)) return ink;
  for (int y = std::max(area.top, 0); y < std::min(area.bottom, shot.height); ++y) {
    for (int x = std::max(area.left, 0); x < std::min(area.right, shot.width); ++x) {
      const uint32_t seen = Rgb(shot, x, y), under = Rgb(ground, x, y);
      if (seen == under) continue;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
      ++ink.pixels;
      ink.solid += seen == color;
      for (int shift : {16, 8, 0}) {
        if (!Between(seen >> shift & 0xFF, under >> shift & 0xFF, color >> shift & 0xFF)) {
          ++ink.foreign;
          break;
        }
      }
    }
  }
  return ink;
}

// The text shows in its colour with its top-left corner at its point.
inline void ExpectText(const kit::Image& shot, const kit::Image& ground, const Text& t) {
  SCOPED_TRACE(testing::Message() << t);
  const Ink ink = InkOf(shot, ground, Band(t), t.color);
  ASSERT_GT(ink.solid, 20) << "the text is missing or not in its colour (" << ink.pixels << " pixels changed)";
  EXPECT_EQ(ink.foreign, 0) << "pixels of another colour";
  EXPECT_GE(ink.left, t.x);
  EXPECT_LE(ink.left, t.x + t.size / 4) << "the text starts too far right";
  EXPECT_LE(ink.top, t.y + t.size / 3) << "the text starts too low";
}

// The same texts drawn by the kit's text renderer, apart from the game: what
// the screen must be.
class Lettering {
 public:
  static kit::Image On(const kit::Image& ground, const std::vector<Text>& texts) {
    kit::Surface surface;
    surface.Resize(ground.width, ground.height);
    std::copy(ground.pixels.begin(), ground.pixels.end(), surface.data());
    kit::TextRenderer& renderer = Renderer();
    for (const Text& t : texts) {
      renderer.SetSize(t.size);
      renderer.SetThickness(t.thickness);
      renderer.Draw(surface, t.x, t.y, t.text.c_str(), t.color);
    }
    kit::Image drawn = ground;
    std::copy(surface.data(), surface.data() + drawn.pixels.size(), drawn.pixels.begin());
    return drawn;
  }

 private:
  static kit::TextRenderer& Renderer() {
    static kit::TextRenderer renderer;
    renderer.SetType(DX_FONTTYPE_ANTIALIASING);
    return renderer;
  }
};

//------------------------------------------------------------------------------
// The game's texts
//------------------------------------------------------------------------------
struct Font {
  int size, thickness;
};
constexpr Font kFirstFont{28, 6};      // from start-up to the first game over
constexpr Font kLaterFont{30, 3};      // from the first game over on

inline Text At(int x, int y, uint32_t color, std::string text, Font font) {
  return {x, y, color, std::move(text), font.size, font.thickness};
}

// The title rows: the selected one 30 pixels left and black, the others grey.
inline std::vector<Text> TitleRows(int cursor, Font font = kFirstFont) {
  const char* rows[] = {"プレイ", "操作方法", "ゲーム終了"};
  std::vector<Text> texts;
  for (int row = 0; row < 3; ++row) {
    const bool selected = row == cursor;
    texts.push_back(At(selected ? 620 : 650, 450 + 30 * row, selected ? kBlack : kGray, rows[row], font));
  }
  return texts;
}

// The pause heading and rows: the selected row 30 pixels left and white.
inline std::vector<Text> PauseTexts(int cursor, Font font = kFirstFont) {
  const char* rows[] = {"ゲーム再開", "リスタート", "タイトルへ", "ゲーム終了"};
  std::vector<Text> texts = {At(300, 240, kWhite, "ポーズ", font)};
  for (int row = 0; row < 4; ++row) {
    const bool selected = row == cursor;
    texts.push_back(At(selected ? 300 : 330, 300 + 30 * row, selected ? kWhite : kGray, rows[row], font));
  }
  return texts;
}

inline std::vector<Text> HudTexts(int score, int hp, int number, Font font = kFirstFont) {
  return {At(600, 50, kWhite, "スコア:" + std::to_string(score), font),
          At(50, 500, kWhite, "HP:" + std::to_string(hp), font),
          At(0, 0, kWhite, "YOUR NUMBER:" + std::to_string(number), font)};
}

inline Text ScoreLine(int score) { return At(50, 250, kWhite, "Your Score : " + std::to_string(score), {50, 5}); }

// The shot is the ground with these texts on it and nothing else: each in
// its band, in its colour, at its point, and pixel for pixel as the kit's
// text renderer draws it there on its own.
inline void ExpectScreen(const kit::Image& shot, const kit::Image& ground, const std::vector<Text>& texts) {
  ASSERT_TRUE(SameSize(shot, ground));
  for (const Text& t : texts) ExpectText(shot, ground, t);
  EXPECT_EQ(DifferencesOutside(shot, ground, Bands(texts)), 0) << "pixels changed outside the texts";
  EXPECT_EQ(Differences(shot, Lettering::On(ground, texts)), 0) << "the texts are not drawn exactly so";
}

}  // namespace screen
