// The back buffer: ARGB8888 pixels, rows top to bottom, no padding.
//
// A fill of the whole surface is written row by row when a row is first
// touched, and not at all for rows that a full-width copy overwrites first:
// a frame that starts with a clear and then a full-screen picture writes
// each pixel once. Every accessor hands out the pixels as they stand, the
// fill included.
//
// The pixels are the surface's own, or memory it is lent (the frame a
// window shows from), so that a finished frame needs no copy to be shown.
// Moved from lent memory to other lent memory, a row is copied over when it
// is first touched, and not at all when a fill or a full-width copy comes
// first: a window that shows its frames from one buffer after another (as
// under Wayland) costs no copy for a frame that starts with a clear.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/kit.h"

namespace kit {

class Surface {
 public:
  Surface() = default;
  Surface(const Surface& other) { *this = other; }   // a copy has pixels of its own
  Surface& operator=(const Surface& other);
  void Resize(int width, int height);            // black, in pixels of its own
  // Moves the pixels into the memory given (width x height, rows end to end)
  // and draws there from then on; null: back into pixels of its own, at once.
  // Lent memory that is moved away from must stay readable until the next
  // call, or until data(): rows are copied from it as they are touched.
  void UseMemory(uint32_t* pixels);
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
    if (owedRows_ && owed_[static_cast<size_t>(y)]) WriteOwed(y);
    return pixels_ + static_cast<size_t>(y) * width_;
  }
  void WriteOwed(int y) const;
  void WriteOwedCopies() const;

  enum Owed : uint8_t { kNothing = 0, kFill = 1, kCopy = 2 };

  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> own_;
  // own_'s or lent. Written through by const readers: reading a row writes
  // what it is owed, which changes nothing that a reader can tell.
  uint32_t* pixels_ = nullptr;
  mutable std::vector<uint8_t> owed_;            // per row: the fill, or a copy from copiedFrom_
  mutable int owedRows_ = 0;
  uint32_t fill_ = 0;
  const uint32_t* copiedFrom_ = nullptr;         // the memory lent before pixels_
};

}  // namespace kit
