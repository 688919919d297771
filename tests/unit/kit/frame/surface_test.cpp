// The back buffer's deferred fill: whatever way a row is reached, it shows
// the fill it is owed, and a full-width picture drawn over it leaves no
// trace of the fill, wherever it lies.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "kit/image/image.h"
#include "kit/frame/surface.h"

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

// A rectangle cleared over rows that are owed something (a fill, or a copy
// from the memory lent before): the rest of each row still gets what it is
// owed, wherever the rectangle starts and ends; only a rectangle as wide as
// the surface makes the debt go.
TEST(Surface, AClearedRectangleLeavesTheRestOfItsRowsWhatTheyAreOwed) {
  constexpr int kWidth = 5, kHeight = 3;
  const KitRect rects[] = {
      {0, 0, 2, 2},  {-4, 1, 3, 3}, {2, 0, 5, 3}, {3, 1, 9, 2}, {1, 1, 4, 2}, {0, 1, 5, 2}, {-1, -1, 6, 9},
  };
  for (const bool owedCopy : {false, true}) {
    for (const KitRect& rect : rects) {
      SCOPED_TRACE(testing::Message() << (owedCopy ? "owed a copy" : "owed a fill") << ", " << rect.left << ","
                                      << rect.top << " to " << rect.right << "," << rect.bottom);
      kit::Surface surface = Painted(kWidth, kHeight);
      std::vector<uint32_t> first(kWidth * kHeight), second(kWidth * kHeight, 0xDEADBEEFu);
      if (owedCopy) {
        surface.UseMemory(first.data());
        surface.Fill(kFill);
        surface.data();
        surface.UseMemory(second.data());   // every row owes a copy of the first memory
      } else {
        surface.Fill(kFill);
      }
      surface.FillRect(rect, kPicture);
      std::vector<uint32_t> expected;
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
          expected.push_back(x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom ? kPicture : kFill);
      EXPECT_EQ(Pixels(surface), expected);
    }
  }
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

// A surface drawing in lent memory: the pixels move there and back, a fill
// still owed moves with them, and a copy never shares the lent memory.
TEST(Surface, LentMemoryKeepsThePixelsAndTheOwedFill) {
  kit::Surface surface;
  surface.Resize(4, 3);
  surface.FillRect({0, 0, 4, 1}, 0xFF112233u);
  surface.Fill(0xFF445566u);
  std::vector<uint32_t> lent(12, 0xDEADBEEFu);
  surface.UseMemory(lent.data());
  surface.RowToOverwrite(1)[0] = 0xFF010101u;
  EXPECT_EQ(surface.data(), lent.data());
  EXPECT_EQ(lent[0], 0xFF445566u);
  EXPECT_EQ(lent[4], 0xFF010101u);

  const kit::Surface copy = surface;
  EXPECT_NE(copy.data(), lent.data());
  EXPECT_EQ(std::vector<uint32_t>(copy.data(), copy.data() + 12), lent);

  surface.FillRect({0, 2, 4, 3}, 0xFF777777u);
  surface.UseMemory(nullptr);
  EXPECT_NE(surface.data(), lent.data());
  EXPECT_EQ(std::vector<uint32_t>(surface.data(), surface.data() + 12), lent);
  EXPECT_EQ(surface.row(2)[3], 0xFF777777u);
}

// From one lent memory to another (a window showing one buffer after
// another), rows are copied only as they are touched, and not at all when a
// fill comes first; the memory before that may go at the next move.
TEST(Surface, LentToLentCopiesOnlyTheRowsTouched) {
  kit::Surface surface;
  surface.Resize(2, 3);
  std::vector<uint32_t> first(6, 0xFF000001u), second(6, 0xDEADBEEFu), third(6, 0xDEADBEEFu);
  surface.UseMemory(first.data());
  surface.Fill(0xFF000001u);
  surface.data();
  surface.UseMemory(second.data());
  EXPECT_EQ(second, std::vector<uint32_t>(6, 0xDEADBEEFu)) << "copied before any row was touched";
  surface.row(0)[0] = 0xFF000002u;
  EXPECT_EQ(second[1], 0xFF000001u);
  EXPECT_EQ(second[2], 0xDEADBEEFu);

  // Rows 1 and 2 still come from the first memory: they are moved before it goes.
  surface.UseMemory(third.data());
  std::fill(first.begin(), first.end(), 0xBADBADu);
  const uint32_t* shown = surface.data();
  EXPECT_EQ(std::vector<uint32_t>(shown, shown + 6),
            (std::vector<uint32_t>{0xFF000002u, 0xFF000001u, 0xFF000001u, 0xFF000001u, 0xFF000001u, 0xFF000001u}));

  std::fill(third.begin(), third.end(), 0xDEADBEEFu);   // marked, to see what is written there
  surface.UseMemory(second.data());
  surface.Fill(0xFF000003u);
  surface.UseMemory(third.data());   // a fill is owed, not a copy
  EXPECT_EQ(third[0], 0xDEADBEEFu);
  EXPECT_EQ(surface.data()[5], 0xFF000003u);
}
