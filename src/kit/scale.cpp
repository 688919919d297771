#include "kit/scale.h"

#include <algorithm>
#include <cstring>

namespace kit {
namespace {

constexpr uint32_t kBlack = 0xFF000000u;

// Where each of `to` pixels samples `from` pixels, pixel centres on pixel
// centres: the first source pixel and the weight of the next, out of 256.
// At the same size every weight is 0, so a copy is exact.
void Sample(int from, int to, std::vector<int32_t>& first, std::vector<uint16_t>& weight) {
  first.resize(static_cast<size_t>(to));
  weight.resize(static_cast<size_t>(to));
  for (int i = 0; i < to; ++i) {
    // (i + 1/2) * from / to - 1/2, in 1/65536 of a pixel.
    int64_t at = (2 * static_cast<int64_t>(i) + 1) * from * 65536 / (2 * static_cast<int64_t>(to)) - 32768;
    at = std::max<int64_t>(at, 0);
    int32_t pixel = static_cast<int32_t>(at >> 16);
    uint16_t next = static_cast<uint16_t>((at & 0xFFFF) >> 8);
    if (pixel >= from - 1) {
      pixel = from - 1;
      next = 0;
    }
    first[static_cast<size_t>(i)] = pixel;
    weight[static_cast<size_t>(i)] = next;
  }
}

// Two pixels mixed, all four channels at once in two pairs of 16-bit lanes.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t keep = 256 - weight;
  const uint32_t rb = ((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8;
  const uint32_t ag = ((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight;
  return (rb & 0x00FF00FFu) | (ag & 0xFF00FF00u);
}

// Two rows mixed byte by byte: a loop the compiler vectorises.
void MixRows(const uint8_t* __restrict upper, const uint8_t* __restrict lower, uint8_t* __restrict out, int bytes,
             unsigned weight) {
  const unsigned keep = 256 - weight;
  for (int i = 0; i < bytes; ++i) out[i] = static_cast<uint8_t>((upper[i] * keep + lower[i] * weight) >> 8);
}

void Fill(uint32_t* row, int count) { std::fill(row, row + count, kBlack); }

}  // namespace

Placement FitInto(int frameWidth, int frameHeight, int areaWidth, int areaHeight) {
  if (frameWidth <= 0 || frameHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return {};
  const int64_t fw = frameWidth, fh = frameHeight, aw = areaWidth, ah = areaHeight;
  Placement p;
  if (aw * fh <= ah * fw) {  // as wide as the area: bars above and below
    p.width = areaWidth;
    p.height = static_cast<int>((2 * aw * fh + fw) / (2 * fw));
  } else {                   // as high as the area: bars left and right
    p.height = areaHeight;
    p.width = static_cast<int>((2 * ah * fw + fh) / (2 * fh));
  }
  p.x = (areaWidth - p.width) / 2;
  p.y = (areaHeight - p.height) / 2;
  return p;
}

void FrameScaler::Prepare(int frameWidth, int frameHeight, const Placement& placement) {
  if (frameWidth == frameWidth_ && frameHeight == frameHeight_ && placement == placement_) return;
  frameWidth_ = frameWidth;
  frameHeight_ = frameHeight;
  placement_ = placement;
  Sample(frameWidth, placement.width, column_, columnWeight_);
  Sample(frameHeight, placement.height, row_, rowWeight_);
  blended_.assign(static_cast<size_t>(frameWidth) + 1, 0);
}

void FrameScaler::DrawFrameOnly(const uint32_t* frame, int frameWidth, int frameHeight, const PixelArea& area) {
  const Placement p = FitInto(frameWidth, frameHeight, area.width, area.height);
  if (p.width <= 0 || p.height <= 0) return;
  Prepare(frameWidth, frameHeight, p);
  const size_t frameRow = static_cast<size_t>(frameWidth);
  uint32_t* blended = blended_.data();
  for (int y = 0; y < p.height; ++y) {
    const size_t top = static_cast<size_t>(row_[static_cast<size_t>(y)]);
    const unsigned down = rowWeight_[static_cast<size_t>(y)];
    const uint32_t* source = frame + top * frameRow;
    if (down != 0) {
      MixRows(reinterpret_cast<const uint8_t*>(source), reinterpret_cast<const uint8_t*>(source + frameRow),
              reinterpret_cast<uint8_t*>(blended), frameWidth * 4, down);
      source = blended;
    }
    uint32_t* out = area.pixels + static_cast<size_t>(p.y + y) * static_cast<size_t>(area.pitch) + p.x;
    if (p.width == frameWidth) {
      std::memcpy(out, source, frameRow * sizeof *out);
      continue;
    }
    if (source != blended) std::memcpy(blended, source, frameRow * sizeof *blended);
    blended[frameWidth] = blended[frameWidth - 1];  // the right neighbour of the last column
    for (int x = 0; x < p.width; ++x) {
      const int32_t left = column_[static_cast<size_t>(x)];
      out[x] = Mix(blended[left], blended[left + 1], columnWeight_[static_cast<size_t>(x)]);
    }
  }
}

void FrameScaler::Draw(const uint32_t* frame, int frameWidth, int frameHeight, const PixelArea& area) {
  const Placement p = FitInto(frameWidth, frameHeight, area.width, area.height);
  for (int y = 0; y < area.height; ++y) {
    uint32_t* row = area.pixels + static_cast<size_t>(y) * static_cast<size_t>(area.pitch);
    if (y < p.y || y >= p.y + p.height) {
      Fill(row, area.width);
    } else {
      Fill(row, p.x);
      Fill(row + p.x + p.width, area.width - p.x - p.width);
    }
  }
  DrawFrameOnly(frame, frameWidth, frameHeight, area);
}

}  // namespace kit
