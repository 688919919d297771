// Fitting the frame into a window of any size: where it goes, the bars
// around it, the filter, and the exact copy at the frame's own size.
#include "kit/present/scale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kit/random.h"

namespace {

using kit::FitInto;
using kit::FrameScaler;
using kit::PixelArea;
using kit::Placement;
using kit::ProcessorsVectorWays;
using kit::VectorWays;

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kUntouched = 0x12345678u;

struct Fit {
  int width, height;
  Placement expected;
};

TEST(FitInto, TheLargestRectangleOfTheFramesShapeCentred) {
  const Fit fits[] = {
      {800, 600, {0, 0, 800, 600}},      // its own size
      {1024, 768, {0, 0, 1024, 768}},    // 4:3, larger
      {1920, 1080, {240, 0, 1440, 1080}},// 16:9: bars left and right
      {1280, 720, {160, 0, 960, 720}},
      {1600, 900, {200, 0, 1200, 900}},
      {1920, 1200, {160, 0, 1600, 1200}},// 16:10
      {800, 1000, {0, 200, 800, 600}},   // tall: bars above and below
      {1000, 600, {100, 0, 800, 600}},   // wide, the frame's own height: 1:1 with bars
      {799, 600, {0, 0, 799, 599}},      // odd sizes: rounded, never past the area
      {801, 601, {0, 0, 801, 601}},
      {333, 1000, {0, 375, 333, 250}},
      {3, 2, {0, 0, 3, 2}},              // tiny
      {2, 1, {0, 0, 1, 1}},
      {1, 1, {0, 0, 1, 1}},
      {0, 0, {0, 0, 0, 0}},              // none at all
      {-5, 10, {0, 0, 0, 0}},
  };
  for (const Fit& fit : fits) {
    const Placement p = FitInto(800, 600, fit.width, fit.height);
    EXPECT_EQ(p, fit.expected) << fit.width << "x" << fit.height << ": got " << p.x << "," << p.y << " " << p.width
                               << "x" << p.height;
    EXPECT_LE(p.x + p.width, std::max(fit.width, 0));
    EXPECT_LE(p.y + p.height, std::max(fit.height, 0));
  }
}

// An area of `width` x `height` inside rows of `pitch` pixels, the pixels
// past each row's end marked so that a write there shows.
struct Area {
  Area(int width, int height, int pitch) : pixels(static_cast<size_t>(pitch) * height, kUntouched) {
    area = {pixels.data(), width, height, pitch};
  }
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * area.pitch + x]; }
  std::vector<uint32_t> pixels;
  PixelArea area;
};

std::vector<uint32_t> NoiseFrame(int width, int height) {
  kit::Random random;
  random.Seed(15);
  std::vector<uint32_t> frame(static_cast<size_t>(width) * height);
  for (uint32_t& pixel : frame) pixel = 0xFF000000u | static_cast<uint32_t>(random.Next() & 0xFFFFFF);
  return frame;
}

TEST(FrameScaler, AtTheFramesOwnSizeACopyPixelForPixel) {
  const std::vector<uint32_t> frame = NoiseFrame(800, 600);
  Area window(800, 600, 800);
  FrameScaler().Draw(frame.data(), 800, 600, window.area);
  EXPECT_EQ(window.pixels, frame);
}

TEST(FrameScaler, AtItsOwnHeightInAWiderWindowExactBetweenBars) {
  const std::vector<uint32_t> frame = NoiseFrame(800, 600);
  Area window(1000, 600, 1000);
  FrameScaler().Draw(frame.data(), 800, 600, window.area);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 1000; ++x) {
      const uint32_t expected = x < 100 || x >= 900 ? kBlack : frame[static_cast<size_t>(y) * 800 + x - 100];
      ASSERT_EQ(window.At(x, y), expected) << x << "," << y;
    }
  }
}

// A frame of one colour stays that colour wherever it is shown, the bars
// are black, and nothing is written past a row's end.
TEST(FrameScaler, BarsBlackAndTheFrameWhereItsPlacementSays) {
  const std::vector<uint32_t> frame(800 * 600, 0xFF3366CCu);
  const int sizes[][3] = {{1920, 1080, 1920}, {1280, 720, 1296}, {1600, 900, 1600}, {800, 1000, 800},
                          {799, 599, 800},    {801, 601, 808},   {333, 1000, 333},  {1000, 333, 1024},
                          {400, 300, 400},    {17, 5, 17},       {2, 1, 4},         {1, 1, 1}};
  for (const auto& size : sizes) {
    Area window(size[0], size[1], size[2]);
    FrameScaler().Draw(frame.data(), 800, 600, window.area);
    const Placement p = FitInto(800, 600, size[0], size[1]);
    for (int y = 0; y < size[1]; ++y) {
      for (int x = 0; x < size[2]; ++x) {
        const bool inside = x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height;
        const uint32_t expected = x >= size[0] ? kUntouched : inside ? 0xFF3366CCu : kBlack;
        ASSERT_EQ(window.At(x, y), expected) << size[0] << "x" << size[1] << " at " << x << "," << y;
      }
    }
  }
}

