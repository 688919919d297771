// The default font: where a text stands, how big and heavy it is, smooth or
// plain, clipped, and what happens to bad UTF-8 and a missing font.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/kit_parts.h"
#include "kit/kit.h"
#include "kit/frame/surface.h"
#include "kit/text/text.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// The pixels that differ from the background, and how.
struct Ink {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;  // inclusive
  long pixels = 0;
  long partial = 0;             // neither background nor the text's colour
  long weight = 0;              // summed green, a measure of how much ink there is
  int height() const { return pixels ? bottom - top + 1 : 0; }
};

Ink Measure(const kit::Surface& surface, uint32_t background = kBlack, uint32_t color = kWhite) {
  Ink ink;
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x) {
      const uint32_t pixel = surface.row(y)[x];
      if (pixel == background) continue;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
      ++ink.pixels;
      if (pixel != color) ++ink.partial;
      ink.weight += pixel >> 8 & 0xFF;
    }
  }
  return ink;
}

kit::Surface Blank(int width = 800, int height = 200, uint32_t background = kBlack) {
  kit::Surface surface;
  surface.Resize(width, height);
  surface.Fill(background);
  return surface;
}

bool SamePixels(const kit::Surface& a, const kit::Surface& b) {
  return a.width() == b.width() && a.height() == b.height() &&
         std::equal(a.data(), a.data() + static_cast<size_t>(a.width()) * a.height(), b.data());
}

// One renderer for the whole suite: finding the font is the slow part.
class TextTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { renderer_ = new kit::TextRenderer(); }
  static void TearDownTestSuite() {
    delete renderer_;
    renderer_ = nullptr;
  }

  static kit::TextRenderer& Font(int size = 28, int thickness = 6, int type = DX_FONTTYPE_ANTIALIASING) {
    renderer_->SetSize(size);
    renderer_->SetThickness(thickness);
    renderer_->SetType(type);
    return *renderer_;
  }

  static kit::Surface Drawn(const char* text, int x = 10, int y = 20, int size = 28, int thickness = 6,
                            int type = DX_FONTTYPE_ANTIALIASING) {
    kit::Surface surface = Blank();
    Font(size, thickness, type).Draw(surface, x, y, text, kWhite);
    return surface;
  }

  static inline kit::TextRenderer* renderer_ = nullptr;
};

//------------------------------------------------------------------------------
// Where a text stands
//------------------------------------------------------------------------------

// The left edges of the runs of inked columns, left to right.
std::vector<int> InkedRunStarts(const kit::Surface& surface, uint32_t background = kBlack) {
  std::vector<int> starts;
  bool inRun = false;
  for (int x = 0; x < surface.width(); ++x) {
    bool inked = false;
    for (int y = 0; y < surface.height() && !inked; ++y) inked = surface.row(y)[x] != background;
    if (inked && !inRun) starts.push_back(x);
    inRun = inked;
  }
  return starts;
}

// The pen moves by each glyph's advance, kept in 1/64 pixels, and each glyph
// stands at the pen rounded to the nearest pixel (a half rounds up). The
// advance is read from the text itself, not from the renderer: in a row of 65
// copies of one glyph the last stands exactly 64 advances, a whole number of
// pixels, right of the first.
TEST_F(TextTest, EachGlyphStandsAtItsPenRoundedToTheNearestPixel) {
  struct Case {
    int size, thickness;
  };
  for (const Case c : {Case{28, 6}, Case{30, 3}, Case{50, 5}}) {   // the game's fonts
    SCOPED_TRACE(testing::Message() << "size " << c.size << ", thickness " << c.thickness);
    kit::Surface surface = Blank(1600, 80);
    Font(c.size, c.thickness).Draw(surface, 10, 10, std::string(65, 'l').c_str(), kWhite);
    const std::vector<int> starts = InkedRunStarts(surface);
    ASSERT_EQ(starts.size(), 65u) << "the glyphs are not apart";
    const int64_t advance = starts[64] - starts[0];   // in 1/64 pixels
    bool roundingShows = false;
    for (int k = 1; k < 64; ++k) {
      EXPECT_EQ(starts[k] - starts[0], (k * advance + 32) / 64) << "glyph " << k;
      roundingShows |= (k * advance + 32) / 64 != k * advance / 64;
    }
    EXPECT_TRUE(roundingShows) << "a whole-pixel advance (" << advance << "/64) shows no rounding";
  }
}

