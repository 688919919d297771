// Drawing images: clipping on every edge and at any int position, the
// opaque copy, the alpha blend with its rounding, and DrawGraph's handles.
#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kit/image/image.h"
#include "kit/kit_parts.h"
#include "kit/kit.h"
#include "kit/frame/surface.h"

namespace {

// Each test draws an image onto a target of one known colour and compares the pixels with a result
// worked out separately. Expected applies the blend rule to a single pixel, and ExpectedTarget
// uses it to build the whole picture that DrawImage should leave, including clipping. RowCases
// supplies an image whose rows differ in their alpha, with or without the row data that
// MeasureAlpha fills in. The DrawGraph test works on the shared back buffer and image store, so it
// keeps a copy of the buffer and puts it back at the end.
constexpr uint32_t kBackground = 0xFF203040u;

// Nothing is masked, so each part must lie in 0 to 255 or it would spill into the channel above
// it.
uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

// What one pixel should become, written straight from the rule:
// out = (src * a + dst * (255 - a)) / 255 rounded, and always opaque.
uint32_t Expected(uint32_t src, uint32_t dst, bool useAlpha) {
  // The source alpha is ignored here: a clear white 0x00FFFFFF comes out as 0xFFFFFFFF.
  if (!useAlpha) return src | 0xFF000000u;
  const uint32_t a = src >> 24;
  uint32_t out = 0xFF000000u;
  for (int shift : {16, 8, 0}) {
    const uint32_t s = src >> shift & 0xFF;
    const uint32_t d = dst >> shift & 0xFF;
    // Adding 127 before dividing by 255 rounds to the nearest value; as 255 is odd there are no
    // ties. White at alpha 128 over black gives (255 * 128 + 127) / 255 = 128, the 0x80 that
    // ZeroHalfAndFullAlpha expects.
    out |= (s * a + d * (255 - a) + 127) / 255 << shift;
  }
  return out;
}

// The pixel count is not checked against the sides, which lets a test build inconsistent images.
// With measure off, the row data stays as a new Image has it.
kit::Image MakeImage(int width, int height, std::vector<uint32_t> pixels, bool measure = true) {
  kit::Image image;
  image.width = width;
  image.height = height;
  image.pixels = std::move(pixels);
  if (measure) kit::MeasureAlpha(&image);
  return image;
}

// Six by four, each row a different case for the blitter: opaque, runs of
// every kind, clear, and runs again; every pixel a different colour.
kit::Image RowCases(bool measure) {
  // The last row starts with a clear pixel and then has alpha 1, so its blending bounds must begin
  // at column 1 and not later.
  const uint32_t alphas[4][6] = {
      {255, 255, 255, 255, 255, 255},
      {255, 255, 0, 0, 128, 255},
      {0, 0, 0, 0, 0, 0},
      {0, 1, 254, 255, 0, 128},
  };
  std::vector<uint32_t> pixels;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) pixels.push_back(Argb(alphas[y][x], 40 * x + 10, 60 * y + 5, 255 - 9 * (x + y)));
  return MakeImage(6, 4, std::move(pixels), measure);
}

// The fill may still be owed when drawing starts, so tests using this target also cover drawing
// over rows not yet written.
kit::Surface MakeTarget(int width, int height) {
  kit::Surface target;
  target.Resize(width, height);
  target.Fill(kBackground);
  return target;
}

// The whole target as it should be after drawing at (x, y), pixel by pixel.
std::vector<uint32_t> ExpectedTarget(int width, int height, int x, int y, const kit::Image& image, bool useAlpha) {
  std::vector<uint32_t> out;
  // The counters are long long because the positions reach the ends of int: 0 - INT_MIN is
  // 2147483648, which an int cannot hold.
  for (long long ty = 0; ty < height; ++ty) {
    for (long long tx = 0; tx < width; ++tx) {
      const long long ix = tx - x;
      const long long iy = ty - y;
      const bool covered = ix >= 0 && ix < image.width && iy >= 0 && iy < image.height;
      out.push_back(covered ? Expected(image.pixels[iy * image.width + ix], kBackground, useAlpha) : kBackground);
    }
  }
  return out;
}

std::vector<uint32_t> Pixels(const kit::Surface& surface) {
  return std::vector<uint32_t>(surface.data(), surface.data() + surface.width() * surface.height());
}

TEST(DrawImage, ClipsOnEveryEdgeAtAnyPosition) {
  const struct {
    const char* name;
    int x, y;
  } positions[] = {
      {"inside", 2, 2},
      {"over the left edge", -2, 1},
      {"over the right edge", 7, 1},
      {"over the top edge", 1, -3},
      {"over the bottom edge", 1, 6},
      {"over the top-left corner", -5, -3},
      {"over the bottom-right corner", 9, 7},
      {"just off the left", -6, 0},
      {"just off the right", 10, 0},
      {"just off the top", 0, -4},
      {"just off the bottom", 0, 8},
      {"far off the left and top", INT_MIN, INT_MIN},
      {"far off the right and bottom", INT_MAX, INT_MAX},
      {"far left, in rows", INT_MIN, 0},
      {"far below, in columns", 0, INT_MAX},
      {"near the largest int", INT_MAX - 3, INT_MAX - 2},
  };
  for (bool measured : {true, false}) {          // a hand-made image without row data draws the same
    const kit::Image image = RowCases(measured);
    for (auto [width, height] : {std::pair{10, 8}, std::pair{4, 3}}) {  // the small target clips both sides
      for (const auto& p : positions) {
        // Every position runs in both modes, since clipping has to skip the same source pixels
        // whether they are blended or copied.
        for (bool useAlpha : {false, true}) {
          SCOPED_TRACE(std::string(p.name) + " on " + std::to_string(width) + " x " + std::to_string(height) +
                       (useAlpha ? ", blended" : ", opaque") + (measured ? "" : ", rows not measured"));
          kit::Surface target = MakeTarget(width, height);
          kit::DrawImage(target, p.x, p.y, image, useAlpha);
          EXPECT_EQ(Pixels(target), ExpectedTarget(width, height, p.x, p.y, image, useAlpha));
        }
      }
    }
  }
}