// Twice the size: each output pixel mixes its two nearest source pixels,
// three quarters and one quarter; the outer ones stay the edge's own.
TEST(FrameScaler, ScaledSmoothlyBetweenPixelCentres) {
  const uint32_t ramp[] = {0xFF000000u, 0xFF000040u, 0xFF000080u, 0xFF0000C0u};
  std::vector<uint32_t> frame;
  for (int y = 0; y < 3; ++y) frame.insert(frame.end(), ramp, ramp + 4);
  Area window(8, 6, 8);
  FrameScaler().Draw(frame.data(), 4, 3, window.area);
  const uint32_t expected[] = {0x00, 0x10, 0x30, 0x50, 0x70, 0x90, 0xB0, 0xC0};
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(window.At(x, y), 0xFF000000u | expected[x]) << x << "," << y;

  // The same down the columns, with the colour in another channel.
  std::vector<uint32_t> column;
  for (int y = 0; y < 3; ++y) column.insert(column.end(), 4, 0xFF000000u | (ramp[y] & 0xFF) << 16);
  FrameScaler().Draw(column.data(), 4, 3, window.area);
  const uint32_t down[] = {0x00, 0x10, 0x30, 0x50, 0x70, 0x80};
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(window.At(x, y), 0xFF000000u | down[y] << 16) << x << "," << y;
}

TEST(FrameScaler, OneScalerFollowsTheWindowThroughSizes) {
  const std::vector<uint32_t> frame = NoiseFrame(800, 600);
  FrameScaler scaler;
  for (const int width : {1920, 640, 800}) {
    Area window(width, width * 3 / 4, width);
    scaler.Draw(frame.data(), 800, 600, window.area);
    Area fresh(width, width * 3 / 4, width);
    FrameScaler().Draw(frame.data(), 800, 600, fresh.area);
    EXPECT_EQ(window.pixels, fresh.pixels) << width;
  }
}

}  // namespace

namespace {

// The filter by its definition, one pixel and one channel at a time: each
// output pixel's centre mapped onto the source's pixel centres, the two
// nearest mixed in 1/256ths, across first and then down, each rounded
// down. The scaler's fast ways (whole rows, the processor's vector units)
// must give these very pixels.
struct Taps {
  std::vector<int> first;
  std::vector<int> weight;
};
Taps ReferenceTaps(int from, int to) {
  Taps taps;
  for (int i = 0; i < to; ++i) {
    int64_t at = std::max<int64_t>((2 * int64_t{i} + 1) * from * 65536 / (2 * int64_t{to}) - 32768, 0);
    int pixel = static_cast<int>(at >> 16), weight = static_cast<int>((at & 0xFFFF) >> 8);
    if (pixel >= from - 1) pixel = std::max(from - 2, 0), weight = from > 1 ? 256 : 0;
    taps.first.push_back(pixel);
    taps.weight.push_back(weight);
  }
  return taps;
}
uint32_t ReferenceMix(uint32_t a, uint32_t b, int weight) {
  uint32_t mixed = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t ca = a >> shift & 0xFF, cb = b >> shift & 0xFF;
    mixed |= ((ca * (256 - weight) + cb * weight) >> 8) << shift;
  }
  return mixed;
}

// The frame scaled into a width x height window by the scaler with `ways`,
// every pixel against the reference.
void ExpectEveryPixel(const std::vector<uint32_t>& frame, VectorWays ways, int width, int height) {
  Area window(width, height, width);
  FrameScaler(ways).Draw(frame.data(), 800, 600, window.area);
  const Placement p = FitInto(800, 600, width, height);
  const Taps across = ReferenceTaps(800, p.width), down = ReferenceTaps(600, p.height);
  auto scaledRow = [&](int row, int x) {
    const uint32_t* source = frame.data() + static_cast<size_t>(row) * 800;
    const int left = across.first[static_cast<size_t>(x)];
    return ReferenceMix(source[left], source[std::min(left + 1, 799)], across.weight[static_cast<size_t>(x)]);
  };
  int wrong = 0;
  for (int y = 0; y < p.height && wrong < 5; ++y) {
    const int top = down.first[static_cast<size_t>(y)];
    for (int x = 0; x < p.width && wrong < 5; ++x) {
      const uint32_t expected =
          ReferenceMix(scaledRow(top, x), scaledRow(std::min(top + 1, 599), x), down.weight[static_cast<size_t>(y)]);
      const uint32_t shown = window.At(p.x + x, p.y + y);
      if (shown != expected) {
        ++wrong;
        ADD_FAILURE() << "vector ways " << static_cast<int>(ways) << ", " << width << "x" << height << " at " << x
                      << "," << y << ": " << std::hex << shown << " instead of " << expected;
      }
    }
  }
}

