#include "kit/surface.h"

#include <algorithm>

namespace kit {

void Surface::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.assign(static_cast<size_t>(width_) * height_, 0xFF000000u);
}

void Surface::Fill(uint32_t argb) { std::fill(pixels_.begin(), pixels_.end(), argb); }

void Surface::FillRect(const KitRect& rect, uint32_t argb) {
  const int left = std::max(rect.left, 0);
  const int top = std::max(rect.top, 0);
  const int right = std::min(rect.right, width_);
  const int bottom = std::min(rect.bottom, height_);
  for (int y = top; y < bottom; ++y) std::fill(row(y) + left, row(y) + std::max(left, right), argb);
}

}  // namespace kit
