// The back buffer: the kit's pixels (kit/frame/pixel.h), rows top to
// bottom, no padding: the surface's own, or memory it is lent (the frame a
// window shows from), so that a finished frame needs no copy to be shown.
//
// The rule of owed rows. Each row either holds what it shows, or is owed
// one thing instead: the fill (Fill, a whole-surface clear), or a copy of
// the same row of the memory drawn in before (a move from lent memory to
// other lent memory). Then:
//   - reading a row, by any accessor, first pays what it is owed, so a
//     reader always sees the pixels as they stand; paying changes nothing a
//     reader can tell, so const readers pay too;
//   - a row about to be overwritten from its first pixel to its last
//     (RowToOverwrite, a full-width copy or clear) is forgiven what it is
//     owed, so a frame that starts with a clear and then a full-screen
//     picture writes each pixel once;
//   - any other write is a read first: the rest of the row gets what it is
//     owed;
//   - a move into lent memory makes every row that owes nothing owe a copy
//     of the memory before, which must stay readable until the next move
//     (platform.h says when lent memory goes); every move first pays the
//     copies still owed from that memory, and a move back into the
//     surface's own pixels moves everything at once.
// A window that shows its frames from one buffer after another (as under
// Wayland) so costs no copy for a frame that starts with a clear.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kit/types/types.h"

namespace kit {

class Surface {
 public:
  Surface() = default;
  Surface(const Surface& other) { *this = other; }   // a copy has pixels of its own
  Surface& operator=(const Surface& other);
  void Resize(int width, int height);            // black, in pixels of its own
  // Moves the pixels into the memory given (width x height, rows end to end)
  // and draws there from then on; null: back into pixels of its own, at once.
  void UseMemory(uint32_t* pixels);
  int width() const { return width_; }
  int height() const { return height_; }
  uint32_t* data() { return PayEveryRow(); }
  const uint32_t* data() const { return PayEveryRow(); }
  uint32_t* row(int y) { return PaidRow(y); }
  const uint32_t* row(int y) const { return PaidRow(y); }
  // A row that the caller overwrites from its first pixel to its last: what
  // it is owed is forgiven.
  uint32_t* RowToOverwrite(int y);
  void Fill(uint32_t argb);
  void FillRect(const KitRect& rect, uint32_t argb);  // clipped

 private:
  enum RowDebt : uint8_t { kNothing = 0, kFill = 1, kCopy = 2 };   // what a row is owed

  uint32_t* PayEveryRow() const;
  uint32_t* PaidRow(int y) const {
    if (rowsOwing_ && owed_[static_cast<size_t>(y)] != kNothing) Pay(y);
    return pixels_ + static_cast<size_t>(y) * width_;
  }
  void Pay(int y) const;
  void PayCopies() const;                        // before copiedFrom_ goes

  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> own_;
  uint32_t* pixels_ = nullptr;                   // own_'s or lent; paid into by const readers
  mutable std::vector<RowDebt> owed_;            // per row: nothing, the fill, or a copy from copiedFrom_
  mutable int rowsOwing_ = 0;
  uint32_t fill_ = 0;
  const uint32_t* copiedFrom_ = nullptr;         // the memory drawn in before pixels_
};

}  // namespace kit