TEST_F(TextTest, KanjiTopLeftIsAtThePointGiven) {
  struct Case {
    int x, y, size;
  };
  for (const Case c : {Case{10, 20, 28}, Case{0, 0, 28}, Case{37, 5, 50}, Case{3, 90, 30}, Case{100, 40, 12}}) {
    SCOPED_TRACE(testing::Message() << "at (" << c.x << ", " << c.y << ") size " << c.size);
    const Ink ink = Measure(Drawn("漢字", c.x, c.y, c.size));
    ASSERT_GT(ink.pixels, 0);
    EXPECT_TRUE(ink.top == c.y || ink.top == c.y + 1) << "ink starts on row " << ink.top;
    EXPECT_GE(ink.left, c.x);
    EXPECT_LE(ink.left, c.x + c.size / 6) << "ink starts at column " << ink.left;
  }
}

// The game's texts, drawn at the top-left corner in each of the game's
// settings, show whole: nothing of them lies above or left of the point.
TEST_F(TextTest, GameTextsShowWholeAtTheCorner) {
  struct Setting {
    int size, thickness;
  };
  for (const Setting setting : {Setting{28, 6}, Setting{30, 3}, Setting{50, 5}}) {
    for (const char* text : {"プレイ", "操作方法", "ゲーム終了", "ゲーム再開", "リスタート", "タイトルへ", "ポーズ",
                             "スコア:-150", "Your Score : 0", "128"}) {
      SCOPED_TRACE(testing::Message() << text << " at size " << setting.size << ", thickness " << setting.thickness);
      const Ink atCorner = Measure(Drawn(text, 0, 0, setting.size, setting.thickness));
      const Ink inside = Measure(Drawn(text, 40, 40, setting.size, setting.thickness));
      EXPECT_GT(atCorner.pixels, 20);
      EXPECT_EQ(atCorner.pixels, inside.pixels) << "part of the text was cut off at (0, 0)";
      EXPECT_GE(inside.top, 40);
      EXPECT_GE(inside.left, 40);
    }
  }
}

//------------------------------------------------------------------------------
// Size, thickness and smoothing
//------------------------------------------------------------------------------

TEST_F(TextTest, InkHeightFollowsTheSize) {
  int previous = 0;
  for (int size : {10, 16, 28, 30, 50, 80}) {
    SCOPED_TRACE(testing::Message() << "size " << size);
    const int height = Measure(Drawn("漢", 10, 10, size)).height();
    EXPECT_GT(height, previous);
    EXPECT_GE(height, size * 8 / 10);
    EXPECT_LE(height, size + 2);                          // a faint fringe at small sizes
    previous = height;
  }
}

TEST_F(TextTest, EachStepOfThicknessAddsInk) {
  long previous = 0;
  for (int thickness = 1; thickness <= 9; ++thickness) {
    SCOPED_TRACE(testing::Message() << "thickness " << thickness);
    const long weight = Measure(Drawn("操作方法", 10, 20, 40, thickness)).weight;
    EXPECT_GT(weight, previous);
    previous = weight;
  }
  EXPECT_GT(Measure(Drawn("ゲーム終了", 10, 20, 28, 6)).weight, Measure(Drawn("ゲーム終了", 10, 20, 28, 3)).weight);
}

TEST_F(TextTest, AntiAliasedTypesHavePartialCoverageAndPlainOnesNone) {
  struct Case {
    int type;
    bool smooth;
  };
  for (const Case c : {Case{DX_FONTTYPE_NORMAL, false}, Case{DX_FONTTYPE_EDGE, false},
                       Case{DX_FONTTYPE_ANTIALIASING, true}, Case{DX_FONTTYPE_ANTIALIASING_EDGE, true}}) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    const Ink ink = Measure(Drawn("ゲーム終了", 10, 20, 28, 6, c.type));
    EXPECT_GT(ink.pixels, 100);
    if (c.smooth)
      EXPECT_GT(ink.partial, ink.pixels / 10);
    else
      EXPECT_EQ(ink.partial, 0);
  }
}

TEST_F(TextTest, CoverageBlendsBetweenBackgroundAndColour) {
  constexpr uint32_t background = 0xFF204060u, red = 0xFFF00000u;
  kit::Surface surface = Blank(200, 60, background);
  Font().Draw(surface, 5, 5, "ポーズ", red & 0x00FFFFFFu);  // the top byte is not a transparency
  const Ink ink = Measure(surface, background, red);
  EXPECT_GT(ink.partial, 0);
  EXPECT_GT(ink.pixels, ink.partial);
  for (int i = 0; i < surface.width() * surface.height(); ++i) {
    const uint32_t pixel = surface.data()[i];
    ASSERT_EQ(pixel >> 24, 0xFFu);
    ASSERT_GE(pixel >> 16 & 0xFF, 0x20u);               // red between 0x20 and 0xF0
    ASSERT_LE(pixel >> 16 & 0xFF, 0xF0u);
    ASSERT_LE(pixel >> 8 & 0xFF, 0x40u);                // green and blue fade from the background
    ASSERT_LE(pixel & 0xFF, 0x60u);
  }
}

