// The back buffer's deferred fill: whatever way a row is reached, it shows
// the fill it is owed, and a full-width picture drawn over it leaves no
// trace of the fill, wherever it lies.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "kit/image.h"
#include "kit/surface.h"

namespace {

constexpr uint32_t kOld = 0xFF112233u, kFill = 0xFF000000u, kPicture = 0xFFA0B0C0u;

kit::Surface Painted(int width, int height) {
  kit::Surface surface;
  surface.Resize(width, height);
  surface.FillRect({0, 0, width, height}, kOld);  // written at once: no fill owed
  return surface;
}

std::vector<uint32_t> Pixels(const kit::Surface& surface) {
  return {surface.data(), surface.data() + surface.width() * surface.height()};
}

TEST(Surface, OwedFillShowsThroughEveryAccessor) {
  kit::Surface surface = Painted(5, 3);
  surface.Fill(kFill);
  EXPECT_EQ(surface.row(1)[4], kFill);
  const kit::Surface copy = surface;             // a copy owes the same fill
  EXPECT_EQ(Pixels(copy), std::vector<uint32_t>(15, kFill));
  EXPECT_EQ(Pixels(surface), std::vector<uint32_t>(15, kFill));
}

TEST(Surface, PartialFillRectWritesTheOwedFillAroundIt) {
  kit::Surface surface = Painted(4, 2);
  surface.Fill(kFill);
  surface.FillRect({1, 0, 3, 1}, kPicture);
  EXPECT_EQ(Pixels(surface), (std::vector<uint32_t>{kFill, kPicture, kPicture, kFill, kFill, kFill, kFill, kFill}));
}

TEST(Surface, RowToOverwriteDropsOnlyThatRowsFill) {
  kit::Surface surface = Painted(2, 3);
  surface.Fill(kFill);
  uint32_t* row = surface.RowToOverwrite(1);
  row[0] = row[1] = kPicture;
  EXPECT_EQ(Pixels(surface), (std::vector<uint32_t>{kFill, kFill, kPicture, kPicture, kFill, kFill}));
}

// A full-width opaque picture at several heights, over a fill: rows it
// covers show it, the others the fill, never the old pixels.
TEST(Surface, FullWidthPictureOverAFill) {
  kit::Image picture;
  picture.width = 3;
  picture.height = 2;
  picture.pixels.assign(6, kPicture);
  kit::MeasureAlpha(&picture);
  for (const int y : {-3, -1, 0, 2, 3, 4}) {
    for (const bool useAlpha : {false, true}) {
      kit::Surface surface = Painted(3, 4);
      surface.Fill(kFill);
      kit::DrawImage(surface, 0, y, picture, useAlpha);
      for (int row = 0; row < 4; ++row) {
        const uint32_t expected = row >= y && row < y + 2 ? kPicture : kFill;
        for (int x = 0; x < 3; ++x) EXPECT_EQ(surface.row(row)[x], expected) << "y " << y << " row " << row;
      }
    }
  }
}

}  // namespace