// Each way the processor has, from plain code up, at sizes that end the
// rows' vector blocks early, late and midway, enlarging and shrinking.
TEST(FrameScaler, EveryPixelAsTheFilterDefinesIt) {
  const std::vector<uint32_t> frame = NoiseFrame(800, 600);
  const int sizes[][2] = {{1920, 1080}, {1000, 720}, {1000, 696}, {1000, 740}, {760, 570}, {600, 540},
                          {1366, 768},  {3840, 2160}, {500, 375}, {401, 300},  {399, 299}, {7, 5}};
  for (const VectorWays ways : {VectorWays::kNone, VectorWays::kAvx2, VectorWays::kAvx512Vbmi})
    if (ways <= ProcessorsVectorWays())
      for (const auto& size : sizes) ExpectEveryPixel(frame, ways, size[0], size[1]);
}

}  // namespace

namespace {

// Every processor there could be, as the four features that matter: the
// AVX-512 way only with all of AVX-512F, BW and VBMI and with AVX2 (an
// AVX-512 processor without VBMI, such as Skylake-X, would fault on the
// byte permutations); AVX2 alone without them; plain code without AVX2.
TEST(VectorWaysFor, EveryCombinationOfFeatures) {
  for (int bits = 0; bits < 16; ++bits) {
    kit::ProcessorFeatures features;
    features.avx2 = bits & 1;
    features.avx512f = bits & 2;
    features.avx512bw = bits & 4;
    features.avx512vbmi = bits & 8;
    const VectorWays expected = !features.avx2 ? VectorWays::kNone
                                : bits == 15   ? VectorWays::kAvx512Vbmi
                                               : VectorWays::kAvx2;
    EXPECT_EQ(kit::VectorWaysFor(features), expected)
        << "avx2 " << features.avx2 << ", avx512f " << features.avx512f << ", avx512bw " << features.avx512bw
        << ", avx512vbmi " << features.avx512vbmi;
  }
}

}  // namespace

namespace {

// The AVX-512 way's tables, checked on every processor: its blocks of
// sixteen, through a plain stand-in for its permutations over the very same
// tables, give the filter's pixels, from rows enlarged (every block
// permuted, the last one reaching the row's end, where the edge column
// weighs 256 on the last pixel) and shrunk (a block whose sources lie one
// past the sixteen it loads is left to the other ways). The instructions
// themselves run in EveryPixelAsTheFilterDefinesIt where the processor has
// them.
TEST(FrameScaler, TheWidestWaysTablesGiveTheFiltersPixels) {
  kit::Random random;
  random.Seed(31);
  const int sizes[][2] = {{800, 1920}, {800, 1440}, {800, 1024}, {800, 1000}, {800, 800}, {800, 801},
                          {800, 799},  {800, 790},  {800, 760},  {800, 400},  {16, 48},   {16, 17},
                          {17, 32},    {20, 32},    {31, 40},    {15, 64}};
  for (const auto& size : sizes) {
    const int from = size[0], to = size[1];
    std::vector<uint32_t> row(static_cast<size_t>(from));
    for (uint32_t& pixel : row) pixel = random.Next();
    std::vector<uint32_t> out(static_cast<size_t>(to), kUntouched);
    const int covered = kit::ScaleAcrossAsAvx512(row.data(), from, to, out.data());
    // Enlarged by a fourteenth or more (sixteen outputs then sample at most
    // fifteen sources and the next), every whole block; what is left is the
    // narrower ways' work.
    if (14 * to >= 15 * from && from >= 16) {
      EXPECT_EQ(covered, to / 16 * 16) << from << " to " << to;
    }
    ASSERT_LE(covered, to);
    const Taps taps = ReferenceTaps(from, to);
    for (int x = 0; x < covered; ++x) {
      const int left = taps.first[static_cast<size_t>(x)];
      const uint32_t expected =
          ReferenceMix(row[static_cast<size_t>(left)], row[static_cast<size_t>(std::min(left + 1, from - 1))],
                       taps.weight[static_cast<size_t>(x)]);
      ASSERT_EQ(out[static_cast<size_t>(x)], expected) << from << " to " << to << " at " << x;
    }
    for (int x = covered; x < to; ++x) ASSERT_EQ(out[static_cast<size_t>(x)], kUntouched) << from << " to " << to;
  }
}

}  // namespace