// The game-over screen switches size and thickness back and forth every
// frame; each setting must come back exactly as it was.
TEST_F(TextTest, SwitchingSettingsBackGivesTheSameText) {
  const kit::Surface first = Drawn("ゲーム再開 Score : -150", 10, 20, 28, 6);
  Drawn("Your Score : -150", 50, 50, 50, 5);
  Drawn("リスタート", 10, 20, 30, 3);
  EXPECT_TRUE(SamePixels(first, Drawn("ゲーム再開 Score : -150", 10, 20, 28, 6)));
}

TEST_F(TextTest, DrawsAgainAfterShutdown) {
  const kit::Surface before = Drawn("タイトルへ");
  renderer_->Shutdown();
  EXPECT_TRUE(SamePixels(before, Drawn("タイトルへ")));
}

// Far more distinct glyphs than the cache keeps: it starts over mid-text.
TEST_F(TextTest, ManyDistinctGlyphsAtALargeSize) {
  std::string text;
  for (char32_t point = U'一'; point < U'一' + 600; ++point) {
    text += static_cast<char>(0xE0 | point >> 12);
    text += static_cast<char>(0x80 | (point >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (point & 0x3F));
  }
  const kit::Surface before = Drawn("プレイ", 10, 20, 100);
  kit::Surface wide = Blank(400, 120);
  Font(100).Draw(wide, -59000, 0, text.c_str(), kWhite);
  EXPECT_GT(Measure(wide).pixels, 0);
  EXPECT_TRUE(SamePixels(before, Drawn("プレイ", 10, 20, 100)));
}

//------------------------------------------------------------------------------
// Clipping
//------------------------------------------------------------------------------

// What shows of a text on a small target is the same window of the text
// drawn whole on a larger one.
TEST_F(TextTest, ClippedTextIsTheSameTextCropped) {
  constexpr int kWidth = 60, kHeight = 30, kMargin = 200;
  const char* text = "ゲーム終了";
  struct Case {
    int x, y;
  };
  for (const Case c : {Case{-20, 5}, Case{-5, -12}, Case{40, 5}, Case{10, 18}, Case{-100, -10}, Case{45, 20}}) {
    SCOPED_TRACE(testing::Message() << "at (" << c.x << ", " << c.y << ")");
    kit::Surface small = Blank(kWidth, kHeight);
    Font().Draw(small, c.x, c.y, text, kWhite);
    kit::Surface large = Blank(kWidth + 2 * kMargin, kHeight + 2 * kMargin);
    Font().Draw(large, c.x + kMargin, c.y + kMargin, text, kWhite);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        ASSERT_EQ(small.row(y)[x], large.row(y + kMargin)[x + kMargin]) << "pixel (" << x << ", " << y << ")";
    EXPECT_GT(Measure(small).pixels, 0);
  }
}

TEST_F(TextTest, TextsFarOutsideDrawNothing) {
  struct Case {
    int x, y;
  };
  for (const Case c : {Case{INT_MIN, INT_MIN}, Case{INT_MAX, INT_MAX}, Case{INT_MIN, 10}, Case{10, INT_MAX},
                       Case{800, 10}, Case{10, 200}, Case{-400, 10}, Case{10, -60}}) {
    SCOPED_TRACE(testing::Message() << "at (" << c.x << ", " << c.y << ")");
    EXPECT_EQ(Measure(Drawn("ゲーム終了 999", c.x, c.y)).pixels, 0);
  }
}

//------------------------------------------------------------------------------
// UTF-8
//------------------------------------------------------------------------------

TEST_F(TextTest, InvalidBytesAreSkipped) {
  const kit::Surface expected = Drawn("Aプ");
  for (const char* text : {
           "A\xFFプ",              // never a UTF-8 byte
           "A\x83プ",              // a continuation byte alone
           "A\xC0\xC1プ",          // overlong leads
           "A\xE3\x83プ",          // a sequence cut short
           "A\xE0\x80\xAFプ",      // an overlong slash
           "A\xED\xA0\x80プ",      // a surrogate
           "A\xF4\x90\x80\x80プ",  // past U+10FFFF
           "Aプ\xE3\x83",          // cut short at the end
           "Aプ\xF0",
       }) {
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    EXPECT_TRUE(SamePixels(expected, Drawn(text)));
  }
  EXPECT_EQ(Measure(Drawn("\x80\xBF\xFE\xF8\x88\x80\x80\x80")).pixels, 0);
}

//------------------------------------------------------------------------------
// No font
//------------------------------------------------------------------------------

TEST(TextWithoutFont, DrawsNothingAndSaysSoOnce) {
  kit::TextRenderer renderer({.systemFaces = false, .packageFolder = "/nonexistent/fonts"});
  renderer.SetSize(28);
  kit::Surface surface = Blank();
  testing::internal::CaptureStderr();
  renderer.Draw(surface, 10, 10, "プレイ", kWhite);
  renderer.SetThickness(3);
  renderer.Draw(surface, 10, 10, "Your Score : 0", kWhite);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Measure(surface).pixels, 0);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("font"), std::string::npos) << said;
}

