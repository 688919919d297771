// Frames at a density: every call in the game's units lands at density times
// them in the back buffer's pixels, drawn at once or replayed from the list;
// each picture from its copy at the density, or enlarged pixel for pixel where
// it has none or its copy is refused; texts at density times their size; and
// a change of density between frames.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/headless/headless.h"
#include "kit/image/image.h"
#include "kit/kit.h"
#include "kit/kit_parts.h"
#include "picture_makers.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 64, kHeight = 48;
constexpr unsigned kWhite = 0xFFFFFFFFu;

struct Frame {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool operator==(const Frame&) const = default;
};

// The frame enlarged pixel for pixel.
Frame Enlarged(const Frame& frame, int density) {
  Frame large{frame.width * density, frame.height * density, {}};
  for (int y = 0; y < large.height; ++y)
    for (int x = 0; x < large.width; ++x) large.pixels.push_back(frame.at(x / density, y / density));
  return large;
}

// The box around every pixel that is not black: left, top, right, bottom.
std::vector<int> Ink(const Frame& frame) {
  int left = frame.width, top = frame.height, right = 0, bottom = 0;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x)
      if ((frame.at(x, y) & 0xFFFFFF) != 0) {
        left = std::min(left, x), right = std::max(right, x + 1);
        top = std::min(top, y), bottom = std::max(bottom, y + 1);
      }
  return {left, top, right, bottom};
}

// A picture of 4 x 3 with every pixel its own colour, some half clear.
kit::Image Sprite() {
  kit::Image sprite;
  sprite.width = 4;
  sprite.height = 3;
  for (int i = 0; i < 12; ++i) sprite.pixels.push_back((i % 3 ? 0xFF000000u : 0x80000000u) | (0x10305070u * (i + 1) & 0xFFFFFF));
  kit::MeasureAlpha(&sprite);
  return sprite;
}

// Runs the kit at the density, the headless "window" letting unchanged
// frames be skipped or not, and keeps every frame presented.
class Kit {
 public:
  Kit(int density, bool skipUnchanged) {
    kit::headless::Reset();
    kit::headless::SetDensity(density);
    kit::headless::SkipUnchangedFrames(skipUnchanged);
    kit::headless::SetFlipHook([this](const uint32_t* pixels, int width, int height) {
      frames.push_back({width, height, {pixels, pixels + static_cast<size_t>(width) * height}});
    });
    SetGraphMode(kWidth, kHeight, 32, 60);
    started = DxLib_Init() == 0;
  }
  ~Kit() {
    DxLib_End();
    kit::headless::Reset();
  }
  Kit(const Kit&) = delete;
  Kit& operator=(const Kit&) = delete;

  bool started = false;
  std::vector<Frame> frames;
};

// Pictures and cleared rectangles, with no text: at density 2, the frame at
// density 1 enlarged pixel for pixel, whether drawn at once or replayed.
void DrawPictures(int handle) {
  ClearDrawScreen();
  DrawGraph(3, 5, handle, TRUE);
  DrawGraph(60, 46, handle, FALSE);             // cut by the right and bottom edges
  DrawGraph(-2, 20, handle, TRUE);              // and by the left
  const KitRect hole{4, 6, 6, 7};               // a hole in the first sprite
  ClearDrawScreen(&hole);
}

TEST(Density, PicturesAndClearsLandAtTwiceTheirUnits) {
  for (const bool skipUnchanged : {false, true}) {
    SCOPED_TRACE(skipUnchanged ? "replayed from the list" : "drawn at once");
    std::vector<Frame> byDensity;
    for (const int density : {1, 2, 3}) {
      Kit kit(density, skipUnchanged);
      ASSERT_TRUE(kit.started);
      const int handle = kit::TheImageStore().Add(Sprite());
      DrawPictures(handle);
      ScreenFlip();
      ASSERT_EQ(kit.frames.size(), 1u);
      byDensity.push_back(kit.frames[0]);
    }
    EXPECT_EQ(byDensity[0].width, kWidth);
    for (const int density : {2, 3}) {
      const Frame& dense = byDensity[static_cast<size_t>(density - 1)];
      EXPECT_EQ(dense.width, kWidth * density);
      EXPECT_EQ(dense.height, kHeight * density);
      EXPECT_TRUE(dense == Enlarged(byDensity[0], density)) << "density " << density;
    }
  }
}

// A text at density 2 is drawn at twice its size where the text at 1 stands:
// its ink's box twice the other's, within a pixel or two of rounding.
TEST(Density, TextsAreRasterisedAtTwiceTheirSizeInTheirPlace) {
  for (const bool skipUnchanged : {false, true}) {
    SCOPED_TRACE(skipUnchanged ? "replayed from the list" : "drawn at once");
    std::vector<std::vector<int>> boxes;
    for (const int density : {1, 2}) {
      Kit kit(density, skipUnchanged);
      ASSERT_TRUE(kit.started);
      SetFontSize(12);
      ClearDrawScreen();
      DrawString(10, 8, "Hi 57", kWhite);
      ScreenFlip();
      ASSERT_EQ(kit.frames.size(), 1u);
      boxes.push_back(Ink(kit.frames[0]));
    }
    ASSERT_LT(boxes[0][0], boxes[0][2]) << "the text at 1 drew nothing";
    EXPECT_GE(boxes[0][2] - boxes[0][0], 15);
    for (size_t side = 0; side < 4; ++side)
      EXPECT_NEAR(boxes[1][side], 2 * boxes[0][side], 2) << "side " << side;
  }
}

