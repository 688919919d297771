// Unchanged frames: where the platform allows it, a frame made of the same
// drawing calls as the one shown is neither drawn nor presented, and any
// change is drawn and presented in that very frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/winmain.h"
#include "kit/display/display_list.h"
#include "kit/display/painter.h"
#include "kit/frame/surface.h"
#include "kit/headless/headless.h"
#include "kit/image/image.h"
#include "kit/kit_parts.h"
#include "kit/kit.h"
#include "kit/text/text.h"
#include "play/field.h"
#include "scenes/scenes.h"

namespace {

using kit::DisplayList;
using kit::FontSettings;

uint64_t Fingerprint(const uint32_t* pixels, size_t count) {
  uint64_t hash = 1469598103934665603ull;   // FNV-1a
  for (size_t i = 0; i < count; ++i) {
    hash ^= pixels[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

uint64_t Fingerprint(const kit::Surface& surface) {
  return Fingerprint(surface.data(), static_cast<size_t>(surface.width()) * surface.height());
}

//------------------------------------------------------------------------------
// The list
//------------------------------------------------------------------------------
const FontSettings kFont{28, 6, DX_FONTTYPE_ANTIALIASING};

// One frame's calls, with one argument changed by `change`.
struct Frame {
  KitRect rect{10, 10, 50, 50};
  int graphX = 5, graphY = 6, handle = 0;
  bool useAlpha = true;
  std::string text = "Start";
  uint32_t color = 0xFFFFFF;
  FontSettings font = kFont;

  void RecordInto(DisplayList& list) const {
    list.Reset();
    list.AddClear(nullptr);
    list.AddClear(&rect);
    list.AddGraph(graphX, graphY, handle, useAlpha);
    list.AddText(100, 200, text, color, font);
  }
};

TEST(DisplayListTest, FramesOfTheSameCallsAreTheSameAndAnyArgumentMakesThemDiffer) {
  DisplayList shown, next;
  Frame{}.RecordInto(shown);
  Frame{}.RecordInto(next);
  EXPECT_TRUE(next == shown);
  EXPECT_TRUE(next.StandsAlone());

  const struct {
    const char* what;
    std::function<void(Frame&)> change;
  } cases[] = {
      {"cleared rectangle", [](Frame& f) { f.rect.right = 51; }},
      {"picture's x", [](Frame& f) { f.graphX = 4; }},
      {"picture's y", [](Frame& f) { f.graphY = 7; }},
      {"picture's handle", [](Frame& f) { f.handle = 1; }},
      {"transparency flag", [](Frame& f) { f.useAlpha = false; }},
      {"text", [](Frame& f) { f.text = "Stars"; }},
      {"text's length", [](Frame& f) { f.text = "Start "; }},
      {"colour", [](Frame& f) { f.color = 0xFFFFFE; }},
      {"font size", [](Frame& f) { f.font.size = 30; }},
      {"font thickness", [](Frame& f) { f.font.thickness = 3; }},
      {"font type", [](Frame& f) { f.font.type = DX_FONTTYPE_NORMAL; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Frame changed;
    c.change(changed);
    changed.RecordInto(next);
    EXPECT_FALSE(next == shown);
  }

  next.Reset();
  next.AddGraph(0, 0, 0, false);
  EXPECT_FALSE(next.StandsAlone()) << "a frame that draws over the last one depends on it";
}

TEST(DisplayListTest, AFullListRefusesMoreAndKeepsWhatItHas) {
  DisplayList list;
  for (size_t i = 0; i < DisplayList::kMaxCalls; ++i) ASSERT_TRUE(list.AddGraph(0, 0, 0, false));
  EXPECT_FALSE(list.AddClear(nullptr));
  EXPECT_FALSE(list.AddText(0, 0, "x", 0, kFont));

  list.Reset();
  const std::string half(DisplayList::kMaxTextBytes / 2, 'a');
  EXPECT_TRUE(list.AddText(0, 0, half, 0, kFont));
  EXPECT_TRUE(list.AddText(0, 0, half, 0, kFont));
  EXPECT_FALSE(list.AddText(0, 0, "a", 0, kFont)) << "no text room left";
  EXPECT_TRUE(list.AddGraph(0, 0, 0, false)) << "calls without text still fit";
}

// Replayed, a list draws what the calls would have drawn at once, the font of
// each text's call included, and leaves the renderer's settings as they were.
TEST(DisplayListTest, ReplayDrawsWhatTheCallsDrawAtOnce) {
  kit::ImageStore images;
  kit::Image sprite;
  sprite.width = 3;
  sprite.height = 2;
  sprite.pixels = {0xFFFF0000, 0x8000FF00, 0x00000000, 0x400000FF, 0xFFFFFFFF, 0xC0123456};
  kit::MeasureAlpha(&sprite);
  const int handle = images.Add(sprite);

  kit::TextRenderer text;
  const FontSettings big{40, 9, DX_FONTTYPE_ANTIALIASING}, small{12, 2, DX_FONTTYPE_NORMAL};
  kit::Surface atOnce, replayed;
  atOnce.Resize(160, 120);
  replayed.Resize(160, 120);
  replayed.Fill(0xFF336699);   // what was there before is cleared first

  atOnce.Fill(0xFF000000);
  kit::DrawImage(atOnce, 20, 30, sprite, true);
  kit::DrawImage(atOnce, 150, 110, sprite, false);
  text.SetSize(big.size), text.SetThickness(big.thickness), text.SetType(big.type);
  text.Draw(atOnce, 5, 5, "Ab漢", 0x00FF00);
  text.SetSize(small.size), text.SetThickness(small.thickness), text.SetType(small.type);
  text.Draw(atOnce, 5, 60, "-123", 0xFFFFFF);
  atOnce.FillRect(KitRect{0, 100, 30, 120}, 0xFF000000);

  DisplayList list;
  list.AddClear(nullptr);
  list.AddGraph(20, 30, handle, true);
  list.AddGraph(150, 110, handle, false);
  list.AddText(5, 5, "Ab漢", 0x00FF00, big);
  list.AddText(5, 60, "-123", 0xFFFFFF, small);
  const KitRect bottomLeft{0, 100, 30, 120};
  list.AddClear(&bottomLeft);
  text.SetSize(16), text.SetThickness(6), text.SetType(DX_FONTTYPE_NORMAL);
  list.Replay(kit::Painter{replayed, images, text, 1});

  EXPECT_EQ(Fingerprint(replayed), Fingerprint(atOnce));
  EXPECT_EQ(text.size(), 16);
  EXPECT_EQ(text.thickness(), 6);
  EXPECT_EQ(text.type(), DX_FONTTYPE_NORMAL);
}

//------------------------------------------------------------------------------
// The whole game on a platform that lets unchanged frames be skipped
//------------------------------------------------------------------------------

// Keys and changes made at the start of a pass, the same in every run.
void Script(int pass) {
  kit::headless::ReleaseAllKeys();
  switch (pass) {
    case 11: kit::headless::SetKeys({KEY_INPUT_DOWN}); break;     // title: cursor to how to play
    case 15: kit::headless::LosePicture(); break;                 // the window must be shown again
    case 21: kit::headless::SetKeys({KEY_INPUT_RETURN}); break;   // how to play
    case 31: kit::headless::SetKeys({KEY_INPUT_X}); break;        // back to the title
    case 41: kit::headless::SetKeys({KEY_INPUT_UP}); break;       // cursor to play
    case 51: kit::headless::SetKeys({KEY_INPUT_Z}); break;        // play
    case 81: kit::headless::SetKeys({KEY_INPUT_X}); break;        // pause over the frozen field
    case 91: kit::headless::SetKeys({KEY_INPUT_DOWN}); break;     // pause cursor
    case 101: kit::headless::SetKeys({KEY_INPUT_X}); break;       // resume
    case 111: scene = GameOver; break;
    case 121: player.score = 12345; break;                        // a new score text
    case 125: kit::headless::LosePicture(); break;
    case 131: kit::headless::SetKeys({KEY_INPUT_Z}); break;       // back to the title
    default: break;
  }
}
constexpr int kPasses = 140;

struct GameRun {
  std::vector<uint64_t> shown;                   // by pass (from 1): the picture presented last
  std::vector<bool> presented;                   // by pass: this pass presented a frame
  int flips = 0, paced = 0;
};

GameRun RunGame(bool skipUnchanged) {
  GameRun run;
  run.shown.assign(kPasses + 1, 0);
  run.presented.assign(kPasses + 1, false);
  int pass = 0;
  uint64_t last = 0;
  kit::headless::Reset();
  ResetPlayField();   // a run leaves the field and the spawn beat to the next
  spawnTimer = 0;
  kit::headless::SkipUnchangedFrames(skipUnchanged);
  kit::headless::SetPassHook([&](int begun) {
    // The pass before is over: what it left on the "window".
    if (pass >= 1) run.shown[pass] = last;
    pass = begun;
    if (begun > kPasses) return false;
    Script(begun);
    return true;
  });
  kit::headless::SetFlipHook([&](const uint32_t* pixels, int width, int height) {
    last = Fingerprint(pixels, static_cast<size_t>(width) * height);
    run.presented[pass] = true;
  });
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(QUINTAREL_SOURCE_DIR);
  WinMain(nullptr, nullptr, nullptr, 0);
  std::filesystem::current_path(here);
  run.flips = kit::headless::FlipCount();
  run.paced = kit::headless::PacedCount();
  kit::headless::Reset();
  return run;
}

TEST(UnchangedFramesTest, EveryChangeIsShownInItsOwnFrameAndNothingElseIsPresented) {
  const GameRun every = RunGame(false);
  const GameRun skipping = RunGame(true);
  ASSERT_EQ(every.flips, kPasses) << "the runner's platform presents every pass";
  EXPECT_EQ(every.paced, 0);
  EXPECT_EQ(skipping.flips + skipping.paced, kPasses) << "every flip keeps the pace";

  for (int pass = 1; pass <= kPasses; ++pass) {
    SCOPED_TRACE("pass " + std::to_string(pass));
    // What the window shows after each pass is what drawing every frame shows.
    EXPECT_EQ(skipping.shown[pass], every.shown[pass]);
    const bool changed = pass == 1 || every.shown[pass] != every.shown[pass - 1];
    const bool lost = pass == 15 || pass == 125;
    EXPECT_EQ(skipping.presented[pass], changed || lost);
  }
  // Each standing screen was left standing for a while.
  for (int pass : {5, 18, 25, 35, 45, 85, 95, 115, 128, 135}) EXPECT_FALSE(skipping.presented[pass]) << pass;
  for (int pass = 52; pass <= 80; ++pass) EXPECT_TRUE(skipping.presented[pass]) << "play moves: " << pass;
}

// A frame of more calls than a list holds is drawn as it comes, and shown
// every time, and is the same picture.
TEST(UnchangedFramesTest, AFrameTooBigToRecordIsDrawnAtOnceAndAlwaysShown) {
  std::vector<uint64_t> pictures;
  for (bool skip : {false, true}) {
    kit::headless::Reset();
    kit::headless::SkipUnchangedFrames(skip);
    kit::headless::SetFlipHook([&](const uint32_t* pixels, int width, int height) {
      pictures.push_back(Fingerprint(pixels, static_cast<size_t>(width) * height));
    });
    SetGraphMode(64, 48, 32, 60);
    ASSERT_EQ(DxLib_Init(), 0);
    kit::Image dot;
    dot.width = dot.height = 1;
    dot.pixels = {0x80FF8000};
    kit::MeasureAlpha(&dot);
    const int handle = kit::TheImageStore().Add(dot);
    for (int frame = 0; frame < 2; ++frame) {
      ClearDrawScreen();
      // Blended over itself, each call changes the pixel: none can be lost.
      for (size_t i = 0; i < DisplayList::kMaxCalls + 10; ++i) DrawGraph(static_cast<int>(i % 64), 0, handle, TRUE);
      ScreenFlip();
    }
    EXPECT_EQ(kit::headless::FlipCount(), 2) << "skip " << skip;
    DxLib_End();
  }
  kit::headless::Reset();
  ASSERT_EQ(pictures.size(), 4u);
  EXPECT_EQ(pictures[2], pictures[0]);
  EXPECT_EQ(pictures[3], pictures[1]);
}

}  // namespace
