// Alpha blending of the kit's pixels (kit/frame/pixel.h), a vector of them
// at a time: the drawing of images and of glyphs' coverage share it.
// Written with the vector types of GCC and Clang in 16-bit lanes (the
// compilers' own vectorising of the scalar loop multiplies in 32-bit lanes,
// which x86-64's baseline SSE2 lacks, and costs twice as much). Eight
// pixels at a time where the processor has AVX2, four with SSE2 elsewhere;
// the results are the same.
//
// Each result is (s * w + d * (255 - w)) / 255 per channel, rounded to
// nearest, exactly, and opaque; a weight of 255 gives the source itself and
// a weight of 0 keeps the target's pixel untouched.
#pragma once

#include <cstdint>
#include <cstring>

#include "kit/frame/pixel.h"

namespace kit::blend {

using pixel::kOpaque;
constexpr uint32_t kChannelPair = 0x00FF00FFu;     // two channels, each alone in a 16-bit half

// One pixel, for the ends of rows: the same arithmetic in 32-bit lanes.
inline uint32_t Blend1(uint32_t src, uint32_t dst, uint32_t weight) {
  if (weight == 0) return dst;
  const auto pair = [weight](uint32_t s, uint32_t d) {
    const uint32_t sum = (s & kChannelPair) * weight + (d & kChannelPair) * (255 - weight) + 0x00800080u;
    return ((sum + ((sum >> 8) & kChannelPair)) >> 8) & kChannelPair;
  };
  return kOpaque | pair(src, dst) | pair(src >> 8, dst >> 8) << 8;
}

// The vectors for N pixels: the pixels, the same bits as 16-bit lanes, and
// one weight per pixel. (Spelt out for each N: GCC drops vector_size from a
// type that depends on a template's parameter.)
template <int N>
struct Vectors;
template <>
struct Vectors<4> {
  using Pixels = uint32_t __attribute__((vector_size(16)));
  using Words = uint16_t __attribute__((vector_size(16)));
  using Bytes = uint8_t __attribute__((vector_size(4)));
};
template <>
struct Vectors<8> {
  using Pixels = uint32_t __attribute__((vector_size(32)));
  using Words = uint16_t __attribute__((vector_size(32)));
  using Bytes = uint8_t __attribute__((vector_size(8)));
};

// N pixels at a time.
template <int N>
struct Lanes {
  using Pixels = typename Vectors<N>::Pixels;
  using Words = typename Vectors<N>::Words;
  using Bytes = typename Vectors<N>::Bytes;

  static Pixels Load(const uint32_t* pixels) {
    Pixels v;
    std::memcpy(&v, pixels, sizeof v);
    return v;
  }
  static void Store(uint32_t* pixels, Pixels v) { std::memcpy(pixels, &v, sizeof v); }

  // Weights (0 to 255, one per pixel) spread into both halves of each lane.
  static Words Spread(Pixels weights) { return reinterpret_cast<Words>(weights | weights << 16); }
  static Words Spread(const uint8_t* weights) {
    Bytes bytes;
    std::memcpy(&bytes, weights, sizeof bytes);
    return Spread(__builtin_convertvector(bytes, Pixels));
  }

  // Blends the channels at bits 0-7 and 16-23 of each pixel. No step leaves
  // 16 bits (255 * 255 + 128 + 254 < 65536), so the halves never carry into
  // each other.
  static Pixels ChannelPairs(Pixels src, Pixels dst, Words weight) {
    const Words s = reinterpret_cast<Words>(src), d = reinterpret_cast<Words>(dst);
    const Words sum = s * weight + d * (255 - weight) + 128;
    return reinterpret_cast<Pixels>((sum + (sum >> 8)) >> 8);
  }

  static Pixels Blend(Pixels src, Pixels dst, Words weight) {
    const Pixels redBlue = ChannelPairs(src & kChannelPair, dst & kChannelPair, weight);
    const Pixels green = ChannelPairs((src >> 8) & 0xFFu, (dst >> 8) & 0xFFu, weight);
    const Pixels blended = kOpaque | redBlue | green << 8;
    return reinterpret_cast<Pixels>(weight) != 0 ? blended : dst;
  }

  static void ByAlpha(uint32_t* __restrict dst, const uint32_t* __restrict src, int count) {
    int i = 0;
    for (; i + N <= count; i += N) {
      const Pixels some = Load(src + i);
      Store(dst + i, Blend(some, Load(dst + i), Spread(some >> 24)));
    }
    for (; i < count; ++i) dst[i] = Blend1(src[i], dst[i], src[i] >> 24);
  }

  static void ByCoverage(uint32_t* __restrict dst, const uint8_t* __restrict coverage, int64_t count,
                         uint32_t color) {
    const Pixels colors = color - Pixels{};
    int64_t i = 0;
    for (; i + N <= count; i += N) Store(dst + i, Blend(colors, Load(dst + i), Spread(coverage + i)));
    for (; i < count; ++i) dst[i] = Blend1(color, dst[i], coverage[i]);
  }
};

// Blends an image's row by its own alpha.
void BlendByAlpha(uint32_t* __restrict dst, const uint32_t* __restrict src, int count);

// Blends one colour by a row of coverage bytes.
void BlendByCoverage(uint32_t* __restrict dst, const uint8_t* __restrict coverage, int64_t count, uint32_t color);

}  // namespace kit::blend