// Copies beside the picture, in <folder>/2x/: used when exactly twice its
// size; otherwise refused with one line naming the copy, and the picture
// enlarged instead; no copy at all is no fault. At density 1 no copy is read.
TEST(Density, ACopyIsUsedOnlyAtTwiceThePicturesSize) {
  const kit::Image sprite = Sprite();
  const auto png = [](int width, int height, uint32_t argb) {
    return pictures::EncodeArgbPng(width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, argb));
  };
  struct Case {
    const char* name;
    bool present;
    pictures::Bytes copy;
    bool used;                                   // the copy drawn, not the enlarged picture
    const char* says;                            // on stderr at density 2, or nothing
  };
  const pictures::Bytes good = png(8, 6, 0xFF20C040u);
  const std::vector<Case> cases = {
      {"NoCopy", false, {}, false, ""},
      {"TwiceTheSize", true, good, true, ""},
      {"TheSameSize", true, png(4, 3, 0xFF20C040u), false, "refused: 4 x 3, not 2 times"},
      {"TwiceTheWidthOnly", true, png(8, 3, 0xFF20C040u), false, "refused: 8 x 3, not 2 times"},
      {"ThriceTheSize", true, png(12, 9, 0xFF20C040u), false, "refused: 12 x 9, not 2 times"},
      {"Broken", true, pictures::Bytes(good.begin(), good.begin() + good.size() / 2), false, "cannot load image"},
      {"NotAPicture", true, pictures::Bytes{'h', 'i', '\n'}, false, "not a PNG or JPEG file"},
  };
  std::string folderPattern = testing::TempDir() + "quintarel-density-XXXXXX";
  ASSERT_TRUE(mkdtemp(folderPattern.data()));
  const fs::path folder = folderPattern;
  fs::create_directories(folder / "2x");
  {
    const pictures::Bytes one = pictures::EncodeArgbPng(sprite.width, sprite.height, sprite.pixels);
    std::ofstream(folder / "a.png", std::ios::binary).write(reinterpret_cast<const char*>(one.data()), one.size());
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(folder / "2x" / "a.png");
    if (c.present)
      std::ofstream(folder / "2x" / "a.png", std::ios::binary)
          .write(reinterpret_cast<const char*>(c.copy.data()), c.copy.size());
    const std::string path = (folder / "a.png").string();
    std::vector<Frame> byDensity;
    for (const int density : {1, 2}) {
      Kit kit(density, false);
      ASSERT_TRUE(kit.started);
      testing::internal::CaptureStderr();
      const int handle = LoadGraph(path.c_str());
      ClearDrawScreen();
      DrawGraph(1, 1, handle, TRUE);
      ScreenFlip();
      DrawGraph(1, 1, handle, TRUE);             // the copy is kept: nothing read or said again
      ScreenFlip();
      const std::string said = testing::internal::GetCapturedStderr();
      ASSERT_GE(handle, 0);
      ASSERT_EQ(kit.frames.size(), 2u);
      byDensity.push_back(kit.frames[0]);
      if (density == 1 || !*c.says) {
        EXPECT_EQ(said, "");
        continue;
      }
      EXPECT_NE(said.find(c.says), std::string::npos) << said;
      EXPECT_NE(said.find((folder / "2x" / "a.png").string()), std::string::npos) << "names the copy: " << said;
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    if (c.used) {
      // The copy's own green in the picture's place, twice its size.
      for (int y = 2; y < 8; ++y)
        for (int x = 2; x < 10; ++x) EXPECT_EQ(byDensity[1].at(x, y), 0xFF20C040u) << x << "," << y;
      EXPECT_EQ(byDensity[1].at(10, 2), 0xFF000000u);
    } else {
      EXPECT_TRUE(byDensity[1] == Enlarged(byDensity[0], 2));
    }
  }
  fs::remove_all(folder);
}

// A change of density between frames: the next frame is of the new size and
// shown, even made of the same calls as the frame the window shows; the
// frames after it that change nothing are left out again.
TEST(Density, AChangeBetweenFramesResizesAndShowsTheNextFrame) {
  Kit kit(1, true);
  ASSERT_TRUE(kit.started);
  const int handle = kit::TheImageStore().Add(Sprite());
  const int densities[] = {1, 1, 2, 2, 2, 3, 1, 1};
  const bool shown[] = {true, false, true, false, false, true, true, false};
  size_t presented = 0;
  std::vector<Frame> atDensity(4);
  for (size_t pass = 0; pass < std::size(densities); ++pass) {
    SCOPED_TRACE("pass " + std::to_string(pass));
    DrawPictures(handle);
    // The window moves to another display while this frame is drawn: the
    // density, asked after its flip, holds from the next frame on.
    if (pass + 1 < std::size(densities)) kit::headless::SetDensity(densities[pass + 1]);
    ScreenFlip();
    EXPECT_EQ(kit.frames.size() - presented, shown[pass] ? 1u : 0u);
    presented = kit.frames.size();
    if (!shown[pass]) continue;
    const Frame& frame = kit.frames.back();
    EXPECT_EQ(frame.width, kWidth * densities[pass]);
    EXPECT_EQ(frame.height, kHeight * densities[pass]);
    atDensity[static_cast<size_t>(densities[pass])] = frame;
  }
  EXPECT_TRUE(atDensity[2] == Enlarged(atDensity[1], 2));
  EXPECT_TRUE(atDensity[3] == Enlarged(atDensity[1], 3));
  EXPECT_EQ(kit::headless::PacedCount(), std::count(std::begin(shown), std::end(shown), false));
}

}  // namespace
