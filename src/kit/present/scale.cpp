#include "kit/present/scale.h"

#include <algorithm>
#include <cstring>

namespace kit {
namespace {

constexpr uint32_t kBlack = 0xFF000000u;

// Where each of `to` pixels samples `from` pixels, pixel centres on pixel
// centres: the first source pixel and the weight of the next, out of 256.
// At the same size every weight is 0 (256 at the last pixel, which mixes
// with the one before it), so a copy is exact.
void Sample(int from, int to, std::vector<int32_t>& first, std::vector<uint16_t>& weight) {
  first.resize(static_cast<size_t>(to));
  weight.resize(static_cast<size_t>(to));
  for (int i = 0; i < to; ++i) {
    // (i + 1/2) * from / to - 1/2, in 1/65536 of a pixel.
    int64_t at = (2 * static_cast<int64_t>(i) + 1) * from * 65536 / (2 * static_cast<int64_t>(to)) - 32768;
    at = std::max<int64_t>(at, 0);
    int32_t pixel = static_cast<int32_t>(at >> 16);
    uint16_t next = static_cast<uint16_t>((at & 0xFFFF) >> 8);
    if (pixel >= from - 1) {   // past the last centre: the last pixel alone
      pixel = std::max(from - 2, 0);
      next = from > 1 ? 256 : 0;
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

// Two rows mixed byte by byte: a loop the compiler vectorises, in 16-bit
// lanes (255 x 256 fits, and it is told so).
void MixRows(const uint8_t* __restrict upper, const uint8_t* __restrict lower, uint8_t* __restrict out, int bytes,
             uint16_t weight) {
  const uint16_t keep = static_cast<uint16_t>(256 - weight);
  for (int i = 0; i < bytes; ++i) {
    const uint16_t sum = static_cast<uint16_t>(static_cast<uint16_t>(upper[i] * keep) +
                                               static_cast<uint16_t>(lower[i] * weight));
    out[i] = static_cast<uint8_t>(sum >> 8);
  }
}

// One row scaled across: each output pixel mixes two neighbours of the
// source row. Built twice: where the processor has AVX2, its gathers take
// eight pixels at a time.
inline void MixAcross(const uint32_t* __restrict source, const int32_t* __restrict columns,
                      const uint16_t* __restrict weights, uint32_t* __restrict out, int width, int32_t last) {
  for (int x = 0; x < width; ++x) {
    const int32_t left = columns[x];
    out[x] = Mix(source[left], source[std::min(left + 1, last)], weights[x]);
  }
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) void MixAcrossAvx2(const uint32_t* __restrict source,
                                                   const int32_t* __restrict columns,
                                                   const uint16_t* __restrict weights, uint32_t* __restrict out,
                                                   int width, int32_t last) {
  MixAcross(source, columns, weights, out, width, last);
}

// Asked once; the processor's features are read first, for this may run
// before the runtime's own start-up code reads them.
const bool kHasAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
#else
constexpr bool kHasAvx2 = false;
void MixAcrossAvx2(const uint32_t*, const int32_t*, const uint16_t*, uint32_t*, int, int32_t) {}
#endif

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
  for (ScaledRowCache& cached : scaled_) cached.pixels.assign(static_cast<size_t>(placement.width), 0);
}

// One source row scaled across: each source row is scaled once a frame,
// however many output rows mix it. The row `keep` holds stays.
const uint32_t* FrameScaler::ScaledRow(const uint32_t* frame, int row, const uint32_t* keep) {
  for (ScaledRowCache& cached : scaled_)
    if (cached.row == row) return cached.pixels.data();
  ScaledRowCache& cached = scaled_[0].pixels.data() == keep ? scaled_[1] : scaled_[0];
  cached.row = row;
  const uint32_t* source = frame + static_cast<size_t>(row) * static_cast<size_t>(frameWidth_);
  uint32_t* out = cached.pixels.data();
  if (placement_.width == frameWidth_) {
    std::memcpy(out, source, static_cast<size_t>(frameWidth_) * sizeof *out);
    return out;
  }
  if (kHasAvx2)
    MixAcrossAvx2(source, column_.data(), columnWeight_.data(), out, placement_.width, frameWidth_ - 1);
  else
    MixAcross(source, column_.data(), columnWeight_.data(), out, placement_.width, frameWidth_ - 1);
  return out;
}

void FrameScaler::DrawFrameOnly(const uint32_t* frame, int frameWidth, int frameHeight, const PixelArea& area) {
  const Placement p = FitInto(frameWidth, frameHeight, area.width, area.height);
  if (p.width <= 0 || p.height <= 0) return;
  Prepare(frameWidth, frameHeight, p);
  for (ScaledRowCache& cached : scaled_) cached.row = -1;   // a new frame
  const size_t rowBytes = static_cast<size_t>(p.width) * sizeof(uint32_t);
  for (int y = 0; y < p.height; ++y) {
    const int top = row_[static_cast<size_t>(y)];
    const uint16_t down = rowWeight_[static_cast<size_t>(y)];
    uint32_t* out = area.pixels + static_cast<size_t>(p.y + y) * static_cast<size_t>(area.pitch) + p.x;
    const uint32_t* upper = ScaledRow(frame, top, nullptr);
    if (down == 0) {
      std::memcpy(out, upper, rowBytes);
    } else {
      const uint32_t* lower = ScaledRow(frame, std::min(top + 1, frameHeight - 1), upper);
      MixRows(reinterpret_cast<const uint8_t*>(upper), reinterpret_cast<const uint8_t*>(lower),
              reinterpret_cast<uint8_t*>(out), static_cast<int>(rowBytes), down);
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
