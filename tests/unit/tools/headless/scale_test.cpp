// The runner's --scale: its frames at density 2 are its frames at 1 drawn at
// twice the pixels (every picture and text in its place at twice its size,
// the pictures drawn at that density, not enlarged), its states the same,
// and a bad scale refused as a bad option is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/image/image.h"
#include "unit/runner.h"

namespace {

using runner_test::RunHeadless;
using runner_test::RunResult;

uint32_t At(const kit::Image& image, int x, int y) { return image.pixels[static_cast<size_t>(y) * image.width + x]; }

// How the frame at 2 stands to the frame at 1, tile by tile of 10 x 10 units:
// the worst tile's difference per channel between its mean colour in the
// frame at 1 and in the frame at 2 (glyphs hinted at each size fall a pixel
// apart; what matters is that the same colours stand in the same places);
// and the share of 2 x 2 blocks of one colour in the frame at 2 (nearly all,
// were the pictures enlarged pixel for pixel).
struct Likeness {
  double worstTile = 0;
  int worstX = 0, worstY = 0;
  double uniformBlocks = 0;
};

Likeness Compare(const kit::Image& one, const kit::Image& two) {
  constexpr int kTile = 10;
  Likeness likeness;
  long uniform = 0;
  for (int ty = 0; ty < one.height; ty += kTile) {
    for (int tx = 0; tx < one.width; tx += kTile) {
      double sums[2][3] = {};
      for (int y = ty; y < ty + kTile; ++y) {
        for (int x = tx; x < tx + kTile; ++x) {
          const uint32_t block[] = {At(two, 2 * x, 2 * y), At(two, 2 * x + 1, 2 * y), At(two, 2 * x, 2 * y + 1),
                                    At(two, 2 * x + 1, 2 * y + 1)};
          uniform += std::all_of(block, block + 4, [&](uint32_t p) { return p == block[0]; });
          for (int channel = 0; channel < 3; ++channel) {
            const int shift = 16 - 8 * channel;
            sums[0][channel] += (At(one, x, y) >> shift) & 0xFF;
            for (uint32_t p : block) sums[1][channel] += ((p >> shift) & 0xFF) / 4.0;
          }
        }
      }
      double off = 0;
      for (int channel = 0; channel < 3; ++channel) off += std::abs(sums[0][channel] - sums[1][channel]);
      const double mean = off / (3.0 * kTile * kTile);
      if (mean > likeness.worstTile) likeness = {mean, tx, ty, 0};
    }
  }
  likeness.uniformBlocks = static_cast<double>(uniform) / (static_cast<double>(one.width) * one.height);
  return likeness;
}

// Enemies gather for 330 passes, then the ship moves and fires: in pass 483
// five enemies, both kinds of shot and an item are in view; 30 passes later
// the game is paused over them.
const std::string kBusy = "1 RETURN\n330\n20 LEFT\n40 Z\n20 RIGHT\n20 Z RIGHT\n40 Z\n12 RIGHT\n18 RIGHT\n11 Z\n1 X\n5\n";

// The worst tile may lie this far from the frame at 1: glyphs hinted at
// twice the size and pictures drawn at twice the pixels have edges of their
// own (the worst seen: 25, where the heads-up text's hinted advances add up
// to a pixel or two apart). A picture or text at its 1x size, or out of its
// place, leaves tiles of 60 and more.
constexpr double kWorstTile = 40;
// With the pictures drawn at the density, about half the 2 x 2 blocks are of
// one colour (0.50 to 0.61); enlarged pixel for pixel, 0.99 and more.
constexpr double kMostUniformBlocks = 0.8;

TEST(Scale, FramesAtTwoAreTheFramesAtOneAtTwiceThePixels) {
  struct Scene {
    const char* name;
    std::string script;
    int pass;
  };
  const Scene scenes[] = {
      {"Title", "1\n", 1},
      {"HowToPlay", "1 DOWN\n1 RETURN\n", 2},
      {"Playing", kBusy, 483},
      {"Paused", kBusy, 513},
  };
  for (const Scene& scene : scenes) {
    SCOPED_TRACE(scene.name);
    const RunResult one = RunHeadless(scene.script, 1, {scene.pass}, QUINTAREL_SOURCE_DIR);
    const RunResult two = RunHeadless(scene.script, 1, {scene.pass}, QUINTAREL_SOURCE_DIR, {"--scale", "2"});
    ASSERT_EQ(two.status, 0) << two.err;
    EXPECT_EQ(two.err, "");
    EXPECT_EQ(two.out, one.out);
    ASSERT_EQ(two.states.size(), one.states.size());
    EXPECT_TRUE(two.states == one.states) << "the states are the same at every scale";
    EXPECT_EQ(two.Pass(scene.pass).at("scene"), scene.name);
    const kit::Image& small = one.Shot(scene.pass);
    const kit::Image& large = two.Shot(scene.pass);
    ASSERT_EQ(small.width, 800);
    ASSERT_EQ(large.width, 1600);
    ASSERT_EQ(large.height, 1200);
    const Likeness likeness = Compare(small, large);
    EXPECT_LE(likeness.worstTile, kWorstTile) << "at " << likeness.worstX << "," << likeness.worstY;
    // Drawn at the density, not enlarged.
    EXPECT_LE(likeness.uniformBlocks, kMostUniformBlocks);
    RecordProperty("worst_tile", std::to_string(likeness.worstTile));
    RecordProperty("uniform_blocks", std::to_string(likeness.uniformBlocks));
  }
}

TEST(Scale, ABadScaleIsRefusedInOneLine) {
  for (const char* scale : {"0", "5", "-1", "2x", "", "1.5", "99999999999999999999"}) {
    SCOPED_TRACE(std::string("--scale \"") + scale + "\"");
    const RunResult run = RunHeadless("1\n", 1, {}, QUINTAREL_SOURCE_DIR, {"--scale", scale});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("bad scale"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.states.empty());
  }
}

}  // namespace
