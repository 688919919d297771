#include "kit/frame/surface.h"

#include <algorithm>

namespace kit {

void Surface::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  own_.assign(static_cast<size_t>(width_) * height_, 0xFF000000u);
  pixels_ = own_.data();
  owed_.assign(static_cast<size_t>(height_), kNothing);
  rowsOwing_ = 0;
  copiedFrom_ = nullptr;
}

Surface& Surface::operator=(const Surface& other) {
  if (this == &other) return *this;
  other.PayCopies();   // the copy owes fills only: it has no lent memory
  width_ = other.width_;
  height_ = other.height_;
  own_.assign(other.pixels_, other.pixels_ + static_cast<size_t>(width_) * height_);
  pixels_ = own_.data();
  owed_ = other.owed_;
  rowsOwing_ = other.rowsOwing_;
  fill_ = other.fill_;
  copiedFrom_ = nullptr;
  return *this;
}

void Surface::UseMemory(uint32_t* pixels) {
  uint32_t* target = pixels ? pixels : own_.data();
  if (target == pixels_) return;
  // The memory drawn in before may go now: its copies are paid. Rows owed
  // the fill stay owed it.
  PayCopies();
  if (!pixels) {
    // The lent memory is about to go: everything moves out now.
    std::copy(pixels_, pixels_ + static_cast<size_t>(width_) * height_, target);
    pixels_ = target;
    return;
  }
  // Into lent memory: each row that owes nothing is owed a copy from the
  // memory drawn in so far, which stays readable until the next move.
  for (RowDebt& owed : owed_) {
    if (owed != kNothing) continue;
    owed = kCopy;
    ++rowsOwing_;
  }
  copiedFrom_ = pixels_;
  pixels_ = target;
}

void Surface::Fill(uint32_t argb) {
  fill_ = argb;
  std::fill(owed_.begin(), owed_.end(), kFill);
  rowsOwing_ = height_;
}

void Surface::FillRect(const KitRect& rect, uint32_t argb) {
  const int left = std::max(rect.left, 0);
  const int top = std::max(rect.top, 0);
  const int right = std::min(rect.right, width_);
  const int bottom = std::min(rect.bottom, height_);
  if (left >= right) return;
  // Only a rectangle as wide as the surface overwrites whole rows; any other
  // leaves the rest of each row what it is owed.
  for (int y = top; y < bottom; ++y) {
    uint32_t* pixels = left == 0 && right == width_ ? RowToOverwrite(y) : row(y);
    std::fill(pixels + left, pixels + right, argb);
  }
}

uint32_t* Surface::RowToOverwrite(int y) {
  if (rowsOwing_ && owed_[static_cast<size_t>(y)] != kNothing) {
    owed_[static_cast<size_t>(y)] = kNothing;
    --rowsOwing_;
  }
  return pixels_ + static_cast<size_t>(y) * width_;
}

uint32_t* Surface::PayEveryRow() const {
  for (int y = 0; rowsOwing_ && y < height_; ++y) PaidRow(y);
  return pixels_;
}

void Surface::Pay(int y) const {
  RowDebt& owed = owed_[static_cast<size_t>(y)];
  uint32_t* pixels = pixels_ + static_cast<size_t>(y) * width_;
  if (owed == kFill) {
    std::fill(pixels, pixels + width_, fill_);
  } else {
    const uint32_t* from = copiedFrom_ + static_cast<size_t>(y) * width_;
    std::copy(from, from + width_, pixels);
  }
  owed = kNothing;
  --rowsOwing_;
}

void Surface::PayCopies() const {
  for (int y = 0; rowsOwing_ && y < height_; ++y)
    if (owed_[static_cast<size_t>(y)] == kCopy) Pay(y);
}

}  // namespace kit
