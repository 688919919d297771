// Drawing images onto the back buffer: an opaque copy, or an alpha blend
// that copies opaque rows and skips clear ones. Runs on every frame.
#include <algorithm>
#include <cstring>

#include "kit/frame/blend.h"
#include "kit/image/image.h"

namespace kit {
namespace {

// The part of an image that lands on the target, in both coordinate systems.
struct Span {
  int targetX, targetY;
  int imageX, imageY;
  int width, height;
};

// Clips in 64 bits, so that any int position and size is safe.
bool ClipToTarget(const Surface& target, int x, int y, const Image& image, Span* span) {
  const long long left = std::max<long long>(x, 0);
  const long long top = std::max<long long>(y, 0);
  const long long right = std::min<long long>(static_cast<long long>(x) + image.width, target.width());
  const long long bottom = std::min<long long>(static_cast<long long>(y) + image.height, target.height());
  if (left >= right || top >= bottom) return false;
  *span = {static_cast<int>(left),         static_cast<int>(top),
           static_cast<int>(left - x),     static_cast<int>(top - y),
           static_cast<int>(right - left), static_cast<int>(bottom - top)};
  return true;
}

constexpr uint32_t kAlphaMask = 0xFF000000u;

void CopyRow(uint32_t* dst, const uint32_t* src, int count) {
  std::memcpy(dst, src, static_cast<size_t>(count) * sizeof *dst);
}

// The target and the image never overlap; saying so lets the compiler
// vectorise the loop (this file is built with -O3: GCC's -O2 cost model
// declines).
void CopyRowForcingAlpha(uint32_t* __restrict dst, const uint32_t* __restrict src, int count) {
  for (int i = 0; i < count; ++i) dst[i] = src[i] | kAlphaMask;
}

// An opaque image as wide as the target: its rows and the target's lie end to
// end, and one copy of the block beats a copy per row.
void CopyWholeRows(Surface& target, const Span& span, const Image& image) {
  for (int row = 0; row < span.height; ++row) target.RowToOverwrite(span.targetY + row);
  CopyRow(target.RowToOverwrite(span.targetY), image.pixels.data() + static_cast<size_t>(span.imageY) * image.width,
          span.width * span.height);
}

RowAlpha RowKind(const Image& image, int y) {
  return image.rows.size() == static_cast<size_t>(image.height) ? image.rows[static_cast<size_t>(y)]
                                                                 : RowAlpha::Mixed;
}

// Blends the part of a row between its clear ends.
void BlendRow(uint32_t* dst, const uint32_t* src, int imageX, int width, const Image& image, int imageY) {
  int begin = 0, end = width;
  if (image.bounds.size() == static_cast<size_t>(image.height)) {
    const RowBounds& bounds = image.bounds[static_cast<size_t>(imageY)];
    begin = std::max(bounds.begin - imageX, 0);
    end = std::min(bounds.end - imageX, width);
  }
  if (begin < end) blend::BlendByAlpha(dst + begin, src + begin, end - begin);
}

}  // namespace

void DrawImage(Surface& target, int x, int y, const Image& image, bool useAlpha) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
    return;
  Span span;
  if (!ClipToTarget(target, x, y, image, &span)) return;

  // A copy across the target's whole width overwrites its row, so the
  // target need not first write a clear it still owes there.
  const bool wholeRows = span.targetX == 0 && span.width == target.width();
  if (wholeRows && image.opaque && image.width == span.width) {
    CopyWholeRows(target, span, image);
    return;
  }
  for (int row = 0; row < span.height; ++row) {
    const int imageY = span.imageY + row;
    const int targetY = span.targetY + row;
    const uint32_t* src = image.pixels.data() + static_cast<size_t>(imageY) * image.width + span.imageX;
    const RowAlpha kind = image.opaque ? RowAlpha::Opaque : RowKind(image, imageY);
    if (kind == RowAlpha::Opaque || !useAlpha) {
      uint32_t* dst = (wholeRows ? target.RowToOverwrite(targetY) : target.row(targetY)) + span.targetX;
      if (kind == RowAlpha::Opaque)
        CopyRow(dst, src, span.width);
      else
        CopyRowForcingAlpha(dst, src, span.width);
    } else if (kind == RowAlpha::Mixed) {
      BlendRow(target.row(targetY) + span.targetX, src, span.imageX, span.width, image, imageY);
    }  // a clear row, blended, leaves the target as it is
  }
}

// What the blitter skips and copies by, measured once per picture.
void MeasureAlpha(Image* image) {
  image->rows.clear();
  image->bounds.clear();
  image->opaque = false;
  if (image->width < 0 || image->height < 0 ||
      image->pixels.size() != static_cast<size_t>(image->width) * static_cast<size_t>(image->height))
    return;  // not a picture: DrawImage draws nothing of it
  image->rows.assign(static_cast<size_t>(image->height), RowAlpha::Mixed);
  image->bounds.assign(static_cast<size_t>(image->height), RowBounds{});
  image->opaque = true;
  for (int y = 0; y < image->height; ++y) {
    const uint32_t* pixels = image->pixels.data() + static_cast<size_t>(y) * image->width;
    bool allOpaque = true;
    int begin = image->width, end = 0;
    for (int x = 0; x < image->width; ++x) {
      const uint32_t alpha = pixels[x] >> 24;
      allOpaque &= alpha == 255;
      if (alpha != 0) {
        begin = std::min(begin, x);
        end = x + 1;
      }
    }
    const bool allClear = end == 0;
    image->rows[static_cast<size_t>(y)] = allOpaque ? RowAlpha::Opaque : allClear ? RowAlpha::Clear : RowAlpha::Mixed;
    image->bounds[static_cast<size_t>(y)] = allClear ? RowBounds{} : RowBounds{begin, end};
    image->opaque &= allOpaque;
  }
}

}  // namespace kit