// The line comes with the first text, not later, whether the face was looked
// for then or prepared ahead on a thread of its own; a renderer closed
// before any text says nothing, as no text missed its face.
TEST(TextWithoutFont, SaysSoAtTheFirstTextPreparedOrNot) {
  for (const bool prepared : {false, true}) {
    SCOPED_TRACE(prepared ? "prepared ahead" : "looked for at the first text");
    kit::TextRenderer renderer({.systemFaces = false, .packageFolder = "/nonexistent/fonts"});
    kit::Surface surface = Blank();
    testing::internal::CaptureStderr();
    if (prepared) renderer.Prepare();
    renderer.Draw(surface, 10, 10, "Your Score : 0", kWhite);
    const std::string atFirstText = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(atFirstText.begin(), atFirstText.end(), '\n'), 1) << atFirstText;
    EXPECT_NE(atFirstText.find("no font found"), std::string::npos) << atFirstText;
    testing::internal::CaptureStderr();
    renderer.Draw(surface, 10, 40, "プレイ", kWhite);
    renderer.Shutdown();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
  kit::TextRenderer unused({.systemFaces = false, .packageFolder = "/nonexistent/fonts"});
  testing::internal::CaptureStderr();
  unused.Prepare();
  unused.Shutdown();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "closed before any text";
}

TEST(TextWithoutSystemFaces, FindsTheJapaneseFaceInThePackage) {
  kit::TextRenderer renderer({.systemFaces = false});
  renderer.SetSize(28);
  renderer.SetType(DX_FONTTYPE_ANTIALIASING);
  kit::Surface surface = Blank();
  renderer.Draw(surface, 10, 10, "操作方法", kWhite);
  EXPECT_GT(Measure(surface).pixels, 100);
}

//------------------------------------------------------------------------------
// Through the kit
//------------------------------------------------------------------------------

class KitTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetGraphMode(800, 600, 32, 60);
    ASSERT_EQ(DxLib_Init(), 0);
    SetFontSize(28);
    ChangeFontType(DX_FONTTYPE_ANTIALIASING);
  }
  void TearDown() override {
    SetFontSize(KIT_DEFAULT_FONT_SIZE);
    SetFontThickness(KIT_DEFAULT_FONT_THICKNESS);
    ChangeFontType(DX_FONTTYPE_NORMAL);
    DxLib_End();
  }

  // The back buffer after one text, drawn by `draw` on black.
  template <typename DrawText>
  static std::vector<uint32_t> Picture(DrawText draw) {
    ClearDrawScreen();
    draw();
    const kit::Surface& back = kit::TheBackBuffer();
    return {back.data(), back.data() + static_cast<size_t>(back.width()) * back.height()};
  }
};

TEST_F(KitTextTest, FormatsANegativeNumber) {
  const auto formatted = Picture([] { DrawFormatString(50, 250, kWhite, "Your Score : %d", -150); });
  const auto written = Picture([] { DrawString(50, 250, "Your Score : -150", kWhite); });
  EXPECT_EQ(formatted, written);
  EXPECT_NE(formatted, Picture([] { DrawString(50, 250, "Your Score : 150", kWhite); }));
}

TEST_F(KitTextTest, KeepsToTheBufferAndNeverDrawsAHalfCharacter) {
  // A format longer than the 2,048 bytes: 2,045 bytes that draw nothing, an
  // "A", and a kanji that only partly fits. What shows is the "A".
  const std::string format = std::string(2045, '\x01') + "A漢%d" + std::string(3000, 'B');
  const auto cut = Picture([&] { DrawFormatString(0, 0, kWhite, format.c_str(), 7); });
  EXPECT_EQ(cut, Picture([] { DrawString(0, 0, "A", kWhite); }));
}

TEST_F(KitTextTest, ScoreTextShows) {
  const auto picture = Picture([] { DrawFormatString(0, 0, kWhite, "スコア:%d", 300); });
  EXPECT_GT(std::count_if(picture.begin(), picture.end(), [](uint32_t p) { return p != kBlack; }), 100);
  EXPECT_EQ(DrawString(0, 0, nullptr, kWhite), -1);
}

}  // namespace
