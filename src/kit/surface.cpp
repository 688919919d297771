/*
 * Keeps the account of a deferred fill: Fill marks every row, and WriteFill or RowToOverwrite
 * clears a row's mark. unfilledRows_ must equal the number of marks, since at zero the accessors
 * skip them.
 */
#include "kit/surface.h"

#include <algorithm>

namespace kit {

void Surface::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<size_t>(width_) * height_, 0xFF000000u);
  unfilled_.assign(static_cast<size_t>(height_), 0);
  unfilledRows_ = 0;
}

void Surface::Fill(uint32_t argb) {
  fill_ = argb;
  std::fill(unfilled_.begin(), unfilled_.end(), 1);
  unfilledRows_ = height_;
}

void Surface::FillRect(const KitRect& rect, uint32_t argb) {
  const int left = std::max(rect.left, 0);
  const int top = std::max(rect.top, 0);
  const int right = std::min(rect.right, width_);
  const int bottom = std::min(rect.bottom, height_);
  // With left 900 and right 800, std::fill would run past its end; an empty height merely skips
  // the loop.
  if (left >= right) return;
  for (int y = top; y < bottom; ++y) {
    // A partial row needs its owed fill written first, as the pixels beside the rectangle still
    // show it.
    uint32_t* pixels = left == 0 && right == width_ ? RowToOverwrite(y) : row(y);
    std::fill(pixels + left, pixels + right, argb);
  }
}

uint32_t* Surface::RowToOverwrite(int y) {
  if (unfilledRows_ && unfilled_[static_cast<size_t>(y)]) {
    unfilled_[static_cast<size_t>(y)] = 0;
    --unfilledRows_;
  }
  return pixels_.data() + static_cast<size_t>(y) * width_;
}

uint32_t* Surface::Settled() const {
  for (int y = 0; unfilledRows_ && y < height_; ++y) SettledRow(y);
  return pixels_.data();
}

// For marked rows only, or the count goes wrong.
void Surface::WriteFill(int y) const {
  unfilled_[static_cast<size_t>(y)] = 0;
  --unfilledRows_;
  uint32_t* pixels = pixels_.data() + static_cast<size_t>(y) * width_;
  std::fill(pixels, pixels + width_, fill_);
}

}  // namespace kit
