// The back buffer: ARGB8888 pixels, rows top to bottom, no padding.
//
// A fill of the whole surface is written row by row when a row is first
// touched, and not at all for rows that a full-width copy overwrites first:
// a frame that starts with a clear and then a full-screen picture writes
// each pixel once. Every accessor hands out the pixels as they stand, the
// fill included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/kit.h"

namespace kit {

class Surface {
 public:
  void Resize(int width, int height);            // black
  int width() const { return width_; }
  int height() const { return height_; }
  uint32_t* data() { return Settled(); }
  const uint32_t* data() const { return Settled(); }
  uint32_t* row(int y) { return SettledRow(y); }
  const uint32_t* row(int y) const { return SettledRow(y); }
  // A row that the caller overwrites from its first pixel to its last: a
  // fill still to be written there is dropped instead.
  uint32_t* RowToOverwrite(int y);
  void Fill(uint32_t argb);
  void FillRect(const KitRect& rect, uint32_t argb);  // clipped

 private:
  uint32_t* Settled() const;
  uint32_t* SettledRow(int y) const {
    if (unfilledRows_ && unfilled_[static_cast<size_t>(y)]) WriteFill(y);
    return pixels_.data() + static_cast<size_t>(y) * width_;
  }
  void WriteFill(int y) const;

  int width_ = 0;
  int height_ = 0;
  // Mutable: reading a row writes the fill it is owed, which changes nothing
  // that a reader can tell.
  mutable std::vector<uint32_t> pixels_;
  mutable std::vector<uint8_t> unfilled_;        // per row: the fill is owed
  mutable int unfilledRows_ = 0;
  uint32_t fill_ = 0;
};

}  // namespace kit
