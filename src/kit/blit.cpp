// Drawing images onto the back buffer: an opaque copy, or an alpha blend
// that copies opaque runs and skips clear ones. Runs on every frame.
#include <algorithm>
#include <cstring>

#include "kit/image.h"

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

uint32_t Alpha(uint32_t argb) { return argb >> 24; }

void CopyRow(uint32_t* dst, const uint32_t* src, int count) {
  std::memcpy(dst, src, static_cast<size_t>(count) * sizeof *dst);
}

// The target and the image never overlap; saying so lets the compiler
// vectorise the loop (at -O3; GCC's -O2 cost model declines).
void CopyRowForcingAlpha(uint32_t* __restrict dst, const uint32_t* __restrict src, int count) {
  for (int i = 0; i < count; ++i) dst[i] = src[i] | kAlphaMask;
}

// Blends two 8-bit channels at once, held at bits 0-7 and 16-23:
// (s * a + d * (255 - a)) / 255, rounded to nearest, exactly. Each field
// stays below 65536, so neither carries into the other.
uint32_t BlendChannelPair(uint32_t src, uint32_t dst, uint32_t alpha) {
  const uint32_t sum = src * alpha + dst * (255 - alpha) + 0x00800080u;
  return ((sum + ((sum >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

uint32_t BlendPixel(uint32_t src, uint32_t dst) {
  const uint32_t alpha = Alpha(src);
  const uint32_t redBlue = BlendChannelPair(src & 0x00FF00FFu, dst & 0x00FF00FFu, alpha);
  const uint32_t green = BlendChannelPair((src >> 8) & 0xFFu, (dst >> 8) & 0xFFu, alpha);
  return kAlphaMask | redBlue | green << 8;
}

void BlendRun(uint32_t* __restrict dst, const uint32_t* __restrict src, int count) {
  for (int i = 0; i < count; ++i) dst[i] = BlendPixel(src[i], dst[i]);
}

bool IsPartlyClear(uint32_t argb) { return Alpha(argb) - 1u < 254u; }  // alpha 1 to 254

// Copies runs of opaque pixels, skips runs of clear ones, blends the rest.
void BlendRow(uint32_t* dst, const uint32_t* src, int count) {
  int i = 0;
  while (i < count) {
    const uint32_t alpha = Alpha(src[i]);
    int end = i + 1;
    if (alpha == 255) {
      while (end < count && Alpha(src[end]) == 255) ++end;
      CopyRow(dst + i, src + i, end - i);
    } else if (alpha == 0) {
      while (end < count && Alpha(src[end]) == 0) ++end;
    } else {
      while (end < count && IsPartlyClear(src[end])) ++end;
      BlendRun(dst + i, src + i, end - i);
    }
    i = end;
  }
}

RowAlpha RowKind(const Image& image, int y) {
  return image.rows.size() == static_cast<size_t>(image.height) ? image.rows[static_cast<size_t>(y)]
                                                                 : RowAlpha::Mixed;
}

}  // namespace

void DrawImage(Surface& target, int x, int y, const Image& image, bool useAlpha) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
    return;
  Span span;
  if (!ClipToTarget(target, x, y, image, &span)) return;

  for (int row = 0; row < span.height; ++row) {
    const int imageY = span.imageY + row;
    uint32_t* dst = target.row(span.targetY + row) + span.targetX;
    const uint32_t* src = image.pixels.data() + static_cast<size_t>(imageY) * image.width + span.imageX;
    const RowAlpha kind = image.opaque ? RowAlpha::Opaque : RowKind(image, imageY);
    if (kind == RowAlpha::Opaque) {
      CopyRow(dst, src, span.width);
    } else if (!useAlpha) {
      CopyRowForcingAlpha(dst, src, span.width);
    } else if (kind == RowAlpha::Mixed) {
      BlendRow(dst, src, span.width);
    }  // a clear row, blended, leaves the target as it is
  }
}

}  // namespace kit