TEST(DrawImage, BlendsEveryAlphaRoundedAndOpaque) {
  const struct {
    uint32_t src, dst;
  } pairs[] = {
      {0xFFFFFF, 0x000000},
      {0x000000, 0xFFFFFF},
      {0xC86407, 0x0AFA80},
  };
  for (const auto& pair : pairs) {
    std::vector<uint32_t> pixels;
    // The alpha equals the column, so column a of the target shows the result for alpha a.
    for (uint32_t a = 0; a < 256; ++a) pixels.push_back(a << 24 | pair.src);
    const kit::Image image = MakeImage(256, 1, pixels);
    kit::Surface target;
    target.Resize(256, 1);
    // The target gets an opaque version of dst, while Expected is given it without alpha; that
    // makes no difference, as Expected never reads the alpha of dst.
    target.Fill(0xFF000000u | pair.dst);
    kit::DrawImage(target, 0, 0, image, true);
    for (uint32_t a = 0; a < 256; ++a)
      ASSERT_EQ(target.data()[a], Expected(pixels[a], pair.dst, true)) << "alpha " << a << " src " << pair.src;
  }
}

TEST(DrawImage, ZeroHalfAndFullAlpha) {
  const kit::Image image = MakeImage(3, 1, {0x00FFFFFFu, 0x80FFFFFFu, 0xFFFFFFFFu});
  kit::Surface target;
  target.Resize(3, 1);                                     // black
  kit::DrawImage(target, 0, 0, image, true);
  EXPECT_EQ(Pixels(target), (std::vector<uint32_t>{0xFF000000u, 0xFF808080u, 0xFFFFFFFFu}));
  kit::DrawImage(target, 0, 0, image, false);              // the whole rectangle, opaque
  EXPECT_EQ(Pixels(target), (std::vector<uint32_t>{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}));
}

TEST(DrawImage, MeasuresRowsAndOpacity) {
  const kit::Image rows = RowCases(true);
  EXPECT_FALSE(rows.opaque);
  EXPECT_EQ(rows.rows, (std::vector<kit::RowAlpha>{kit::RowAlpha::Opaque, kit::RowAlpha::Mixed,
                                                    kit::RowAlpha::Clear, kit::RowAlpha::Mixed}));
  // Blending starts at a row's first pixel that is not clear and ends after its last.
  const std::vector<std::pair<int, int>> bounds = {{0, 6}, {0, 6}, {0, 0}, {1, 6}};
  // This must stop the test on a mismatch, because the loop below indexes both lists by the same
  // row.
  ASSERT_EQ(rows.bounds.size(), bounds.size());
  for (size_t y = 0; y < bounds.size(); ++y)
    EXPECT_EQ(std::pair(rows.bounds[y].begin, rows.bounds[y].end), bounds[y]) << "row " << y;
  EXPECT_TRUE(MakeImage(2, 2, std::vector<uint32_t>(4, 0xFF123456u)).opaque);
}

TEST(DrawImage, EmptyOrInconsistentImagesDrawNothing) {
  kit::Image empty;
  // It claims sixteen pixels and holds one, so drawing by the sides alone would read past the end
  // of the vector.
  kit::Image wrongSize = MakeImage(4, 4, {0xFFFFFFFFu});
  kit::Image negative = MakeImage(-1, -1, {0xFFFFFFFFu});  // -1 x -1 wraps to 1 as a size_t product
  for (const kit::Image* image : {&empty, &wrongSize, &negative}) {
    kit::Surface target = MakeTarget(4, 4);
    kit::DrawImage(target, 0, 0, *image, true);
    kit::DrawImage(target, 0, 0, *image, false);
    EXPECT_EQ(Pixels(target), std::vector<uint32_t>(16, kBackground));
  }
}

TEST(DrawGraph, DrawsKnownHandlesOnly) {
  // A copy, not a reference: the lines below resize and fill the shared buffer, and later users
  // should find it as it was.
  const kit::Surface saved = kit::TheBackBuffer();
  kit::Surface& back = kit::TheBackBuffer();
  back.Resize(10, 8);
  back.Fill(kBackground);

  const int handle = kit::TheImageStore().Add(RowCases(true));
  // Read after Add so that the new image is counted; handles from this number on are expected to
  // be unknown.
  const int unknown = static_cast<int>(kit::TheImageStore().count());
  for (int none : {-1, unknown, unknown + 100, INT_MAX, INT_MIN}) {
    EXPECT_EQ(DrawGraph(0, 0, none, 1), -1) << none;
    EXPECT_EQ(DrawGraph(0, 0, none, 0), -1) << none;
  }
  EXPECT_EQ(Pixels(back), std::vector<uint32_t>(80, kBackground));

  EXPECT_EQ(DrawGraph(-1, 5, handle, 1), 0);
  // At (-1, 5) the image loses its first column on the left and its last row at the bottom, so a
  // known handle is clipped as in DrawImage.
  EXPECT_EQ(Pixels(back), ExpectedTarget(10, 8, -1, 5, RowCases(true), true));
  back = saved;
}

}  // namespace
